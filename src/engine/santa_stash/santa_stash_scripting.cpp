/*
 * Ties the mine module to the game state and to a recording window. The component registers a
 * handler with two halves: parsing copies three country attributes into optional strings and hands
 * them to the module, and saving asks the module for its strings and writes them under the same
 * keys. A missing attribute travels in as an absent optional, while an unknown part travels out as
 * an empty string, which removes the attribute. Registration also adds the entrance action, which
 * opens the window by the opener name given here.
 */
#include "engine/santa_stash/santa_stash_scripting.h"
#include "engine/santa_stash/santa_stash_tools.h"

#include "engine/commands/command.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game_state.h"
#include "engine/ui/dialogs.h"

namespace city {
namespace {

constexpr std::string_view seed_key = "santa_mine_seed";
constexpr std::string_view line_key = "mine_line";
constexpr std::string_view data_key = "santa_mine_data";

// An attribute that is present but empty comes back as an empty string, distinct from an absent
// one.
std::optional<std::string> read_string(const state_node& country, std::string_view key)
{
    const std::string* value = country.find_attribute(key);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

void write_string(state_node& country, std::string_view key, const std::string& value)
{
    // An unknown part is left out, so that reading the state back leaves it unknown.
    if (value.empty())
        country.remove_attribute(key);
    else
        country.set_attribute(key, value);
}

/// The recording mine window as the model's UI delegate, in place of a port's own: it draws nothing and tells of
/// each call.
/// `bonus` is what it shows in every cell; without it the model chooses.
santa_stash_ui_delegate recording_delegate(std::optional<std::string> bonus)
{
    // `bonus` is captured by value because the delegate outlives this call.
    return {
        .get_bonus_on_field =
            [bonus](int column, std::int64_t line) {
                trace("santa_stash bonus_on_field column={} line={}", column, line);
                return bonus;
            },
        .on_santa_stash_parsed = [] { trace("santa_stash parsed"); },
        .play_tool_pick_anim =
            [](std::string_view type_name, rectangle screen_rect) {
                trace("santa_stash tool_pick_anim {} rect={},{},{},{}", type_name, screen_rect.x, screen_rect.y,
                    screen_rect.width, screen_rect.height);
            },
    };
}

} // namespace

// The handler's lambdas capture `this`, so the component must stay at its address while the game
// state can call them. The module is held by reference and gets a plain pointer to the services,
// which the component owns.
santa_stash_scripting::santa_stash_scripting(engine& host, santa_stash_scripting_object& module)
    : scripting_object(module), m_services(std::make_unique<delegate_obj_info>())
{
    scripting_object.set_delegate_obj_info(m_services.get());
    host.game_state().add_handler({
        .name = "santa_stash",
        .parse_game_state =
            [this](const state_node& state) {
                const state_node* country = state.get_country_node();
                santa_stash_state_strings strings;
                // Without a country node all three strings stay absent, and the module is still
                // told to parse.
                if (country)
                    strings = {read_string(*country, seed_key), read_string(*country, line_key),
                        read_string(*country, data_key)};
                scripting_object.parse_santa_stash(strings);
            },
        .save =
            [this](state_node& country) {
                write_string(country, seed_key, scripting_object.get_santa_mine_seed_state());
                write_string(country, line_key, scripting_object.get_mine_line_state());
                write_string(country, data_key, scripting_object.get_santa_mine_data_state());
            },
    });
}

santa_stash_scripting* get_santa_stash_scripting()
{
    return framework().find_component<santa_stash_scripting>();
}

void register_engine_santa_stash(engine& host, santa_stash_scripting_object& module)
{
    host.add_component<santa_stash_scripting>(host, module);
    register_santa_stash_entrance_action(host);
    host.dialogs().add_opener(
        "santa_stash_recorder", {text_key("bonus", "NAME")}, [&module](const command_params& arguments) {
            // The entrance action passes no arguments, so `bonus` is null there and the choice of
            // rewards stays with the model.
            const std::string* bonus = arguments.find("bonus");
            module.set_ui_delegat(recording_delegate(bonus ? std::optional<std::string>(*bonus) : std::nullopt));
            trace("opened santa_stash_recorder");
        });
}

} // namespace city
