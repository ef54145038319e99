#pragma once

#include "support/geometry.h"
#include "support/types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace city {

class delegate_obj_info;
class engine;

/// The mine's three strings of the game state; a string that the state lacks is absent.
struct santa_stash_state_strings {
    std::optional<std::string> santa_mine_seed;
    std::optional<std::string> mine_line;
    std::optional<std::string> santa_mine_data;
};

/// What the engine's mine window offers the mine model. Each function is called only when it is set.
struct santa_stash_ui_delegate {
    /// The reward text to show in that cell, or nothing.
    std::function<std::optional<std::string>(int column, std::int64_t line)> get_bonus_on_field;
    std::function<void()> on_santa_stash_parsed;
    std::function<void(std::string_view type_name, rectangle screen_rect)> play_tool_pick_anim;
};

/// The mine module that the engine hosts: it reads and writes the mine's part of the game state.
class santa_stash_scripting_object {
public:
    virtual ~santa_stash_scripting_object() = default;

    /// The host's services; the engine gives them when it hosts the module.
    virtual void set_delegate_obj_info(delegate_obj_info* services) = 0;
    virtual void set_ui_delegat(santa_stash_ui_delegate delegate) = 0;
    virtual void remove_ui_delegat() = 0;

    virtual void parse_santa_stash(const santa_stash_state_strings& data_strings) = 0;
    /// Each "" while it is not known.
    virtual std::string get_santa_mine_seed_state() const = 0;
    virtual std::string get_mine_line_state() const = 0;
    virtual std::string get_santa_mine_data_state() const = 0;
};

/// The game's component that hosts the mine module: it hands the module every full state and writes back what the
/// module gives when the state is saved.
class santa_stash_scripting {
public:
    santa_stash_scripting(engine& host, santa_stash_scripting_object& module);

    santa_stash_scripting_object& scripting_object;

private:
    std::unique_ptr<delegate_obj_info> m_services;
};

/// Null when the game has no mine.
santa_stash_scripting* get_santa_stash_scripting();

/// Hosts the mine module, and offers the recording mine window, which a port replaces by its own, as the opener
/// "santa_stash_recorder".
void register_engine_santa_stash(engine& host, santa_stash_scripting_object& module);

} // namespace city
