#pragma once

#include "engine/commands/command_processor.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class engine;
class local_state;

/// The clouds module of the lost island as the game's component hosts it.
class lost_island_clouds_scripting_object {
public:
    virtual ~lost_island_clouds_scripting_object() = default;

    /// Once, after the component has taken the module: it registers its timed handler.
    virtual void on_init_script() = 0;
    /// The clouds state as the game state holds it; "" when the state has none. `counted` is how long ago the moment
    /// was as of which the text sets its countdown anew: 0 for a state that comes whole; for one that a command's local
    /// processing wrote as of its processing time, the time by which that lies behind the last update when the
    /// command runs again. Empty where the command left the countdown as the module holds it.
    virtual void set_clouds(std::string_view text, std::optional<millis> counted) = 0;
    /// "" while it holds no state.
    virtual std::string get_clouds() const = 0;
    virtual bool get_clouds_fp() const = 0;
    /// Whether the countdown to the next cloud has run out as the module counts it, so that the next cloud is due.
    /// The module keeps its record, the countdown with it, as a record of the journal aged from the update it was
    /// kept at: a command that fails puts it back as it would have run on meanwhile.
    virtual bool has_countdown_run_out() const = 0;
};

/// What the local processing of the clouds commands reads: the clouds text as the module holds it, its countdown aged
/// to now, and the times that the click periods count from. All in seconds.
struct clouds_local_state {
    std::string clouds;
    /// Whether its countdown has run out: its text alone can't tell one at rest from one at its last second.
    bool has_countdown_run_out = false;
    std::int64_t server_time = 0;
    /// From the server time to the next midnight of the server's day.
    std::int64_t next_midnight = 0;
};

/// The game's component `lost_island_clouds_scripting`. It hands the clouds text of the game state to the module on
/// every full state and on answers that carry it, writes the module's back when the state is saved, and hands on the
/// text that a command's local processing stores. The module's record is the one truth, so that a command sees the
/// countdown as the module has aged it.
class lost_island_clouds_scripting {
public:
    lost_island_clouds_scripting(engine& host, lost_island_clouds_scripting_object& module);

    lost_island_clouds_scripting_object& scripting_object;

    /// As of the command's processing time, in seconds.
    clouds_local_state get_local_state(std::int64_t now) const;
    /// The text that a command's local processing stores. One that sets its countdown anew does so as of the
    /// command's processing time; one that does not leaves the countdown running as it stands.
    void store_clouds(local_state& state, const std::string& text, bool sets_countdown);

    /// The engine's timed handlers of things that are not field objects (`city_non_objects_checks`).
    void register_script_handler(std::string_view name, timed_handler handler);

private:
    void hand(const std::string& text, std::optional<millis> counted = 0);
};

/// Null when the game hosts no clouds module.
lost_island_clouds_scripting* get_lost_island_clouds_scripting();

void register_engine_lost_island_clouds(engine& host, lost_island_clouds_scripting_object& module);

} // namespace city
