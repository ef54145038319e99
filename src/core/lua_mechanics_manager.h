#pragma once

#include "engine/model/state_node.h"
#include "engine/module.h"
#include "engine/ui/widget.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {

class engine;

/// The manager of a mechanics that the engine does not know by itself. It overrides what it offers.
class mechanics_manager {
public:
    virtual ~mechanics_manager() = default;

    virtual void parse_game_state(const state_node& /*state*/) {}
    virtual void parse_server_response(const state_node& /*state*/) {}
    virtual void reset_data() {}
    virtual void on_timer(millis /*tick*/) {}

    virtual bool is_mechanics_available() const { return false; }
    virtual bool is_mechanics_ui_visible() const { return false; }
    virtual bool fill_button(const widget& /*button*/) { return false; }
    virtual void set_button_active(bool /*is_active*/) {}

    // What is saved in the game state: the first by the chest bank, the others by the craft hub.
    virtual std::optional<std::string> get_chests_json() const { return std::nullopt; }
    virtual std::optional<std::string> get_orders_json() const { return std::nullopt; }
    virtual std::optional<std::string> get_airplane_orders_json() const { return std::nullopt; }
};

constexpr std::string_view chest_bank_mechanics = "chest_bank";
constexpr std::string_view craft_mechanics = "craft";

/// The mechanics registry: the one module that the engine talks to on the managers' behalf.
class lua_mechanics_manager : public listener {
public:
    /// While the features register. The manager is a component, or otherwise lasts as long as the engine.
    void add_manager(std::string_view name, mechanics_manager& manager);
    /// Null for any other name.
    mechanics_manager* get_manager(std::string_view name) const;

    void parse_game_state(const state_node& state) const;
    void parse_server_response(const state_node& state) const;
    void reset_data() const;
    void on_timer(millis tick) override;
    /// The name of a child of the country node, to its JSON text.
    name_map<std::string> get_lua_mechanics_jsons_map() const;

    bool is_mechanics_available(std::string_view name) const;
    bool is_mechanics_ui_visible(std::string_view name) const;
    bool fill_button(std::string_view name, const widget& button) const;
    void set_button_active(std::string_view name, bool is_active) const;

private:
    template <class Hook>
    void broadcast(Hook hook) const;

    name_map<mechanics_manager*> m_managers;
};

lua_mechanics_manager& get_lua_mechanics_manager();

/// Adds the registry to the engine, and hands it the game state, the timer and the HUD's mechanics buttons.
void register_lua_mechanics_manager(engine& host);

} // namespace city
