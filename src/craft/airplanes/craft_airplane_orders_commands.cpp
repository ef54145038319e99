/*
 * Builds the plane commands, schedules them, and carries out their local part on the game state.
 * Each handler first resolves the plane, its order key and, where one is needed, a copy of its
 * order, and runs its checks on these. Only then does it change the state, store the order in the
 * shared model and, if the plane's phase changes, set that on the field object. An order goes
 * round in a circle: requested, loaded slot by slot, sent, landed by time or by gold, collected,
 * and replaced by a placeholder that lets the next one be requested.
 */
#include "craft/airplanes/craft_airplane_orders_commands.h"

#include "core/scriptable_commands.h"
#include "craft/airplanes/airplane_destination.h"
#include "craft/airplanes/airplane_fleet.h"
#include "craft/airplanes/craft_airplane_orders_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city::craft::craft_airplane_orders_commands {
namespace {

// Each name serves both to build the command and to register its handler, so the two cannot drift
// apart.
constexpr auto generate_order_name = "airplane_generate_order";
constexpr auto put_products_in_slot_name = "airplane_put_products_in_slot";
constexpr auto send_order_name = "airplane_send_order";
constexpr auto force_order_name = "airplane_force_order";
constexpr auto get_order_rewards_name = "airplane_get_order_rewards";

void schedule_cmd(vorn_scriptable_command command, callback on_complete, callback on_error)
{
    // The log line has to come first, because the command is moved away by the next statement.
    vrblog("commands", "[craft] [craft_airplane_orders_commands] {} {}", command.get_command_name(),
        command.get_params().text("airplane"));
    schedule(std::move(command), std::move(on_complete), std::move(on_error));
}

/// Its message follows the command's name without a blank.
struct unspaced_refusal : error {
    using error::error;
};

/// Every refusal begins with the name of its command.
void add_command(const char* wire_name, command_keys keys, local_proc_func local_proc)
{
    // The lambda captures by value, since it is kept by the registry and runs long after this
    // function has returned.
    city_scriptable_commands().add_command(
        wire_name, std::move(keys), [=](const auto& params, auto& state, auto& services) {
            try {
                return local_proc(params, state, services);
            } catch (const unspaced_refusal& refusal) {
                // The derived type has to be caught before its base, or the general handler would
                // take it and put the blank in.
                fail("[{}_cmd]{}", wire_name, refusal.what());
            } catch (const error& refusal) {
                fail("[{}_cmd] {}", wire_name, refusal.what());
            }
        });
}

craft_airplane_data& model()
{
    // Every handler works on the manager's one model, so an order stored by one command is what
    // the next one reads.
    return airplanes_manager().data();
}

std::int64_t require_number(const command_params& params, std::string_view name, std::string_view title)
{
    // Only a missing number is refused here. Zero and negative values pass, so each caller has to
    // check the range where it matters.
    const auto value = params.find_integer(name);
    if (!value)
        fail("param {} is empty", title);
    return *value;
}

std::string require_text(const command_params& params, std::string_view name, std::string_view title)
{
    // A missing text and an empty one are treated alike.
    std::string value = params.text(name);
    if (value.empty())
        fail("param {} is empty", title);
    return value;
}

object_id require_plane_id(const command_params& params)
{
    return require_number(params, "airplane", "airplane");
}

// Shared by the checks that find no usable plane, so that they all give the same message. It never
// returns, which lets callers go on without a null plane.
[[noreturn]] void refuse_plane(object_id id)
{
    fail("object not found on field or it's invalid - {}", id);
}

game_object& require_plane(object_id id)
{
    game_object* plane = find_object(id);
    if (!plane)
        refuse_plane(id);
    return *plane;
}

// The template argument picks the error type for a plane without an order key, and so whether the
// final message has a blank after the command's name. The other refusal below always uses the
// plain form. The result refers to the plane's type info and is not a copy.
template <class Refusal = error>
const std::string& require_order_key(const game_object& plane)
{
    const std::string& order_key = airplane_info_of(plane.info()).order_key;
    if (order_key.empty())
        throw Refusal(fmt::format("not order_key for object {}", plane.id()));
    // The planes' windows and their manager name the one plane that flies for the order: the first of its tag on the
    // field, built far enough to fly.
    if (get_object_id_by_airplane_index(order_key) != plane.id())
        refuse_plane(plane.id());
    return order_key;
}

/// A copy. It is stored back after the last check, so that a refusal leaves the order alone.
airplane_order require_order(std::string_view order_key)
{
    std::optional<airplane_order> order = model().get_airplane_data(order_key);
    if (!order)
        fail("airplane_order is nil by order key {}", order_key);
    // A placeholder is not loaded, sent or collected: its plane waits for the order.
    if (order->is_stub())
        fail("airplane_order is a stub by order key {}", order_key);
    // The optional is local, so its order can be moved out instead of being copied a second time.
    return std::move(*order);
}

// The key is taken from the order itself, so the copy must still carry the index it was linked
// with.
void store(const airplane_order& order)
{
    model().set_airplane_data(order.airplane_idx, order);
}

// The last step of each handler that moves a plane to another phase. The time is in milliseconds,
// unlike the seconds of an order, and its default of 0 clears any countdown left on the plane. The
// airport is told that the plane is flying only for the working phase.
vorn_cmd_local_status set_phase(local_state& state, game_object& plane, vorn_object_state phase, millis flight_time = 0)
{
    plane.process_end = flight_time;
    plane.object_state = phase;
    show_at_airport(plane, phase == object_state_working);
    return field_changed(state, plane);
}

vorn_cmd_local_status process_generate_order(const command_params& params, local_state& state, delegate_obj_info&)
{
    game_object& plane = require_plane(require_plane_id(params));
    const std::string& order_key = require_order_key(plane);
    if (!model().awaits_new_order(order_key))
        fail("airplane_order is not a stub by order key {}", order_key);
    // The manager asks for orders only while the planes are in service.
    if (!model().is_in_service())
        fail("the planes are out of service");
    // A repeated request is no error: it ends as processed but is not sent, so the server gets one
    // request for the order. The mark is set only after all the checks, so a refused command does
    // not block a later one.
    if (model().check_generate_order_already_send(order_key)) {
        vrblog("commands", "[airplane_generate_order_cmd] not need to send airplane_generate_order");
        return cmd_local_processed_not_need_send;
    }

    // Refused, here or by the server, the request is no longer on its way, and the plane may ask again.
    model().insert_into_send_cache(order_key, 0);
    set_phase(state, plane, object_state_standby);
    return cmd_local_processed_need_send;
}

const object_info& require_stored_product(const std::string& item, amount quantity)
{
    // This has to come first: a quantity of -2 would pass the storage check below and the room
    // check later, and would take units out of the slot.
    if (quantity <= 0)
        fail("param quantity is not positive: {}", quantity);
    if (const amount stored = game().get_barn_items_count_by_type_name(item); stored < quantity)
        fail("not enough item: {} need {}", stored, quantity);
    // The caller needs the product's info for its drop rolls, so an unknown item is refused before
    // anything is loaded.
    const object_info* product = find_info(item);
    if (!product)
        fail("object_info is nil for: {}", item);
    return *product;
}

// Returns a reference into the given order, so the slot may be changed only while that order
// lives. Messages count slots from 1, though the index counts from 0.
airplane_slot& require_room(airplane_order& order, std::int64_t slot_index, const std::string& item, amount quantity)
{
    airplane_slot* slot = order.get_slot(slot_index);
    // The index is still unchecked here, so 1 is added as a double: the largest integer would
    // overflow. Further down the slot is known to exist, and plain integers will do.
    if (!slot)
        fail("slot is null by index {}", to_text(static_cast<double>(slot_index) + 1));
    // A super slot counts as full from the start.
    if (slot->is_super_slot())
        fail("slot takes no products by index {}", slot_index + 1);
    // A slot without an item name matches no product and is refused as well.
    if (slot->item_name != item)
        fail("not match item: put {} needed {}", item, slot->item_name.value_or(""));
    const amount required = slot->required_quantity.value_or(0);
    const amount current = slot->current_quantity.value_or(0);
    // With 7 of 10 units loaded, 3 more are accepted and fill the slot exactly, while 4 are
    // refused. Missing numbers count as 0, so a slot without a required quantity takes nothing.
    if (current + quantity > required)
        fail("put too match item required_quantity {}, current_quantity {}, quantity {}", required, current, quantity);
    return *slot;
}

vorn_cmd_local_status process_put_products_in_slot(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    const object_id plane_id = require_plane_id(params);
    const std::int64_t slot_index = require_number(params, "slot_index", "slot index");
    const std::string item = require_text(params, "item", "item");
    const amount quantity = require_number(params, "quantity", "quantity");
    // The product is checked before the plane and the order, which decides the message when
    // several things are wrong at once.
    const object_info& product = require_stored_product(item, quantity);
    airplane_order order = require_order(require_order_key<unspaced_refusal>(require_plane(plane_id)));
    // Its rewards were rolled when it left: what is loaded now would be lost.
    if (order.is_sent())
        fail("airplane_order has been sent");
    airplane_slot& slot = require_room(order, slot_index, item, quantity);

    slot.current_quantity = slot.current_quantity.value_or(0) + quantity;
    // The fill reward is paid once: a full slot has no room left, so no later load gets this far.
    // The level is updated after the reward is in the state.
    if (slot.current_quantity == slot.required_quantity && slot.fill_rewards) {
        apply_rolls(certain_rolls(*slot.fill_rewards), state, services);
        services.get_objects_checks().update_level(state);
    }
    // It is these rolls that take the product out of the storage.
    for (amount unit = 0; unit < quantity; ++unit)
        apply_rolls(product.get_drop_action_rolls("apply_to_slot"), state, services);
    // No check follows the changes above, so the order is stored just once, complete. The plane
    // keeps its phase, and its field object is left alone.
    store(order);
    return cmd_local_processed;
}

// Follows a chain from the player's country to its block of capitals, from there through the
// plane's country group to a target block, and accepts the country only if that block lists it. It
// changes nothing, and each missing link has its own refusal.
void require_destination(const game_object& plane, std::string_view target_country)
{
    const std::string& group = airplane_info_of(plane.info()).target_country_group;
    if (group.empty())
        refuse_plane(plane.id());
    const std::string user_country = get_user_country();
    const auto* capitals = framework().object_factory().config<capitals_config>();
    if (!capitals)
        fail("capitals config is empty");
    const std::string user_block = get_user_capitals_block_id(capitals, user_country);
    if (user_block.empty())
        fail("can't get user capitals block id by user country - {}", user_country);
    const auto* blocks = capitals->get_blocks(user_block);
    // The block may have no entry at all, so the pointer is tested before the search. A group that
    // is found but names an empty block is refused like a missing one.
    const std::string* target_block = blocks ? find_in(*blocks, group) : nullptr;
    if (!target_block || target_block->empty())
        fail("can't get capitals block by plane target country group - {}", user_country);
    if (!contains(capitals->get_capitals(*target_block), target_country))
        fail("target_country is not in capitals_block");
}

// Fetched before any reward is rolled, so that an order type without a config is refused while the
// order is untouched. The result refers to the config's own data.
const drop_actions& require_order_config(const airplane_order& order)
{
    const auto* config = framework().object_factory().config<airplane_orders_config>();
    if (!config)
        fail("can't get get_airplane_orders_config");
    const std::string order_type = order.order_type.value_or("");
    const drop_actions* actions = find_in(config->order_config, order_type);
    if (!actions)
        fail("can't get orders_config for type {}", order_type);
    return *actions;
}

// Fills in the rewards on the caller's copy of the order, so a slot without rolls ends the command
// with the stored order unchanged. The loop stops at the first index that has no slot.
void roll_rewards(airplane_order& order, const drop_actions& actions, local_state& state, objects_checks& checks)
{
    for (int index = 0; airplane_slot* slot = order.get_slot(index); ++index) {
        // Two product slots followed by a super slot use slot_rewards_0, slot_rewards_1 and
        // super_slot_rewards. The key of a super slot does not depend on its position.
        const drop_rolls* rolls =
            find_in(actions.all(), slot->is_super_slot() ? "super_slot_rewards" : "slot_rewards_" + to_text(index));
        if (!rolls)
            fail("slot_rewards_rolls is nil for slot_idx = {}", index);
        item_amounts& rewards = slot->rewards ? *slot->rewards : slot->rewards.emplace();
        // Rewards already on the slot stay, and a rolled item of the same name replaces its
        // quantity instead of adding to it.
        for (const auto& [type_name, quantity] : checks.roll_drop_rolls(*rolls, checks.get_drop_check(state)))
            rewards[type_name] = quantity;
    }
}

vorn_cmd_local_status process_send_order(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const object_id plane_id = require_plane_id(params);
    const std::string target_country = require_text(params, "target_country", "target country");
    game_object& plane = require_plane(plane_id);
    require_destination(plane, target_country);
    airplane_order order = require_order(require_order_key(plane));
    // A second send would roll the rewards again and restart the flight.
    if (order.is_sent())
        fail("airplane_order has been sent");
    const drop_actions& reward_actions = require_order_config(order);
    // A super slot does not hold up the sending. This stands before the roll, so an order that is
    // still short gets no rewards.
    if (!is_order_fully_equipped(order))
        fail("airplane_order is not fully equipped");

    roll_rewards(order, reward_actions, state, services.get_objects_checks());
    order.target_country = target_country;
    // This gives the order an end time even when the flight time is missing, and that marks it as
    // sent from here on. It is also why the end time can be read below without a test.
    order.update_time(order.flight_time.value_or(0), state.server_time());
    store(order);
    // Without a flight time no tick would ever land the plane.
    const vorn_object_state phase = order.is_away() ? object_state_working : object_state_abandoned;
    // The order counts in seconds and the plane in milliseconds: a flight of 600 becomes 600000.
    return set_phase(state, plane, phase, *order.process_end * ms_per_second);
}

vorn_cmd_local_status process_force_order(const command_params& params, local_state& state, delegate_obj_info&)
{
    game_object& plane = require_plane(require_plane_id(params));
    airplane_order order = require_order(require_order_key(plane));
    // The price is taken from the plane as it flies now, before its countdown is cleared below.
    // Refusing a price of 0 or less also keeps the subtraction from adding gold.
    const amount price = get_airplane_force_cost(plane);
    // A standing or a landed plane has no flight to end.
    if (order.get_cooldown_time() <= 0 || price <= 0)
        fail("airplane_order is not in flight");
    if (state.gold < price)
        fail_as(refusal_kind::money_short, "not enough gold. have: {} need: {}", state.gold, price);

    state.gold -= price;
    // An end time of 0 is still present, so the order stays sent but is no longer away. Collecting
    // needs just that: a sent order with no time left.
    order.update_time(0, state.server_time());
    store(order);
    return set_phase(state, plane, object_state_abandoned);
}

vorn_cmd_local_status process_get_order_rewards(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    game_object& plane = require_plane(require_plane_id(params));
    // A copy, so its slots and index stay valid when the placeholder takes the stored order's
    // place.
    const airplane_order order = require_order(require_order_key(plane));
    // Collecting an order that was never sent would throw its cargo away.
    if (!order.is_sent())
        fail("airplane_order has not been sent");
    // Exactly 0 counts as landed, so a plane whose flight was ended with gold can be collected at
    // once.
    if (order.get_cooldown_time() > 0)
        fail("airplane_order is in flight");
    for (const airplane_slot& slot : order.slots) {
        if (slot.rewards)
            apply_rolls(certain_rolls(*slot.rewards), state, services);
    }

    // The placeholder keeps the id, so that a late echo of this order cannot bring it back.
    const std::int64_t order_id = order.order_id.value_or(0);
    // From here on the plane holds a placeholder, which the order check refuses, so the same
    // rewards cannot be collected twice. It is also what allows the next order to be requested.
    model().create_and_set_orders_stub(order.airplane_idx, order_id);
    vrblog("commands",
        "[airplane_get_order_rewards_cmd] Create airplane order's stub for index = {} with order id = {}",
        order.airplane_idx, order_id);
    return set_phase(state, plane, object_state_standby);
}

} // namespace

void generate_order(object_id airplane_id, callback on_complete, callback on_error)
{
    schedule_cmd(vorn_scriptable_command(generate_order_name, {{"airplane", airplane_id}}), on_complete, on_error);
}

// Building is kept apart from scheduling, so a caller can have the command without running it.
// Nothing is checked here; that happens when the handler runs.
vorn_scriptable_command put_products_in_slot_command(
    object_id airplane_id, int slot_index, std::string_view item_name, amount quantity)
{
    return vorn_scriptable_command(put_products_in_slot_name,
        {{"airplane", airplane_id}, {"slot_index", slot_index}, {"item", item_name}, {"quantity", quantity}});
}

void put_products_in_slot(object_id airplane_id, int slot_index, std::string_view item_name, amount quantity,
    callback on_complete, callback on_error)
{
    schedule_cmd(put_products_in_slot_command(airplane_id, slot_index, item_name, quantity), on_complete, on_error);
}

vorn_scriptable_command send_order_command(object_id airplane_id, std::string_view target_country)
{
    return vorn_scriptable_command(send_order_name, {{"airplane", airplane_id}, {"target_country", target_country}});
}

void send_order(object_id airplane_id, std::string_view target_country, callback on_complete, callback on_error)
{
    schedule_cmd(send_order_command(airplane_id, target_country), on_complete, on_error);
}

// Carries the plane alone. Its order and the price are looked up when the command is processed,
// not when it is built.
vorn_scriptable_command force_order_command(object_id airplane_id)
{
    return vorn_scriptable_command(force_order_name, {{"airplane", airplane_id}});
}

void force_order(object_id airplane_id, callback on_complete, callback on_error)
{
    schedule_cmd(force_order_command(airplane_id), on_complete, on_error);
}

vorn_scriptable_command get_order_rewards_command(object_id airplane_id)
{
    return vorn_scriptable_command(get_order_rewards_name, {{"airplane", airplane_id}});
}

void get_order_rewards(object_id airplane_id, callback on_complete, callback on_error)
{
    schedule_cmd(get_order_rewards_command(airplane_id), on_complete, on_error);
}

// The parameter names in these key strings have to match those used by the builders and read by
// the handlers. N stands for a value read as an integer, TEXT for one read as text.
void add_commands()
{
    add_command(generate_order_name, "airplane=N", process_generate_order);
    add_command(
        put_products_in_slot_name, "airplane=N slot_index=N item=TEXT quantity=N", process_put_products_in_slot);
    add_command(send_order_name, "airplane=N target_country=TEXT", process_send_order);
    add_command(force_order_name, "airplane=N", process_force_order);
    add_command(get_order_rewards_name, "airplane=N", process_get_order_rewards);
}

} // namespace city::craft::craft_airplane_orders_commands
