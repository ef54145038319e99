/*
 * Makes the headquarters, the order commands and the order windows known to the engine, under the
 * names by which they are later created.
 */
#include "military/orders/register.h"

#include "engine/engine.h"
#include "engine/military/military_headquarters.h"
#include "military/orders/board/orders_dlg.h"
#include "military/orders/city_orders_bubble.h"
#include "military/orders/commands/military_cancel_order_cmd.h"
#include "military/orders/commands/military_complete_order_cmd.h"
#include "military/orders/commands/military_get_orders_cmd.h"
#include "military/orders/commands/military_skip_cooldown_cmd.h"
#include "military/orders/military_pentagon_field_view_controller.h"
#include "military/orders/military_tutorial.h"
#include "military/orders/need_build_factory_msgbox.h"
#include "military/orders/not_enough_equipment_dlg.h"

namespace city::military {

void register_orders(engine& host)
{
    register_military_headquarters(host);

    military_complete_order_cmd_init();
    military_cancel_order_cmd_init();
    military_get_orders_cmd_init();
    military_skip_cooldown_cmd_init();

    auto& modules = host.modules();
    // The dialogs are added under shared name constants, which keeps this list and the code that
    // opens them in step. The entries with literal names have to match the spelling used
    // elsewhere.
    modules.add<orders_dlg>(orders_dlg_name);
    modules.add<not_enough_equipment_dlg>(not_enough_equipment_dlg_name);
    modules.add<need_build_factory_msgbox>(need_build_factory_msgbox_name);
    modules.add<city_orders_bubble>("city_orders_bubble");
    // Added under the name of its base class, so a lookup of military_field_view_controller::name
    // yields this class.
    modules.add<military_pentagon_field_view_controller>(military_field_view_controller::name);
    modules.add<military_tutorial_custom_script>("military_tutorial_custom_script");
}

} // namespace city::military
