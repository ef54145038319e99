/*
 * Carries the clouds text between the game state and the hosted module and keeps no copy of its
 * own. Full states, responses, resets and stored command results go into the module through
 * hand(); saving and get_local_state() read the text back from it. The component is added before
 * the module's init runs, so that the init can already find it.
 */
#include "engine/lost_island/lost_island_clouds_scripting.h"

#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"

namespace city {
namespace {

constexpr std::string_view clouds_key = "clouds";
constexpr std::int64_t seconds_per_day = 24 * 60 * 60;

/// The clouds text of a state or an answer; null when it holds none.
const std::string* clouds_of(const state_node& state)
{
    const state_node* country = state.get_country_node();
    return country ? country->find_attribute(clouds_key) : nullptr;
}

} // namespace

lost_island_clouds_scripting::lost_island_clouds_scripting(engine& host, lost_island_clouds_scripting_object& module)
    : scripting_object(module)
{
    host.game_state().add_handler({
        .name = std::string(clouds_key),
        .reset_data = [this] { hand(""); },
        .parse_game_state =
            [this](const state_node& state) {
                // A state without the text leaves the module's record as it is; clearing it is
                // left to reset_data.
                if (const std::string* text = clouds_of(state))
                    hand(*text);
            },
        .parse_server_response =
            [this](const state_node& response) {
                if (const std::string* text = clouds_of(response))
                    hand(*text);
            },
        .save =
            [this](state_node& country) {
                // An empty text is saved as a missing attribute, so that clouds_of() finds null in
                // that state and not an empty text.
                const std::string text = scripting_object.get_clouds();
                if (text.empty())
                    country.remove_attribute(clouds_key);
                else
                    country.set_attribute(clouds_key, text);
            },
    });
}

clouds_local_state lost_island_clouds_scripting::get_local_state(std::int64_t now) const
{
    // The remainder of a negative time is negative in C++, so a day is added and the remainder
    // taken again: -1 becomes 86399. For 90000 this gives 3600 and a next midnight 82800 seconds
    // off; exactly at midnight the distance is a full 86400, not 0.
    const std::int64_t into_day = ((now % seconds_per_day) + seconds_per_day) % seconds_per_day;
    return {.clouds = scripting_object.get_clouds(),
        .has_countdown_run_out = scripting_object.has_countdown_run_out(),
        .server_time = now,
        .next_midnight = seconds_per_day - into_day};
}

void lost_island_clouds_scripting::store_clouds(local_state& state, const std::string& text, bool sets_countdown)
{
    // A countdown that the command wrote is as of its processing time.
    hand(text, sets_countdown ? std::optional(state.time_since_processing()) : std::nullopt);
}

void lost_island_clouds_scripting::hand(const std::string& text, std::optional<millis> counted)
{
    scripting_object.set_clouds(text, counted);
}

void lost_island_clouds_scripting::register_script_handler(std::string_view name, timed_handler handler)
{
    framework().cmd_processor().add_lua_handler(name, std::move(handler));
}

lost_island_clouds_scripting* get_lost_island_clouds_scripting()
{
    return framework().find_component<lost_island_clouds_scripting>();
}

void register_engine_lost_island_clouds(engine& host, lost_island_clouds_scripting_object& module)
{
    host.add_component<lost_island_clouds_scripting>(host, module);
    module.on_init_script();
}

} // namespace city
