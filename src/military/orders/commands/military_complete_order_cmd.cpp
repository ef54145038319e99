#include "military/orders/commands/military_complete_order_cmd.h"

#include "core/scriptable_commands.h"
#include "engine/collections/unique_building_controller.h"
#include "engine/commands/command_keys.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/military/military_board.h"
#include "engine/military/military_ranks.h"
#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "military/orders/board/equipment_obstacles.h"
#include "military/orders/commands/order_command_checks.h"
#include "military/orders/order_competition.h"

namespace city::military {
namespace {

constexpr auto wire_name = "military_complete_order";

void take_equipment(const military_order& order, local_state& state)
{
    for (const military_order_slot& slot : order.slots)
        if (const object_info* item = find_info(slot.item_id); item && slot.held() > 0)
            state.remove_items_from_barn(item->type_name, slot.quantity - slot.missing());
}

void pay_rewards(const military_order& order, local_state& state, delegate_obj_info& services)
{
    state.exp = bounded_sum(state.exp, order.exp);
    const amount points = bounded_sum(game().get_resource(military_points_resource), order.military_points);
    game().set_resource(military_points_resource, points);
    services.get_objects_checks().update_level(state);
}

/// The completion counts for the tutorial and the quests by the order's class, with the command: a refusal takes
/// the count back.
void fire_completion_event(const military_order& order)
{
    const std::string event = fmt::format("{}:military_complete_order", order.mark > 0 ? "stimulative" : "simple");
    tutorial().fire_event(event);
    quests_processor().fire_event(event);
}

vorn_cmd_local_status complete_order(const command_params& params, local_state& state, delegate_obj_info& services)
{
    // The order's key has named an order of the board.
    vorn_military_board* board = military_board();
    const std::int64_t index = require_order_index(params);
    const military_order* order = board->board_order(index);
    // An emptied position still knows its last order, which must not pay twice.
    if (order->is_empty)
        fail("{}: the order is_empty for index= {}", wire_name, index);
    // A deleted order is gone until its position gets a new one.
    require_not_deleted(params, *order);
    // What the window sends the player to reach or build first is not for sale.
    if (const auto missing = find_missing_item(*order); missing && find_obstacle(*order, *missing))
        fail("{}: {} can't be bought for index= {}", wire_name, missing->item ? missing->item->type_name : "", index);
    require_military_baff_ids(params, action_military_orders, fmt::format("{}: ", wire_name));
    const amount price = order->missing_price();
    // The server charges what the command says; it must be what is charged here.
    if (const std::string paid = params.find("buy_real") ? params.text("buy_real") : "0";
        to_exact_integer(paid) != price)
        fail("{}: wrong buy_real: need = {}. have: {}", wire_name, price, paid);
    if (state.gold < price) {
        errlog("[{}] not enough gold. Have: {} need: {}", wire_name, state.gold, price);
        return cmd_local_error_processing;
    }

    state.gold -= price;
    take_equipment(*order, state);
    pay_rewards(*order, state, services);
    add_order_competition_points(order->military_points, state);
    fire_completion_event(*order);
    if (is_tutorial_mode())
        board->delete_board_order(index);
    else
        board->write_board_order(index)->is_empty = true;
    return cmd_local_processed;
}

} // namespace

vorn_scriptable_command create_military_complete_order_cmd(
    int index, amount buy_real_count, std::string_view military_up_ids)
{
    vorn_scriptable_command command(wire_name, {{"order_index", index}, {"head_with_barn", 1}, {"military_orders", 1}});
    if (buy_real_count > 0)
        command.add_param("buy_real", buy_real_count);
    if (!military_up_ids.empty())
        command.add_param("mb_up_ids", military_up_ids);
    return command;
}

void military_complete_order_cmd_init()
{
    add_order_key_kind(framework().cmd_processor());
    // The server raises the order's points by the bonus buildings named; a named list is those that stand.
    framework().cmd_processor().add_key_kind("order_bonus_ids",
        bonus_ids_kind("the bonus buildings that raise the points of military orders",
            [](const command_params&) -> std::optional<std::string> {
                const unique_building_controller* controller = get_unique_building_controller();
                return controller ? controller->get_military_baff_ids(action_military_orders) : "";
            }));
    city_scriptable_commands().add_command(wire_name,
        "order_index=N:military_order head_with_barn=N military_orders=N [mb_up_ids=TEXT:order_bonus_ids] [buy_real=N]",
        complete_order);
}

} // namespace city::military
