#include "clans_competitions/register.h"

#include "clans_competitions/clans_competitions_manager.h"
#include "clans_competitions/expedition/clans_expedition_dlg.h"
#include "clans_competitions/expedition/clans_expedition_place.h"
#include "engine/clans_competitions/clans_expedition.h"
#include "engine/engine.h"
#include "engine/scene/object_classes.h"

namespace city {

void register_clans_competitions(engine& host)
{
    auto& manager = host.add_component<clans_competitions::clans_competitions_manager>();
    manager.on_init_script(host);

    using clans_competitions::clans_expedition_place;
    host.object_classes().add_class<clans_expedition_place>(clans_expedition_place::name);
    host.modules().add<clans_competitions::clans_expedition_dlg>(clans_expedition_dlg_name);
    register_clans_expedition_action(host);
}

} // namespace city
