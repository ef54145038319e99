/*
 * Keeps a table of mechanics managers by name and stands between them and the engine. Registration
 * ties the registry to the game state and the HUD: resets, parsed states and timer ticks are
 * passed to each manager in the table, while a button's questions go to the one it names. Saving
 * runs the other way, gathering the managers' JSON texts for a fixed list of nodes. A name without
 * a manager is an ordinary case that yields false, null or no action.
 */
#include "core/lua_mechanics_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game_state.h"
#include "engine/ui/hud.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr auto registry_name = "lua_mechanics_manager";

// Ties a node of the saved state to the manager that supplies its text and to the getter that
// produces it.
struct saved_node {
    std::string_view name;
    std::string_view mechanics;
    std::optional<std::string> (mechanics_manager::*get_json)() const;
};

// Nodes may share a manager, as the two order lists do, but each needs its own node name.
constexpr saved_node saved_nodes[] = {
    {"neighborhood_chests", chest_bank_mechanics, &mechanics_manager::get_chests_json},
    {"craft_orders_board", craft_mechanics, &mechanics_manager::get_orders_json},
    {"airplanes_orders", craft_mechanics, &mechanics_manager::get_airplane_orders_json},
};

void save_mechanics(state_node& country)
{
    // The map is a temporary made for this loop, so its texts can be moved out. Nodes whose names
    // are missing from it are not touched.
    for (auto& [name, json] : get_lua_mechanics_manager().get_lua_mechanics_jsons_map())
        country.child(name).set_text(std::move(json));
}

std::vector<std::string> saved_node_names()
{
    std::vector<std::string> names;
    for (const saved_node& node : saved_nodes)
        names.emplace_back(node.name);
    return names;
}

// The lambdas look the manager up at each call, so it may be added or replaced after the button
// exists. They hold the registry by reference and the name as a view, so both must outlive the
// button; the tag is copied.
hud_button mechanics_button(const lua_mechanics_manager& registry, std::string_view name, std::string_view tag)
{
    return {
        .tag = std::string(tag),
        .is_shown =
            [&registry, name] {
                return registry.is_mechanics_available(name) && registry.is_mechanics_ui_visible(name);
            },
        .fill = [&registry, name](const widget& button) { registry.fill_button(name, button); },
        .set_active = [&registry, name](bool is_active) { registry.set_button_active(name, is_active); },
    };
}

} // namespace

void lua_mechanics_manager::add_manager(std::string_view name, mechanics_manager& manager)
{
    // Only the pointer is kept, so the manager must stay alive for as long as the registry can
    // reach it. A second manager under the same name replaces the first.
    m_managers[std::string(name)] = &manager;
}

mechanics_manager* lua_mechanics_manager::get_manager(std::string_view name) const
{
    const auto* found = find_in(m_managers, name);
    return found ? *found : nullptr;
}

/// The managers are independent: one that fails does not keep the call from the others.
template <class Hook>
void lua_mechanics_manager::broadcast(Hook hook) const
{
    // The table's constness stops at its pointers, which lets const methods such as `reset_data`
    // change the managers.
    for (const auto& entry : m_managers)
        run_hook(entry.first, [&] { hook(*entry.second); });
}

void lua_mechanics_manager::parse_game_state(const state_node& state) const
{
    broadcast([&](mechanics_manager& manager) { manager.parse_game_state(state); });
}

void lua_mechanics_manager::parse_server_response(const state_node& state) const
{
    broadcast([&](mechanics_manager& manager) { manager.parse_server_response(state); });
}

void lua_mechanics_manager::reset_data() const
{
    broadcast([](mechanics_manager& manager) { manager.reset_data(); });
}

void lua_mechanics_manager::on_timer(millis tick)
{
    broadcast([tick](mechanics_manager& manager) { manager.on_timer(tick); });
}

name_map<std::string> lua_mechanics_manager::get_lua_mechanics_jsons_map() const
{
    name_map<std::string> jsons;
    // A node is left out when its manager is not registered or returns no text. With only the
    // craft manager present and both its order lists available, the map has two entries and no
    // "neighborhood_chests".
    for (const saved_node& node : saved_nodes)
        if (const mechanics_manager* manager = get_manager(node.mechanics))
            if (auto json = std::invoke(node.get_json, manager))
                jsons.emplace(node.name, std::move(*json));
    return jsons;
}

bool lua_mechanics_manager::is_mechanics_available(std::string_view name) const
{
    const mechanics_manager* manager = get_manager(name);
    return manager && manager->is_mechanics_available();
}

bool lua_mechanics_manager::is_mechanics_ui_visible(std::string_view name) const
{
    const mechanics_manager* manager = get_manager(name);
    return manager && manager->is_mechanics_ui_visible();
}

bool lua_mechanics_manager::fill_button(std::string_view name, const widget& button) const
{
    mechanics_manager* manager = get_manager(name);
    return manager && manager->fill_button(button);
}

void lua_mechanics_manager::set_button_active(std::string_view name, bool is_active) const
{
    if (mechanics_manager* manager = get_manager(name))
        manager->set_button_active(is_active);
}

lua_mechanics_manager& get_lua_mechanics_manager()
{
    return framework().component<lua_mechanics_manager>();
}

void register_lua_mechanics_manager(engine& host)
{
    // The component comes first because the handler and the button below keep references to it; it
    // must stay in place for as long as the engine may call them.
    auto& registry = host.add_component<lua_mechanics_manager>();
    host.modules().start(registry, registry_name);
    host.game_state().add_handler({
        .name = registry_name,
        .reset_data = [&registry] { registry.reset_data(); },
        .parse_game_state = [&registry](const state_node& state) { registry.parse_game_state(state); },
        .parse_server_response = [&registry](const state_node& state) { registry.parse_server_response(state); },
        .save = save_mechanics,
        .own_nodes = saved_node_names(),
    });
    host.hud().add_button(mechanics_button(registry, craft_mechanics, hud_tags::craft_warehouse));
}

} // namespace city
