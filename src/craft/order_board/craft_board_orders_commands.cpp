/*
 * Sends the order board's commands and carries out their local part. The functions at the end
 * build a command from a name and parameters, and `init` registers a handler under each of those
 * names. The handlers that change an order fetch a copy of it, run their checks, alter the copy
 * and store it back as the last change to the board, so a failed check leaves the board's order as
 * it was.
 */
#include "craft/order_board/craft_board_orders_commands.h"

#include "core/scriptable_commands.h"
#include "craft/craft_manager.h"
#include "craft/craft_utils.h"
#include "craft/order_board/craft_board_order_checks.h"
#include "craft/order_board/craft_board_orders_manager.h"
#include "engine/commands/command_keys.h"
#include "engine/commands/command_processor.h"
#include "engine/craft/craft_orders_board_config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"

namespace city::craft::craft_orders_commands {
namespace {

constexpr std::string_view get_orders_name = "craft_board_get_orders";
constexpr std::string_view cancel_order_name = "craft_board_cancel_order";
constexpr std::string_view skip_cooldown_name = "craft_board_skip_cooldown";
constexpr std::string_view complete_order_name = "craft_board_complete_order";
constexpr std::string_view buy_real = "buy_real";

// The command's name goes into the error, and callers can use the result without a test for null.
craft_orders_manager& require_board(std::string_view command)
{
    craft_orders_manager* board = find_board_orders_manager();
    if (!board)
        fail("{}: craft_board_orders_manager is nil", command);
    return *board;
}

/// The board of the window that hands in, deletes and forces orders: its field objects open it only where the board
/// is available, in the player's own city at the board's level.
craft_orders_manager& require_open_board(std::string_view command)
{
    craft_orders_manager& board = require_board(command);
    if (!craft_utils::get_craft_manager().is_craft_orders_board_available())
        fail("{}: the board is not open here", command);
    return board;
}

int require_index(const command_params& params, std::string_view refusal)
{
    const std::optional<std::int64_t> index = params.find_integer("order");
    if (!index || *index < 0)
        fail("{}{}", refusal, index ? to_text(*index) : "nil");
    // Negative numbers are refused above, so only the upper end needs a limit: a plain cast would
    // typically turn 5000000000 into 705032704, while this gives the largest int.
    return static_cast<int>(std::min<std::int64_t>(*index, std::numeric_limits<int>::max()));
}

// Changes nothing here, since the orders come with the server's answer; its result therefore
// differs from that of the other handlers.
vorn_cmd_local_status process_get_orders(const command_params&, local_state&, delegate_obj_info&)
{
    // The board asks only while it is open here, a craft factory stands and a cell waits for an order.
    if (const std::optional<std::string_view> why_not = require_board(get_orders_name).why_no_orders_asked())
        fail("{}: {}", get_orders_name, *why_not);
    vrblog("commands", "[craft_get_orders] craft_get_orders processed");
    return cmd_local_processed_need_send;
}

// Turns an active order into a canceled one whose cell waits out the board's cooldown. The checks
// go from the state to the flags and the remaining time, each with a message of its own, and the
// general test for the delete button comes last, when only a placeholder is left for it to refuse.
vorn_cmd_local_status process_cancel_order(const command_params& params, local_state& state, delegate_obj_info&)
{
    craft_orders_manager& board = require_open_board(cancel_order_name);
    const int index = require_index(params, "craft_board_cancel_order: Invalid order index: ");
    std::optional<board_order> order = board.get_order(index);
    if (!order)
        fail("craft_board_cancel_order: error on getting board_order");
    if (!order->is_active())
        fail("craft_board_cancel_order: the order is type {}", order->state);
    if (order->empty)
        fail("craft_board_cancel_order: the order is_empty for index= {}", index);
    if (order->tutorial)
        fail("craft_board_cancel_order: the order is_tutorial (permanent) for index= {}", index);
    if (order->get_cooldown_time() > 0)
        fail("craft_board_cancel_order: cooldown > 0 [{}]", order->get_cooldown_time());
    // The delete button is on the plate of an order that can be completed; a placeholder has none.
    if (!can_order_be_deleted(*order))
        fail("craft_board_cancel_order: order is stub");

    order->state = order_state::canceled;
    // The cooldown counts from the processing time of the command: started at 1000 with a length
    // of 500, it ends at 1500.
    order->set_cooldown_time(board.get_orders_cooldown_time(), state.get_processing_time_ms());
    // `order` is a copy; without this the board would go on showing the active one.
    board.set_order(index, std::move(*order));
    vrblog("commands", "[craft_board_cancel_order] craft_board_cancel_order processed");
    return cmd_local_processed;
}

// Config and drop can each be absent, so each has its own error. The result refers into the config
// and is not a copy.
const drop_actions& require_skip_cooldown_drop(delegate_obj_info& services)
{
    const auto* config = services.get_object_info_provider().config<craft_orders_board_config>();
    if (!config)
        fail("craft_skip_cooldown: craft_orders_board_config is nil");
    if (!config->skip_cooldown_drop)
        fail("craft_skip_cooldown: skip_cooldown_drop is nil");
    return *config->skip_cooldown_drop;
}

// Applies the configured drop and then ends the cooldown. The order is checked before the money,
// so a cell with nothing to skip is refused for that reason even when the player is short of gold
// as well.
vorn_cmd_local_status process_skip_cooldown(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    craft_orders_manager& board = require_open_board("craft_skip_cooldown");
    const int index = require_index(params, "craft_skip_cooldown: invalid order index: ");
    std::optional<board_order> order = board.get_order(index);
    if (!order)
        fail("craft_skip_cooldown: error on getting board_order for index = {}", index);
    if (order->empty)
        fail("craft_skip_cooldown: the order is_empty for index= {}", index);
    if (order->is_completed())
        fail("craft_skip_cooldown: invalid state of order: {}", order->state);
    if (order->get_cooldown_time() <= 0)
        fail("craft_skip_cooldown: cooldown <= 0 [{}]", order->get_cooldown_time());
    // As the waiting plate offers its force button: for an order that has come, with a factory on the field.
    if (!board.can_skip_cooldown(*order))
        fail("craft_skip_cooldown: the board shows no cooldown to skip for index= {}", index);
    // The refusal has a kind of its own, which sets a lack of money apart from the plain failures
    // above.
    if (state.gold < board.get_skip_cooldown_price())
        fail_as(refusal_kind::money_short, "craft_skip_cooldown: not enought gold. Have: {} need: {}", state.gold,
            board.get_skip_cooldown_price());

    // The handler subtracts no gold itself: what a skip changes in `state` comes from these rolls.
    // They are applied for each section alike.
    for (const auto& [section, rolls] : require_skip_cooldown_drop(services).all())
        apply_rolls(rolls, state, services);
    order->reset_cooldown();
    // A canceled order has nothing to show once its cooldown is gone, so it becomes a placeholder
    // until the server sends the next one. An active order keeps its flag and can be handed in at
    // once.
    order->stub |= order->is_canceled();
    board.set_order(index, std::move(*order));
    return cmd_local_processed;
}

/// What the storage has of the order's materials; the price pays for the rest.
item_amounts materials_to_take(const board_order& order)
{
    item_amounts takes;
    for (const material_need& need : get_material_needs(order)) {
        // An unknown item has to stop the command here, because the price leaves it out and it
        // would otherwise be neither taken nor paid for.
        const object_info* material = find_info(need.item_id);
        if (!material)
            fail("craft_complete_order: not found item with typeid {}", need.item_id);
        // With 5 asked and 3 stored, 3 are taken and the other 2 go into the price. The needs are
        // already summed by material, so slots that repeat one do not overwrite each other here.
        takes[material->type_name] = need.taken();
    }
    return takes;
}

// Gives the rewards, then takes the gold and the materials. What to take and what to pay are both
// worked out before anything is applied, so that they rest on the same stock; a reward that is
// itself one of the materials cannot shift them.
void settle_accounts(
    const board_order& order, const command_params& params, local_state& state, delegate_obj_info& services)
{
    const item_amounts takes = materials_to_take(order);
    const amount cost = calculate_order_price(order);
    // The server charges what the command says; it must be what is charged here.
    if (const std::string paid = params.find(buy_real) ? params.text(buy_real) : "0"; to_exact_integer(paid) != cost)
        fail("craft_board_complete_order: wrong buy_real: need = {}. have: {}", cost, paid);
    if (state.gold < cost)
        fail("[craft_complete_order::decrease_gold] error processed!");

    objects_checks& checks = services.get_objects_checks();
    // The drop check is fetched anew for each item, after the earlier ones have been applied. An
    // item that is refused fails the whole command.
    const auto apply = [&](std::string_view type_name, amount quantity) {
        if (!checks.apply_drop_item(type_name, quantity, checks.get_drop_check(state)))
            fail("craft_complete_order: can't apply {} {}", quantity, type_name);
    };
    // Unknown items and quantities of 0 or less are passed over, so that this loop can only give.
    for (const order_item& reward : order.rewards) {
        if (const object_info* info = find_info(reward.item_id); info && reward.quantity > 0)
            apply(info->type_name, reward.quantity);
    }
    if (cost > 0)
        apply("gold", -cost);
    // Follows the rewards, as experience among them may have brought the player to a new level.
    checks.update_level(state);
    for (const auto& [type_name, take] : takes) {
        // A material that the storage lacks entirely has a take of 0; the price has covered all of
        // it.
        if (take > 0)
            apply(type_name, -take);
    }
}

// Hands in an order. The accounts are settled before the state changes because they can still
// fail, on the price, the gold or a single item, and the order may count as completed only when
// all of that has gone through.
vorn_cmd_local_status process_complete_order(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    craft_orders_manager& board = require_open_board(complete_order_name);
    const int index = require_index(params, "craft_board_complete_order: invalid order index: ");
    std::optional<board_order> order = board.get_order(index);
    if (!order)
        fail("craft_board_complete_order: error on getting board_order");
    if (!order->is_active())
        fail("craft_board_complete_order: invalid state of order: {}", order->state);
    if (order->get_cooldown_time() > 0)
        fail("craft_board_complete_order: cooldown > 0 [{}]", order->get_cooldown_time());
    if (order->empty)
        fail("craft_board_complete_order: order is empty");
    // Its cell shows a placeholder waiting for its order, with nothing to hand in.
    if (order->stub)
        fail("craft_board_complete_order: order is stub");
    // Together these are `is_order_can_be_completed`: the products plate offers no other order to hand in.

    settle_accounts(*order, params, state, services);
    order->state = order_state::completed;
    board.set_order(index, std::move(*order));
    // The shed's button and the planes' statuses hear of the goods that have left through the field.
    state.update_modify_flag(vorn_country_update_flag_field);
    vrblog("commands", "[craft_complete_order] complete_order processed");
    return cmd_local_processed;
}

// The shared way out for the functions that schedule at once. The parameters are logged first,
// since they are then moved into the command.
void send(std::string_view name, command_params params, callback on_complete, callback on_error)
{
    vrblog("commands", "[craft] [craft_orders_commands] create {} {}", name, params);
    schedule(
        vorn_scriptable_command(std::string(name), std::move(params)), std::move(on_complete), std::move(on_error));
}

} // namespace

void get_orders(callback on_complete, callback on_error)
{
    send(get_orders_name, {}, std::move(on_complete), std::move(on_error));
}

// Builds the same command as `cancel_order` but does not schedule it, which is left to the caller;
// `skip_cooldown_command` is the like for a skip.
vorn_scriptable_command cancel_order_command(int index)
{
    return vorn_scriptable_command(std::string(cancel_order_name), {{"order", index}});
}

vorn_scriptable_command skip_cooldown_command(int index)
{
    return vorn_scriptable_command(std::string(skip_cooldown_name), {{"order", index}});
}

void cancel_order(int index, callback on_complete, callback on_error)
{
    send(cancel_order_name, {{"order", index}}, std::move(on_complete), std::move(on_error));
}

void skip_cooldown_order(int index, callback on_complete, callback on_error)
{
    send(skip_cooldown_name, {{"order", index}}, std::move(on_complete), std::move(on_error));
}

// `price` has to equal what `calculate_order_price` gives when the command is processed, or the
// handler refuses it. A price of 0 is not sent, and the handler reads the absent parameter as 0.
void complete_order(int index, callback on_complete, callback on_error, amount price)
{
    command_params params{{"order", index}};
    if (price > 0)
        params.add(buy_real, price);
    send(complete_order_name, std::move(params), std::move(on_complete), std::move(on_error));
}

void init(scriptable_commands& registry)
{
    registry.add_command(get_orders_name, "", process_get_orders);
    // The number of cells is asked for when a key is looked at, not at registration, so it follows
    // the player's level. With the board closed the lookup itself fails, under the name of the
    // command in question.
    framework().cmd_processor().add_key_kind("board_cell",
        index_kind("a cell of the order board that the player's level opens", [](const command_params& params) {
            return static_cast<std::size_t>(
                require_open_board(params.text("command")).get_orders_count_on_current_level());
        }));
    registry.add_command(cancel_order_name, "order=N:board_cell", process_cancel_order);
    registry.add_command(skip_cooldown_name, "order=N:board_cell", process_skip_cooldown);
    // The brackets mark `buy_real` as optional, in step with `complete_order`, which adds it only
    // for a price above 0.
    registry.add_command(complete_order_name, "order=N:board_cell [buy_real=N]", process_complete_order);
}

} // namespace city::craft::craft_orders_commands
