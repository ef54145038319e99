#include "boosters/register.h"

#include "boosters/boosters_scripting_manager.h"
#include "boosters/boosters_tutorial_custom_script.h"
#include "boosters/commands/booster_activate_cmd.h"
#include "boosters/commands/booster_expire_fake_cmd.h"
#include "boosters/commands/booster_level_activate_cmd.h"
#include "engine/boosters/boosted_factory.h"
#include "engine/engine.h"
#include "engine/model/game.h"

namespace city {

void register_boosters(engine& host)
{
    using namespace boosters;

    register_boosted_factories(host.game().get_field());
    host.add_component<boosters_manager>().on_init_script(host);
    booster_activate_init();
    booster_level_activate_init();
    booster_expire_fake_init();

    auto& modules = host.modules();
    modules.add<boosters_tutorial_custom_script>("boosters_tutorial_custom_script");
}

} // namespace city
