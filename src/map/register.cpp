/*
 * Makes the city map known to the engine: the engine's own map parts first, then the button
 * components, the window and bubble modules, and the building table of the telecom tower.
 */
#include "map/register.h"

#include "core/city_scriptable_buildingsite.h"
#include "engine/engine.h"
#include "engine/map/city_map_controller.h"
#include "map/city_map_dlg.h"
#include "map/city_map_dlg_buttons.h"
#include "map/city_map_dlg_notification_scripting.h"
#include "map/services/city_uber_house_bubble.h"
#include "map/services/city_uber_telecom_bubble.h"
#include "map/services/city_uber_telecom_info_bubble_dlg.h"
#include "map/services/city_uber_telecom_util.h"
#include "map/services/uber_house_map_dlg.h"
#include "map/services/uber_telecom_map_dlg.h"

namespace city {

void register_map(engine& host)
{
    register_map_engine(host);
    host.add_component<city_map_dlg_buttons>();

    // One instance serves twice: it is started as a module under its name and plugged in as the
    // map_button_notices implementation, so both uses share its state.
    auto& notices = host.add_component<city_map_dlg_notification_scripting>();
    host.modules().start(notices, city_map_dlg_notification_scripting::name);
    host.plug_in<map_button_notices>(&notices);

    auto& modules = host.modules();
    modules.add<city_map_dlg>(city_map_dlg_name);
    modules.add<city_uber_telecom_bubble>(city_uber_telecom_bubble::name);
    modules.add<city_uber_telecom_info_bubble_dlg>(city_uber_telecom_info_bubble_dlg::name);
    modules.add<uber_telecom_map_dlg>(uber_telecom_map_dlg::name);
    modules.add<city_uber_house_bubble>(city_uber_house_bubble::name);
    modules.add<uber_house_map_dlg>(uber_house_map_dlg::name);
    // The component is looked up here, not added, and takes over ownership of the table.
    host.component<city_scriptable_buildingsite>().add_table(
        scriptable_uber_telecom_buildsite, std::make_unique<uber_telecom_buildsite>());
}

} // namespace city
