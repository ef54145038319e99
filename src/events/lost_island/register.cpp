#include "events/lost_island/register.h"

#include "engine/engine.h"
#include "engine/lost_island/clouds_clicker.h"
#include "events/lost_island/clouds/clouds_commands.h"
#include "events/lost_island/clouds/lost_island_clicker.h"
#include "events/lost_island/clouds/lost_island_clouds_scripting_manager.h"
#include "events/lost_island/factory/lost_island_factory.h"
#include "events/lost_island/leisure/lost_island_leisure.h"
#include "events/lost_island/leisure/lost_island_leisure_upgrade.h"
#include "events/lost_island/main_building/lost_island_main_building.h"
#include "events/lost_island/main_building/lost_island_main_building_windows.h"
#include "events/lost_island/promo/lost_island_promo_dlg.h"

namespace city::lost_island {

void register_lost_island(engine& host)
{
    register_clouds_clicker_state(host);
    register_engine_lost_island_clouds(host, host.add_component<lost_island_clouds_scripting_manager>());
    cloud_pick_cmd_init();
    register_lost_island_clicker(host);
    register_lost_island_factory(host);
    register_lost_island_leisure(host);
    register_lost_island_leisure_upgrade(host);
    register_lost_island_promo(host);
    register_lost_island_main_building(host);
    register_lost_island_main_building_windows(host);
}

} // namespace city::lost_island
