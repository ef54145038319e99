#include "map/register.h"

#include "engine/engine.h"
#include "engine/map/city_map_controller.h"
#include "map/city_map_dlg.h"
#include "map/city_map_dlg_buttons.h"
#include "map/city_map_dlg_notification_scripting.h"

namespace city {

void register_map(engine& host)
{
    register_map_engine(host);
    host.add_component<city_map_dlg_buttons>();

    auto& notices = host.add_component<city_map_dlg_notification_scripting>();
    host.modules().start(notices, city_map_dlg_notification_scripting::name);
    host.plug_in<map_button_notices>(&notices);

    host.modules().add<city_map_dlg>(city_map_dlg_name);
}

} // namespace city
