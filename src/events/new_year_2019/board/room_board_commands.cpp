// The rules of the board's six commands. Every check comes first; the board's orders are records of the journal, so
// a command that fails after all, here or on the server, has the orders that it changed put back.

#include "events/new_year_2019/board/room_board_commands.h"

#include "core/scriptable_commands.h"
#include "engine/commands/command_keys.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/new_year_2019/board_orders_config.h"
#include "engine/new_year_2019/new_year_2019.h"
#include "engine/quests/quests_processor.h"
#include "events/new_year_2019/board/new_year_2019_commands.h"
#include "events/new_year_2019/board/ny_2019_room_board_orders.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"

namespace city::new_year {
namespace {

constexpr auto generate_order = "room_board_generate_order";
constexpr auto expire_order = "room_board_expire_order";
constexpr auto apply_item_to_slot = "room_board_apply_item_to_slot";
constexpr auto buy_slot = "room_board_buy_slot";
constexpr auto complete_order = "room_board_complete_order";
constexpr auto buy_completion = "room_board_buy_completion";

std::string prefix_of(std::string_view module)
{
    return fmt::format("[new_year_2019] [{}_cmd] ", module);
}

/// A parameter as the messages show it.
std::string shown(const command_params& params, std::string_view name)
{
    const std::string* value = params.find(name);
    return value ? *value : "nil";
}

new_year_2019_manager* find_board_manager()
{
    if (!framework().find_component<new_year_2019>())
        return nullptr;
    return dynamic_cast<new_year_2019_manager*>(&framework().component<new_year_2019>().get_new_year_2019_manager());
}

/// The name of the seasonal location's board, which every board command names (the key kind "room_board").
std::optional<std::string> board_name(const command_params&)
{
    const new_year_2019_manager* manager = find_board_manager();
    return manager ? std::optional(manager->get_new_year_board_name()) : std::nullopt;
}

/// The board of the game's seasonal location; the key kind has refused another board's name.
ny_2019_room_board_orders& require_board(std::string_view prefix, const command_params&)
{
    if (!framework().find_component<new_year_2019>())
        fail("{}new_year_2019 is nil", prefix);
    new_year_2019_manager* manager = find_board_manager();
    if (!manager)
        fail("new_year_2019_manager is nil");
    return manager->get_room_board_orders();
}

/// The running order of the board that the command names, as "pair=N:board_pair" and "slot=N:board_slot" read it;
/// none where it has no order.
std::optional<room_board_order> named_running_order(const command_params& params)
{
    return require_board(prefix_of(params.text("command")), params).get_active_order();
}

/// The pairs of the named board's running order.
std::size_t pair_count(const command_params& params)
{
    const std::optional<room_board_order> order = named_running_order(params);
    return order && order->p ? order->p->size() : 0;
}

/// The slots of the pair that "pair" names, none where it names no pair.
std::size_t slot_count(const command_params& params)
{
    const std::optional<room_board_order> order = named_running_order(params);
    const std::optional<std::size_t> pair = index_into(params.text("pair"), order && order->p ? order->p->size() : 0);
    const board_pair* named = pair ? order->pair(static_cast<std::int64_t>(*pair) + 1) : nullptr;
    return named && named->s ? named->s->size() : 0;
}

/// The board as its window serves it: not once the running order's time is up, as of the command's processing time,
/// so that a command that runs again after a refusal finds the order as it first did.
ny_2019_room_board_orders& require_open_board(
    std::string_view prefix, const command_params& params, const local_state& state)
{
    ny_2019_room_board_orders& board = require_board(prefix, params);
    if (board.is_order_time_up(state.server_time()))
        fail("{}order is expired", prefix);
    return board;
}

const city_board_orders_config& require_board_orders_config(std::string_view prefix)
{
    const city_board_orders_config* config = get_city_board_orders_config();
    if (!config)
        fail("{}board_orders_config is null", prefix);
    return *config;
}

void credit(std::string_view prefix, std::string_view type_name, amount quantity, const drop_check& check,
    delegate_obj_info& services)
{
    if (!services.get_objects_checks().apply_drop_item(type_name, quantity, check))
        fail("{}can not apply {} x{}", prefix, type_name, quantity);
}

void credit_all(
    std::string_view prefix, const item_amounts& items, const drop_check& check, delegate_obj_info& services)
{
    for (const auto& [type_name, quantity] : items)
        credit(prefix, type_name, quantity, check, services);
}

void credit_step(std::string_view prefix, const std::optional<reward_step>& step, const drop_check& check,
    delegate_obj_info& services)
{
    if (step)
        for (const item_amounts& entry : *step)
            credit_all(prefix, entry, check, services);
}

/// The running order, with its pairs counted from 1.
room_board_order require_order(std::string_view prefix, const ny_2019_room_board_orders& board)
{
    std::optional<room_board_order> order = board.get_active_order();
    if (!order || !order->p)
        fail("{}order is null", prefix);
    return std::move(*order);
}

/// The slot reward once the slot has filled.
void credit_if_filled(std::string_view prefix, ny_2019_room_board_orders& board, std::int64_t pair, std::int64_t slot,
    const drop_check& check, delegate_obj_info& services)
{
    if (!board.is_slot_full(pair + 1, slot + 1))
        return;
    const std::optional<item_amounts> rewards = board.get_active_order_slot_reward(pair + 1, slot + 1);
    if (!rewards)
        fail("{} slot_rewards is nil:[{},{}]", prefix, pair, slot);
    credit_all(prefix, *rewards, check, services);
}

void add_to_slot(
    std::string_view prefix, ny_2019_room_board_orders& board, std::int64_t pair, std::int64_t slot, amount quantity)
{
    if (!board.add_materials_to_slot(pair + 1, slot + 1, quantity))
        fail("{} can not add materials to slot:[{},{},{}]", prefix, pair, slot, quantity);
}

struct slot_params {
    std::string name;
    std::int64_t pair = 0;
    std::int64_t slot = 0;
    std::string item;
    amount quantity = 0;
};

/// The running order's slot that the command names, with room for `quantity` more of its own item.
board_slot require_open_slot(std::string_view prefix, const ny_2019_room_board_orders& board, const slot_params& given)
{
    // The keys' kinds have refused a pair or a slot that the running order does not hold.
    const std::optional<board_slot> slot = board.get_active_order_pair_slot(given.pair + 1, given.slot + 1);
    if (!slot)
        fail("{} curr_slot is nil ", prefix);
    if (slot->it != given.item)
        fail("{}wrong slot type item_type:{} slot_type:{}", prefix, given.item, slot->it);
    if (slot->is_full())
        fail("{}slot is full pair:{} slot:{}", prefix, given.pair, given.slot);
    if (given.quantity > slot->missing())
        fail("{}wrong quantity:{} needed:{}", prefix, given.quantity, slot->missing());
    return *slot;
}

slot_params read_slot_params(std::string_view prefix, const command_params& params)
{
    const auto pair = params.find_integer("pair");
    const auto slot = params.find_integer("slot");
    const auto quantity = params.find_integer("quantity");
    if (!params.find("name") || !pair || !slot || !params.find("item") || !quantity)
        fail("{}one of the required parameters is missing name:{} pair:{} slot:{} item:{} quantity:{}", prefix,
            shown(params, "name"), shown(params, "pair"), shown(params, "slot"), shown(params, "item"),
            shown(params, "quantity"));
    // A quantity below one would take toys out of the slot and pay for it.
    if (*quantity < 1 || *quantity > largest_quantity)
        fail("{}wrong quantity:{}", prefix, *quantity);
    return {params.text("name"), *pair, *slot, params.text("item"), *quantity};
}

vorn_cmd_local_status generate_order_rule(const command_params& params, local_state&, delegate_obj_info&)
{
    const std::string prefix = prefix_of(generate_order);
    // Orders are asked for by the board's own name: on arrival without one, and whenever the server has taken the
    // end of one, whatever the board then holds.
    require_board(prefix, params);
    return cmd_local_processed_need_send;
}

vorn_cmd_local_status expire_order_rule(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const std::string prefix = prefix_of(expire_order);
    ny_2019_room_board_orders& board = require_board(prefix, params);
    const room_board_orders orders = board.get_data();
    if (orders.empty())
        fail("{}orders[first_order_idx] is nil", prefix);
    if (board.endless_expire_time)
        fail("{}order has no expire_time", prefix);
    if (board.next_expire_time >= state.server_time())
        fail("{}expire_time >= server_time", prefix);
    // The manager sends the expiry itself, once, and in the location only.
    if (!board.is_expiry_due(state.server_time()))
        fail("{}no expiry is due in room {}", prefix, state.get_game().room_id);
    const drop_check check = services.get_objects_checks().get_drop_check(state);
    const room_board_order order = require_order(prefix, board);

    std::int64_t full_pairs = 0;
    for (const board_pair& pair : *order.p)
        if (pair.is_full())
            credit_step(prefix, board.get_active_order_pair_reward(++full_pairs), check, services);
    board.set_expire_order(state.server_time());
    return cmd_local_processed_need_send;
}

vorn_cmd_local_status apply_item_to_slot_rule(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    const std::string prefix = prefix_of(apply_item_to_slot);
    const slot_params given = read_slot_params(prefix, params);
    const drop_check check = services.get_objects_checks().get_drop_check(state);
    require_board_orders_config(prefix);
    ny_2019_room_board_orders& board = require_open_board(prefix, params, state);
    require_open_slot(prefix, board, given);
    const object_info* info = services.get_object_info_provider().get_object_info_by_type_name(given.item);
    if (!info)
        fail("{}obj_info is null for item:{}", prefix, given.item);
    const drop_rolls& rolls = info->get_drop_action_rolls("apply_to_slot");
    const amount stored = state.get_game().get_barn_items_count_by_type_name(given.item);
    if (stored < given.quantity)
        fail("{}not enough {} in barn:{} needed:{}", prefix, given.item, stored, given.quantity);

    add_to_slot(prefix, board, given.pair, given.slot, given.quantity);
    credit_if_filled(prefix, board, given.pair, given.slot, check, services);
    for (const vorn_drop_roll_info& roll : rolls)
        for (const vorn_reward_item& item : roll.items)
            credit(prefix, item.type_name, item.min_quantity * given.quantity, check, services);
    services.get_objects_checks().update_level(state);
    return cmd_local_processed;
}

vorn_cmd_local_status buy_slot_rule(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const std::string prefix = prefix_of(buy_slot);
    const slot_params given = read_slot_params(prefix, params);
    const drop_check check = services.get_objects_checks().get_drop_check(state);
    const city_board_orders_config& config = require_board_orders_config(prefix);
    const auto board_entry = config.board_order_map.find(given.name);
    if (board_entry == config.board_order_map.end())
        fail("{}board_order_config is null", prefix);
    const auto production = board_entry->second.production_items.find(given.item);
    if (production == board_entry->second.production_items.end())
        fail("{}production_item is null for {}", prefix, given.item);
    ny_2019_room_board_orders& board = require_open_board(prefix, params, state);
    require_open_slot(prefix, board, given);
    const amount price = production->second.buy_price(given.quantity);
    if (state.gold - price < 0)
        fail("{}not enough gold - gold:{} needed:{}", prefix, state.gold, price);

    credit(prefix, "gold", -price, check, services);
    add_to_slot(prefix, board, given.pair, given.slot, given.quantity);
    credit_if_filled(prefix, board, given.pair, given.slot, check, services);
    services.get_objects_checks().update_level(state);
    return cmd_local_processed;
}

vorn_cmd_local_status complete_order_rule(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const std::string prefix = prefix_of(complete_order);
    const drop_check check = services.get_objects_checks().get_drop_check(state);
    ny_2019_room_board_orders& board = require_open_board(prefix, params, state);
    const room_board_order order = require_order(prefix, board);
    if (!std::ranges::all_of(*order.p, &board_pair::is_full))
        fail("{}pair not full", prefix);

    for (std::int64_t step = 1; step <= std::ssize(*order.p); ++step)
        credit_step(prefix, board.get_active_order_pair_reward(step), check, services);
    board.ship_order(state.server_time());
    services.get_objects_checks().update_level(state);
    return cmd_local_processed;
}

vorn_cmd_local_status buy_completion_rule(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const std::string prefix = prefix_of(buy_completion);
    const auto gold = params.find_integer("gold");
    if (!params.find("name") || !gold)
        fail("{}one of the required parameters is missing:  name:{} gold:{}", prefix, shown(params, "name"),
            shown(params, "gold"));
    // A negative price would pay the player.
    if (*gold < 0)
        fail("{}wrong gold:{}", prefix, *gold);
    const drop_check check = services.get_objects_checks().get_drop_check(state);
    ny_2019_room_board_orders& board = require_open_board(prefix, params, state);
    const room_board_order order = require_order(prefix, board);
    // The price is the windows' own, whatever an older window offered: an offer below it is refused, and the purse
    // is weighed against the price that is taken, not against the offer.
    const amount price = completion_price(order, params.text("name"));
    if (*gold < price)
        fail("{}wrong gold:{} needed:{}", prefix, *gold, price);
    if (state.gold < price)
        fail("{}not enough gold - gold:{} needed:{}", prefix, state.gold, price);
    for (std::size_t pair = 0; pair < order.p->size(); ++pair) {
        const auto& slots = (*order.p)[pair].s;
        for (std::size_t slot = 0; slots && slot < slots->size(); ++slot)
            if (!(*slots)[slot].r)
                fail("{} slot_rewards is nil:[{},{}]", prefix, pair + 1, slot + 1);
    }

    // Checks that follow a change elsewhere are made first here, so that a refusal changes nothing.
    state.gold -= price;
    for (const board_pair& pair : *order.p)
        for (const board_slot& slot : pair.s.value_or(std::vector<board_slot>()))
            if (!slot.is_full())
                credit_all(prefix, *slot.r, check, services);
    for (std::int64_t step = 1; step <= std::ssize(*order.p); ++step)
        credit_step(prefix, board.get_active_order_pair_reward(step), check, services);
    board.ship_order(state.server_time());
    services.get_objects_checks().update_level(state);
    return cmd_local_processed;
}

/// The board that the commands name: the one of the seasonal location, as the rules require.
std::string seasonal_board_name()
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    return manager ? manager->get_new_year_board_name() : std::string();
}

/// Once the server has taken an order's end, whoever sent it: the next order is asked for ahead of the sender's
/// callbacks, and a shipment counts for the quests after them.
void follow_order_end(command_processor& processor, std::string_view wire_name, bool shipped)
{
    processor.add_confirmation_lead(wire_name, [] { new_year2019_commands::send_room_board_generate_order(seasonal_board_name()); });
    if (shipped)
        processor.add_confirmation_follow_up(wire_name,
            [] { quests_processor().fire_event(fmt::format("{}:complete_order", seasonal_board_name()), 1); });
}

vorn_scriptable_command make(std::string_view wire_name, command_params params)
{
    return vorn_scriptable_command(std::string(wire_name), std::move(params), game().room_id);
}

} // namespace

namespace room_board_generate_order_cmd {
vorn_scriptable_command create(std::string_view name)
{
    return make(generate_order, {{"name", name}, {"room_boards", 1}});
}
} // namespace room_board_generate_order_cmd

namespace room_board_expire_order_cmd {
vorn_scriptable_command create(std::string_view name)
{
    return make(expire_order, {{"name", name}, {"room_boards", 1}});
}
} // namespace room_board_expire_order_cmd

namespace room_board_apply_item_to_slot_cmd {
vorn_scriptable_command create(
    std::string_view name, std::int64_t pair, std::int64_t slot, std::string_view item, amount quantity)
{
    return make(
        apply_item_to_slot, {{"name", name}, {"pair", pair}, {"slot", slot}, {"item", item}, {"quantity", quantity}});
}
} // namespace room_board_apply_item_to_slot_cmd

namespace room_board_buy_slot_cmd {
vorn_scriptable_command create(
    std::string_view name, std::int64_t pair, std::int64_t slot, std::string_view item, amount quantity)
{
    return make(buy_slot, {{"name", name}, {"pair", pair}, {"slot", slot}, {"item", item}, {"quantity", quantity}});
}
} // namespace room_board_buy_slot_cmd

namespace room_board_complete_order_cmd {
vorn_scriptable_command create(std::string_view name)
{
    return make(complete_order, {{"name", name}});
}
} // namespace room_board_complete_order_cmd

namespace room_board_buy_completion_cmd {
vorn_scriptable_command create(std::string_view name, amount gold)
{
    return make(buy_completion, {{"name", name}, {"gold", gold}});
}
} // namespace room_board_buy_completion_cmd

void room_board_commands_init()
{
    scriptable_commands& commands = city_scriptable_commands();
    command_processor& processor = framework().cmd_processor();
    processor.add_key_kind("room_board",
        text_of_kind("the name of the seasonal location's board", board_name, [](const command_params& params) {
            const std::string name = board_name(params).value_or("");
            return std::vector<std::string>{name + "_2", ""};
        }));
    processor.add_key_kind("board_pair", index_kind("a pair of the board's running order", pair_count));
    processor.add_key_kind("board_slot", index_kind("a slot of the board's pair", slot_count));
    commands.add_command(generate_order, "name=TEXT:room_board room_boards=N", generate_order_rule);
    commands.add_command(expire_order, "name=TEXT:room_board room_boards=N", expire_order_rule);
    commands.add_command(apply_item_to_slot,
        "name=TEXT:room_board pair=N:board_pair slot=N:board_slot item=TEXT quantity=N", apply_item_to_slot_rule);
    commands.add_command(
        buy_slot, "name=TEXT:room_board pair=N:board_pair slot=N:board_slot item=TEXT quantity=N", buy_slot_rule);
    commands.add_command(complete_order, "name=TEXT:room_board", complete_order_rule);
    commands.add_command(buy_completion, "name=TEXT:room_board gold=N", buy_completion_rule);
    follow_order_end(processor, expire_order, false);
    follow_order_end(processor, complete_order, true);
    follow_order_end(processor, buy_completion, true);
}

} // namespace city::new_year
