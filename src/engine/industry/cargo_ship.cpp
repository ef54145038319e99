/*
 * Keeps a cargo ship's order, its slots and rewards in a facet of the field object, reads and
 * writes it as state nodes, and moves the ship between its states on a tick. Parsing a ship or
 * changing it on the field leads to shipping_resources_event_complete, which is posted and not
 * fired on the spot, so listeners see finished data. The config lookups and price helpers beside
 * it serve the shipping windows, and the registration at the end connects the kind, the facet, the
 * listeners and the hooks.
 */
#include "engine/industry/cargo_ship.h"

#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/object_factory.h"
#include "engine/model/state_node.h"
#include "engine/notifications.h"
#include "engine/scene/object_classes.h"
#include "support/json.h"

namespace city {
namespace {

struct ship_lengths {
    explicit ship_lengths(json_view source) : dirty_length(source["dirty_length"].integer()) {}

    millis dirty_length;
};

struct pick_cost_info {
    explicit pick_cost_info(json_view source) : pick_cost(source["pick_cost"].integer()) {}

    amount pick_cost;
};

} // namespace

void cargo_ship_state::parse(game_object& object, const state_node& node)
{
    // What the server says of a ship is its order: the windows hear of it once the state has been read.
    framework().post([id = object.id()] {
        // Posted before the fields below are read, which is fine because the task runs on a later
        // turn. It captures the id, not the object, which might be gone by then.
        framework().notify_center().fire_event(shipping_resources_event_complete, call_sync, id);
    });
    has_order = node.get_flag("has_order");
    order_time = node.get_integer("order_time");
    order_activated_time = node.get_integer("order_activated_time");
    order_complete = node.get_flag("order_complete");
    // Parsing may run again on a ship that already has slots, so the old ones go first.
    slots.clear();
    for (const state_node& child : node.get_childs_vector())
        if (child.get_name() == "slot")
            slots.push_back({static_cast<int>(child.get_integer("index", static_cast<std::int64_t>(slots.size()))),
                child.get_integer("resource_id"), child.get_integer("quantity"),
                static_cast<int>(child.get_integer("ok"))});
    const state_node* given = node.find("rewards");
    // A missing rewards node empties the rewards, which matches store, where empty rewards write
    // no node.
    rewards = given ? given->get_amounts() : item_amounts();
}

void cargo_ship_state::store(const game_object&, state_node& node) const
{
    node.set_attribute("has_order", has_order)
        .set_attribute("order_time", order_time)
        .set_attribute("order_activated_time", order_activated_time)
        .set_attribute("order_complete", order_complete);
    // The node may still hold slots from an earlier store; without the removal, each store would
    // add another set to them.
    node.remove_children("slot");
    for (const shipping_slot& slot : slots)
        node.append(state_node("slot"))
            .set_attribute("index", slot.index)
            .set_attribute("resource_id", slot.resource_id)
            .set_attribute("quantity", slot.quantity)
            .set_attribute("ok", slot.ok);
    node.remove_children("rewards");
    if (!rewards.empty())
        node.child("rewards").set_amounts(rewards);
}

// Clears every field that parse fills, so the ship is left as if no order had come.
void cargo_ship_state::reset_order()
{
    has_order = false;
    order_time = 0;
    order_activated_time = 0;
    order_complete = false;
    slots.clear();
    rewards.clear();
}

bool cargo_ship_state::awaits_activation(const game_object& ship) const
{
    // An activation time of 0 means that the order has not been activated; reset_order goes back
    // to that value.
    return ship.object_state == object_state_standby && has_order && order_activated_time == 0;
}

// Adds up the ok values: slots with 1, 0 and 1 give 2.
int cargo_ship_state::loaded_count() const
{
    int loaded = 0;
    for (const shipping_slot& slot : slots)
        loaded += slot.ok;
    return loaded;
}

bool cargo_ship_state::is_fully_loaded() const
{
    // The check for empty is needed because all_of is true for an empty list, and a ship without
    // slots would count as loaded.
    return !slots.empty() && std::ranges::all_of(slots, [](const shipping_slot& slot) { return slot.ok > 0; });
}

// The dialog opens only in standby and working; in any other state a tap on the ship does nothing.
vorn_action vorn_cargo_ship_base::get_default_action(vorn_action_params*)
{
    const vorn_object_state state = native().object_state;
    return state == object_state_standby || state == object_state_working ? action_show_custom_dialog : action_nop;
}

// For a ship that is working, abandoned or dirty, the tick leads straight back to standby and the
// base is not asked. Other states, and an object without the facet, are left to the base.
bool vorn_cargo_ship_base::local_proc_do_tick(local_state& state, delegate_obj_info& services)
{
    auto* ship = native().facet<cargo_ship_state>();
    const vorn_object_state current = native().object_state;
    if (!ship ||
        (current != object_state_working && current != object_state_abandoned && current != object_state_dirty))
        return vorn_building_base::local_proc_do_tick(state, services);

    // A loading period that runs out takes its order with it.
    if (current == object_state_working)
        ship->reset_order();
    native().object_state = object_state_standby;
    // Standby has no running process, so the old end time is cleared before the change is
    // announced.
    native().process_end = 0;
    field_changed(state, native());
    return true;
}

shipping_resource_info::shipping_resource_info(json_view source) : ships(source["ships"].texts())
{
    for (const auto& [resource, tags] : source["buildings_by_resource"].members())
        buildings_by_resource[std::string(resource)] = tags.texts();
}

std::vector<std::string> shipping_resource_info::get_buildings_by_resource(std::string_view type_name) const
{
    const auto found = buildings_by_resource.find(type_name);
    // A resource that the config does not list gives an empty list, so callers need no separate
    // check.
    return found == buildings_by_resource.end() ? std::vector<std::string>() : found->second;
}

shipping_resources_config::shipping_resources_config(json_view source)
{
    for (const auto& [kind, info] : source.members())
        kinds.emplace(std::string(kind), shipping_resource_info(info));
}

const shipping_resource_info* shipping_resources_config::get_shipping_resource_info(std::string_view kind) const
{
    const auto found = kinds.find(kind);
    // Null for a kind without an entry. The pointer leads into this config and is good only as
    // long as the config stays.
    return found == kinds.end() ? nullptr : &found->second;
}

const shipping_resources_config* get_shipping_resources_config()
{
    return framework().object_factory().config<shipping_resources_config>();
}

amount get_cost_buy_real_ex(const object_info& resource, amount units)
{
    // A count of zero or less costs nothing, so it cannot turn into a negative price; the product
    // goes through bounded_product rather than a plain multiplication.
    return units > 0 ? bounded_product(resource.cost_buy_real, units) : 0;
}

millis get_time_remainig_msec_wo_jitter(millis process_end)
{
    return game().time_left(process_end);
}

millis get_dirty_length(const object_info& ship)
{
    return ship.facet<ship_lengths>().dirty_length;
}

amount pick_cost(const object_info& resource)
{
    return resource.facet<pick_cost_info>().pick_cost;
}

void register_cargo_ships(engine& host)
{
    auto& classes = host.object_classes();
    classes.add_kind<vorn_cargo_ship_base>(cargo_ship_kind, "vorn_building_base");
    game_field& field = host.game().get_field();
    // The test goes by kind_of, so kinds derived from the cargo ship carry the facet too.
    field.add_facet<cargo_ship_state>(
        [&classes](const object_info& info) { return classes.is_kind_of(info.kind, cargo_ship_kind); });
    field.add_change_listener([&host](object_id id) {
        const game_object* object = host.game().get_field().get_object_by_id(id);
        // The object may already be gone from the field when its change is reported, and objects
        // without the facet are no ships; neither fires the event.
        if (object && object->facet<cargo_ship_state>())
            host.post(
                [&host, id] { host.notify_center().fire_event(shipping_resources_event_complete, call_sync, id); });
    });
    // The component lasts as long as the engine, so the handler below can hold it by reference.
    auto& hooks = host.add_component<shipping_hooks>();
    host.game_state().add_handler({.name = "shipping_resources",
        .order = parse_order::late,
        .parse_game_state = [&host, &hooks](const state_node&) {
            // The hook is optional and is looked at on each parse, so it can be set after this
            // registration. Posting it lets the state be read to the end first.
            if (hooks.update_shipping_resources)
                host.post(hooks.update_shipping_resources);
        }});
}

} // namespace city
