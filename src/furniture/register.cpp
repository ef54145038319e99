/*
 * Joins the furniture feature to the engine in one call: the workshops, the hooks through which
 * they ask the feature, and the windows, bubbles and upgrade panel under their module names.
 */
#include "furniture/register.h"

#include "engine/engine.h"
#include "furniture/furniture_bubbles.h"
#include "furniture/furniture_painting_workshop_dlg.h"
#include "furniture/furniture_scripting_common.h"
#include "furniture/furniture_workshop_upgrade.h"

namespace city {

void register_furniture(engine& host)
{
    using namespace furniture;

    register_furniture_workshops(host);
    auto& common = host.add_component<furniture_scripting_common>();
    // Plugged in by its interface, so the engine's buildings need not know the feature's class.
    host.plug_in<furniture_scripting_hooks>(&common);

    auto& modules = host.modules();
    modules.add<furniture_painting_workshop_dlg>(furniture_painting_workshop_dlg_name);
    modules.add<furniture_painting_workshop_bubble>("furniture_painting_workshop_bubble");
    modules.add<furniture_workshop_bubble>("furniture_workshop_bubble");
    modules.add<furniture_workshop_pick_locked_dlg>(furniture_workshop_pick_locked_dlg_name);
    register_furniture_workshop_upgrade(host);
}

} // namespace city
