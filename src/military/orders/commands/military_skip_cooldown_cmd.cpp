/*
 * Ends the wait of a deleted order for gold. The rule checks the order, the request flags, the
 * cooldown and the price, and then takes the gold and empties the position. The waiting plate asks
 * the same rule through a dry run, so the offer and the command can't disagree on the conditions.
 */
#include "military/orders/commands/military_skip_cooldown_cmd.h"

#include "core/scriptable_commands.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/military/military_board.h"
#include "military/orders/commands/order_command_checks.h"

namespace city::military {
namespace {

constexpr auto wire_name = "military_skip_cooldown";

vorn_cmd_local_status skip_cooldown(const command_params& params, local_state& state, delegate_obj_info&)
{
    military_order& order = require_filled_order(params);
    require_orders_request(params);
    // As the waiting plate offers it: a live order, or one whose cooldown is over, would be thrown away.
    if (!is_in_cooldown(order, state.get_processing_time_ms()))
        fail("{}: the order is not in cooldown for index= {}", wire_name, params.text("order_index"));
    const amount price = military_board()->skip_cooldown_price;
    if (state.gold < price)
        fail_as(refusal_kind::money_short, "Not enought gold. Have: {} need: {}", state.gold, price);

    // Changes start only after the last check, so a refusal leaves the gold and the order as they
    // were.
    state.gold -= price;
    // require_filled_order refuses an emptied position, so a repeated skip can't charge twice.
    order.is_empty = true;
    return cmd_local_processed;
}

} // namespace

vorn_scriptable_command create_military_skip_cooldown_cmd(int index)
{
    vorn_scriptable_command command(wire_name, {{"order_index", index}, {"only_head", 1}, {"military_orders", 1}});
    command.append_complete_callback([] { vrblog("commands", "{} success callback", wire_name); });
    command.append_error_callback([] { vrblog("commands", "{} error callback", wire_name); });
    return command;
}

bool offers_skip_cooldown(int index)
{
    const rule_verdict verdict = framework().cmd_processor().dry_run(create_military_skip_cooldown_cmd(index));
    // The price is checked last, so money_short means that the rest has passed: with 3 gold and a
    // price of 5 the skip is still offered, while a live order gets false.
    return verdict.passes || verdict.is_refused_as(refusal_kind::money_short);
}

void military_skip_cooldown_cmd_init()
{
    city_scriptable_commands().add_command(
        wire_name, "order_index=N:military_order only_head=N military_orders=N", skip_cooldown);
}

} // namespace city::military
