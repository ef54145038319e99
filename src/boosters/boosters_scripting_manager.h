#pragma once

#include "engine/commands/timed_wait.h"
#include "engine/model/kept_record.h"

#include "engine/boosters/running_boosters.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class delegate_obj_info;
class engine;
class game_object;
class local_state;
class state_node;
struct booster_config;
struct booster_item;
} // namespace city

namespace city::boosters {

/// The level of an activation that is paid with an item of the storage.
constexpr std::int64_t no_level = -1;
struct active_booster {
    /// Counted from the last state update; shown and saved at `run_out` once it has run out, until its expiry tick.
    timed_wait process_end;
    std::optional<double> modify_time_ratio; ///< Only a time booster has an acceleration.
};

struct event_duration_result {
    millis event_duration = 0; ///< From the command's processing time to the event's end.
    bool is_exception = true;  ///< The question itself was wrong.
    bool result = false;       ///< `event_duration` is known.
};

/// The player's running boosters, one for each booster type. Reached through `boosters_utils::get_boosters_manager`.
class boosters_manager final : public running_boosters {
public:
    /// Joins the engine's state handlers and timed handlers, and answers its questions about running boosters.
    void on_init_script(engine& host);

    // The state's node "boosters".

    /// A server's response only adds the types that are not running yet.
    void parse_game_state(const state_node& state, bool response);
    void reset_data() { active_boosters.clear(); }
    /// Its end stays where it was: one that has run out knows how long ago, until its expiry runs.
    static void age_booster(active_booster& booster, millis passed) { booster.process_end.age(passed); }
    /// Empty while no booster runs.
    std::string get_boosters_json() const;

    /// Held at `run_out` once it has run out.
    millis get_boosters_process_end(std::string_view type) const override;
    millis get_boosters_time_left(std::string_view type) const override;
    double get_boosters_end_time(std::string_view type) const override;
    double get_boosters_acceleration(std::string_view type) const override;

    // What the screens show.

    amount get_boosters_numbers_in_barn(std::string_view type) const;
    std::string get_boosters_icon(std::string_view type) const;
    std::vector<std::string> get_boosters_active_types_on_location() const;
    /// 0 in another player's city.
    int get_boosters_active_count_on_location() const;
    /// The picture of the type's strongest item that does not exceed the acceleration, else of its first.
    std::string get_booster_icon_by_acceleration_for_type(std::string_view type, double acceleration) const;
    /// The icon of the item's level with that acceleration, else of its first.
    std::string get_booster_icon_by_acceleration_for_typename(std::string_view item, double acceleration) const;
    /// Seconds of production left; may be below 0. A boosted factory's drain `booster_ratio` times faster.
    double get_object_remaning_time(const game_object& factory) const;
    double get_booster_max_time_ratio_by_type(std::string_view type) const;
    double get_booster_max_time_ratio_by_typename(std::string_view item) const;

    // Activation.

    bool can_activate_booster(std::string_view type) const;
    /// Part of the item's acceleration would be lost to the type's cap.
    bool is_activate_booster_overflow(std::string_view type, std::string_view item) const;
    /// Starts the item's booster, or raises the running one without extending it. `level` is a position in the item's
    /// levels, or `no_level`. Undone if the command fails, here or at the server.
    bool activate_booster(local_state& state, delegate_obj_info& services, std::string_view item, std::int64_t level);
    event_duration_result calc_event_duration(
        const local_state& state, delegate_obj_info& services, std::string_view event_name) const;

    // `factory_ids` are joined by ",".

    void send_booster_activate(
        std::string_view item, std::string_view factory_ids, callback on_complete = {}, callback on_error = {}) const;
    void send_booster_level_activate(std::string_view item, int level, std::string_view factory_ids,
        callback on_complete = {}, callback on_error = {}) const;
    void send_booster_expire(std::string_view type, std::string_view factory_ids) const;

    void show_boosters_dialog(std::string_view type) const;
    void show_level_boosters_dialog(std::string_view item) const;

    // Expiry.

    millis get_nearest_process_end() const;
    /// Each booster's end as `get_nearest_process_end` tells the nearest: the expiry ends all that have come at once.
    std::vector<millis> get_process_ends() const;
    void process_end_update(millis delta);
    /// Drops the type's booster once it has run out as of the command's processing time; false while it runs.
    /// Undone if the command fails.
    bool expire_booster(std::string_view type, local_state& state);
    void run_tick_command(millis time_to_process_tick);

private:
    const active_booster* find_booster(std::string_view type, std::string_view asked_by) const;

    // The steps of an activation. A refusal is a raised error.
    active_booster activated_record(local_state& state, delegate_obj_info& services, std::string_view item_name,
        const booster_item& item, std::int64_t level) const;
    millis active_time(const local_state& state, delegate_obj_info& services, const booster_item& item) const;
    double acceleration_increment(const booster_item& item, std::int64_t level) const;

    /// Their ends count from the last update: one that a take-back puts back has aged as it would have here.
    kept_map<std::string, active_booster> active_boosters{"the active boosters", aged{&age_booster}};
};

} // namespace city::boosters
