/*
 * Builds and registers the command that asks for orders; run locally, it checks the two flags and
 * changes no state.
 */
#include "military/orders/commands/military_get_orders_cmd.h"

#include "core/scriptable_commands.h"
#include "military/orders/commands/order_command_checks.h"

namespace city::military {
namespace {

constexpr auto wire_name = "military_get_orders";

vorn_cmd_local_status get_orders(const command_params& params, local_state&, delegate_obj_info&)
{
    require_orders_request(params);
    return cmd_local_processed;
}

} // namespace

vorn_scriptable_command create_military_get_orders_cmd()
{
    // Both flags must be 1, or get_orders refuses the command through require_orders_request.
    return vorn_scriptable_command(wire_name, {{"only_head", 1}, {"military_orders", 1}});
}

void military_get_orders_cmd_init()
{
    city_scriptable_commands().add_command(wire_name, "only_head=N military_orders=N", get_orders);
}

} // namespace city::military
