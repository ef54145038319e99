#include "military/orders/commands/military_cancel_order_cmd.h"

#include "core/scriptable_commands.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/military/military_board.h"
#include "military/orders/commands/order_command_checks.h"

namespace city::military {
namespace {

constexpr auto wire_name = "military_cancel_order";

vorn_cmd_local_status cancel_order(const command_params& params, local_state& state, delegate_obj_info&)
{
    military_order& order = require_filled_order(params);
    // A tutorial order stays until it is done: the board offers no deletion of it.
    if (order.is_tutorial)
        fail("{}: the order is_tutorial for index= {}", wire_name, params.text("order_index"));
    // A second deletion would start the wait over.
    require_not_deleted(params, order);
    // The cooldown runs from the deletion, also when the command runs again behind a refused one.
    order.set_time(military_board()->cooldown_time, state.get_processing_time_ms());
    return cmd_local_processed;
}

} // namespace

vorn_scriptable_command create_military_cancel_order_cmd(int index)
{
    vorn_scriptable_command command(wire_name, {{"order_index", index}});
    command.append_complete_callback([] { vrblog("commands", "{} success callback", wire_name); });
    command.append_error_callback([] { vrblog("commands", "{} error callback", wire_name); });
    return command;
}

bool offers_cancel_order(int index)
{
    return framework().cmd_processor().dry_run(create_military_cancel_order_cmd(index)).passes;
}

void military_cancel_order_cmd_init()
{
    city_scriptable_commands().add_command(wire_name, "order_index=N:military_order", cancel_order);
}

} // namespace city::military
