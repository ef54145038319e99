/*
 * Runs the six orders of a cargo ship as commands on the local state, and builds the same commands
 * for the windows to send. A ship in standby is activated, loaded container by container while it
 * works, and then either sent off, which leaves it abandoned, or changed, which leaves it dirty; a
 * force pays to bring it from either wait back to standby. A handler finds its ship with
 * require_ship and makes all its checks before its first change, so a refused command leaves
 * nothing half done. The init functions tie each name to its key pattern and handler, and the
 * create functions fill the same keys.
 */
#include "industry/cargo/cargo_ship_cmds.h"

#include "core/scriptable_commands.h"
#include "engine/commands/command_keys.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/industry/cargo_ship.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "industry/cargo/industrial_complex_utils.h"
#include "support/json.h"

#include <algorithm>

namespace city::industry {
namespace {

// Shared by the create and the init functions, so that a command is built under the very name that
// its handler is registered with.
constexpr auto activate_name = "industrial_ship_activate";
constexpr auto load_name = "shipping_resources_load";
constexpr auto start_name = "industrial_ship_start";
constexpr auto skip_name = "industrial_ship_skip";
constexpr auto force_name = "industrial_ship_force";
constexpr auto generate_name = "shipping_resources_generate";
constexpr std::string_view license = "industrial_complex_license";

// Both are references, so a found ship holds for the length of one handler and is not meant to be
// kept. Neither needs a null check.
struct found_ship {
    game_object& object;
    cargo_ship_state& order;
};

// Text becomes an id, the id an object, the object its cargo state, and a failure at one step
// passes null to the next. A text that is no number, an unknown id and an object that is no cargo
// ship therefore end in the same message. It relies on fail not returning, since both pointers are
// dereferenced right after it.
found_ship require_ship(std::string_view id_text, std::string_view missing_message)
{
    const std::optional<std::int64_t> id = to_exact_integer(id_text);
    game_object* object = id ? field().get_object_by_id(*id) : nullptr;
    cargo_ship_state* order = object ? object->facet<cargo_ship_state>() : nullptr;
    if (!order)
        fail("{}", missing_message);
    return {*object, *order};
}

// The message quotes the id as text, so it can also show one that is not a number.
found_ship require_ship(const command_params& params)
{
    return require_ship(params.text("item_id"), fmt::format("Object not found on field {}", params.text("item_id")));
}

/// The ship that a load names by "ship_id".
found_ship require_loaded_ship(const command_params& params)
{
    return require_ship(params.text("ship_id"), "Object is empty");
}

// The message gives the state that was found, as a number, not the one expected.
void require_state(const game_object& ship, vorn_object_state expected)
{
    if (ship.object_state != expected)
        fail("Wrong object state {}", static_cast<int>(ship.object_state));
}

// Starts the loading period of an order that waits in standby. The checks for containers and for a
// time come before awaits_activation so that each of these gaps is reported by its own message.
vorn_cmd_local_status activate(const command_params& params, local_state& state, delegate_obj_info&)
{
    auto [ship, order] = require_ship(params);
    require_state(ship, object_state_standby);
    if (order.slots.empty())
        fail("Can't get ship slots:{}", ship.id());
    if (order.order_time == 0)
        fail("Order time not set:{}", ship.id());
    if (!order.awaits_activation(ship))
        fail("Ship has no order to activate {}", ship.id());

    ship.object_state = object_state_working;
    // The order's time is in seconds and process_end in milliseconds: 3600 becomes 3600000.
    ship.process_end = bounded_product(order.order_time, ms_per_second);
    order.order_activated_time = state.server_time();
    field_changed(state, ship);
    vrblog("commands", "[industrial_ship_activate] processed!");
    return cmd_local_processed;
}

// Puts the cargo of one container aboard. The stock gives what it has, gold pays for the rest, and
// coins reward the whole container. With 10 needed and 4 in stock, the stock falls to 0, the gold
// falls by the slot's price and the coins rise by 10 times the resource's pick cost.
vorn_cmd_local_status load(const command_params& params, local_state& state, delegate_obj_info&)
{
    // The slot's key has named a container of the ship.
    const std::int64_t slot_index = params.integer("slot");
    const amount buy_real = params.integer("buy_real");
    auto [ship, order] = require_loaded_ship(params);
    if (ship.object_state != object_state_working)
        fail("Wrong object state:{} must be:3", static_cast<int>(ship.object_state));
    // Shared by two messages: slot 2 of 3 on ship 17 reads "2(3) ship:17".
    const std::string slot_text = fmt::format("{}({}) ship:{}", slot_index, order.slots.size(), ship.id());
    // The index relies on the key kind "ship_container" from shipping_resources_load_init, which
    // counts the containers of this same ship.
    shipping_slot& slot = order.slots[slot_index];
    if (slot.ok != 0)
        fail("Slot already loaded:{}", slot_text);
    const object_info* resource = find_info(slot.resource_id);
    if (!resource)
        fail("Invalid object_info for: {}", slot.resource_id);
    const amount stock = game().get_resource(resource->type_name);
    // A stock of 25 gives 10 to a container of 10, a stock of 4 gives 4.
    const amount taken = std::min(stock, slot.quantity);
    // The price that the buy window shows.
    const amount price = industrial_complex_utils::get_slot_cost_in_tb(slot);
    // The sender states the price it has shown. A price that has moved since then refuses the
    // load, so the player is not charged a sum other than the one sent.
    if (buy_real != price)
        fail("Wrong buy_real parameter: {} must be:{}", buy_real, price);
    // Gold buys what the stock lacks only from a station at its last stage, as the ship's window offers it.
    if (taken < slot.quantity && !industrial_complex_utils::is_built_station(*resource))
        fail("Station is not built for: {}", resource->type_name);
    if (state.gold < buy_real)
        fail("Not enought gold. Have: {} need: {}", state.gold, buy_real);

    state.gold -= buy_real;
    // The part bought with gold earns coins too: 10 units at a pick cost of 7 bring 70, whatever
    // share came from the stock.
    state.coins = bounded_sum(state.coins, bounded_product(slot.quantity, pick_cost(*resource)));
    // This cannot fall below zero from a stock that was not negative, because taken is at most the
    // stock.
    game().set_resource(resource->type_name, stock - taken);
    // Marks the container as loaded; the check above then refuses a second load, which would
    // charge and pay again.
    slot.ok = 1;
    field_changed(state, ship);
    vrblog("commands", "[shipping_resources_load] processed!");
    return cmd_local_processed;
}

// Sends a full ship off, pays its rewards and begins the wait for its return.
vorn_cmd_local_status start(const command_params& params, local_state& state, delegate_obj_info&)
{
    auto [ship, order] = require_ship(params);
    require_state(ship, object_state_working);
    if (!order.has_order)
        fail("Ship has no order {}", ship.id());
    if (order.loaded_count() <= 0)
        fail("Ship slots are empty {}", ship.id());
    // The ship window sends only a full ship.
    if (!order.is_fully_loaded())
        fail("Ship slots are not all loaded {}", ship.id());

    // An order that is not marked complete pays nothing, but the ship still leaves.
    if (order.order_complete) {
        // The rewards are read and paid before reset_order below, while the order still holds
        // them.
        const item_amounts& rewards = order.get_order_rewards();
        // A reward that the order does not list counts as 0, so both tests below pass over it.
        const auto reward = [&rewards](std::string_view name) {
            const auto found = rewards.find(name);
            return found == rewards.end() ? 0 : found->second;
        };
        if (reward("exp") > 0)
            state.exp += reward("exp");
        // A license without an object_info is not put into the barn.
        if (find_info(license) && reward(license) > 0)
            state.add_to_barn(license, reward(license));
    }
    order.reset_order();
    ship.object_state = object_state_abandoned;
    // This length is taken as it stands, in the unit of process_end, while activate has to convert
    // its seconds.
    ship.process_end = ship.info().abandoned_length;
    field_changed(state, ship);
    vrblog("commands", "[industrial_ship_start] processed!");
    return cmd_local_processed;
}

// Gives up an order for the wait of the next ship. It pays no rewards and puts the ship into the
// dirty state, whose length differs from that of a departure.
vorn_cmd_local_status skip(const command_params& params, local_state& state, delegate_obj_info&)
{
    auto [ship, order] = require_ship(params);
    require_state(ship, object_state_working);
    if (!order.has_order)
        fail("Object has no order {}", ship.id());
    // One loaded container is enough to refuse: its cargo has left the stock and would go with the
    // order.
    if (order.loaded_count() > 0)
        fail("Ship slots are not empty {}", ship.id());

    order.reset_order();
    ship.object_state = object_state_dirty;
    ship.process_end = get_dirty_length(ship.info());
    field_changed(state, ship);
    vrblog("commands", "[industrial_ship_skip] processed!");
    return cmd_local_processed;
}

// Ends either wait, after a departure or after a change, for gold.
vorn_cmd_local_status force(const command_params& params, local_state& state, delegate_obj_info&)
{
    auto [ship, order] = require_ship(params);
    // The cost comes from the time left, so it has to be worked out before process_end is cleared
    // below.
    const amount cost = ship_force_cost(ship);
    if (state.gold < cost)
        fail("Not enought gold. Have: {} need: {}", state.gold, cost);
    if (ship.object_state != object_state_abandoned && ship.object_state != object_state_dirty)
        fail("Wrong object state {}", static_cast<int>(ship.object_state));

    ship.process_end = 0;
    ship.object_state = object_state_standby;
    state.gold -= cost;
    order.reset_order();
    field_changed(state, ship);
    vrblog("commands", "[industrial_ship_force] processed!");
    return cmd_local_processed;
}

// Locally this only resets the order; the containers of the new one are not made here.
vorn_cmd_local_status generate(const command_params& params, local_state&, delegate_obj_info&)
{
    auto [ship, order] = require_ship(params);
    // A new order is asked for only where there is none, as the ship window and the engine's round ask.
    if (order.has_order)
        fail("Ship has an order {}", params.text("item_id"));
    // The window and the engine's round name the ship by its type, for the server to choose its order.
    if (const std::string named = params.text("ship_name"); named != ship.info().type_name)
        fail("Wrong ship_name: {} must be:{}", named, ship.info().type_name);
    order.reset_order();
    vrblog("commands", "[shipping_resources_generate] processed!");
    return cmd_local_processed;
}

// The room is the one that is current when the command is built, not when it is run.
vorn_scriptable_command ship_command(std::string_view name, command_params params)
{
    return vorn_scriptable_command(std::string(name), std::move(params), game().room_id);
}

} // namespace

vorn_scriptable_command create_industrial_ship_activate_cmd(object_id ship)
{
    return ship_command(activate_name, {{"item_id", ship}, {"shipping_resources", 1}});
}

// The ship goes under "ship_id" here, not "item_id" as in the other commands; require_loaded_ship
// and the container key both read it there.
vorn_scriptable_command create_shipping_resources_load_cmd(object_id ship, int slot, amount buy_real)
{
    vorn_scriptable_command command =
        ship_command(load_name, {{"ship_id", ship}, {"slot", slot}, {"buy_real", buy_real}, {"shipping_resources", 1}});
    // These two only write to the log. What a window does on success or refusal is not decided
    // here.
    command.append_complete_callback([] { vrblog("commands", "shipping_resources_load complete_callback"); });
    command.append_error_callback([] { vrblog("commands", "shipping_resources_load error_callback"); });
    return command;
}

vorn_scriptable_command create_industrial_ship_start_cmd(object_id ship)
{
    return ship_command(start_name, {{"item_id", ship}, {"shipping_resources", 1}});
}

vorn_scriptable_command create_industrial_ship_skip_cmd(object_id ship)
{
    return ship_command(skip_name, {{"item_id", ship}, {"shipping_resources", 1}});
}

// Follows the time left, so a price shown earlier can differ from the one taken later. The waiting
// bubble and the force handler both use it and so agree.
amount ship_force_cost(const game_object& ship)
{
    return misc_functions::get_action_cost("contract_force", get_time_remainig_msec_wo_jitter(ship.process_end));
}

// The one command here without "shipping_resources"; its pattern in industrial_ship_force_init has
// no such key either.
vorn_scriptable_command create_industrial_ship_force_cmd(object_id ship)
{
    return ship_command(force_name, {{"item_id", ship}});
}

vorn_scriptable_command create_shipping_resources_generate_cmd(object_id ship, std::string_view ship_name)
{
    return ship_command(generate_name, {{"item_id", ship}, {"ship_name", ship_name}, {"shipping_resources", 1}});
}

// The pattern has to list the keys that create_industrial_ship_activate_cmd fills; a change to one
// needs the same change in the other.
void industrial_ship_activate_init()
{
    city_scriptable_commands().add_command(activate_name, "item_id=ID:room_object shipping_resources=N", activate);
}

void industrial_ship_start_init()
{
    city_scriptable_commands().add_command(start_name, "item_id=ID:room_object shipping_resources=N", start);
}

void industrial_ship_skip_init()
{
    city_scriptable_commands().add_command(skip_name, "item_id=ID:room_object shipping_resources=N", skip);
}

// The ship's name is plain text to the pattern; generate itself compares it with the type name.
void shipping_resources_generate_init()
{
    city_scriptable_commands().add_command(
        generate_name, "item_id=ID:room_object ship_name=TEXT shipping_resources=N", generate);
}

void industrial_ship_force_init()
{
    city_scriptable_commands().add_command(force_name, "item_id=ID:room_object", force);
}

// Sets up the key kind first, as the pattern below refers to it by name. A ship with 2 containers
// allows 2 indices, and one with 5 slots allows as many as most_slots.
void shipping_resources_load_init()
{
    // A ship carries no more containers than its window shows.
    framework().cmd_processor().add_key_kind(
        "ship_container", index_kind("a container of the ship that ship_id names", [](const command_params& params) {
            return std::min(require_loaded_ship(params).order.slots.size(),
                static_cast<std::size_t>(industrial_complex_utils::most_slots));
        }));
    city_scriptable_commands().add_command(
        load_name, "ship_id=ID:room_object slot=N:ship_container buy_real=N shipping_resources=N", load);
}

} // namespace city::industry
