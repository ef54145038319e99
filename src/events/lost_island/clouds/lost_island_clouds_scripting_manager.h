#pragma once

#include "engine/lost_island/lost_island_clouds_scripting.h"
#include "engine/model/kept_record.h"
#include "support/json.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::lost_island {

/// The slot and the reward of the next cloud, both 0-based.
struct cloud_generate_item {
    std::int64_t cloud_index = 0;
    std::int64_t reward_index = 0;
};

/// The clouds clicker's manager: it holds the clouds state that the game hands it, counts down to the next cloud,
/// chooses its slot and reward, sends "cloud_generate" and puts the new cloud on a free clicker object.
class lost_island_clouds_scripting_manager final : public lost_island_clouds_scripting_object {
public:
    void on_init_script() override;
    void set_clouds(std::string_view text, std::optional<millis> counted) override;
    std::string get_clouds() const override;
    bool get_clouds_fp() const override;
    bool has_countdown_run_out() const override;

    /// The record itself, or null while there is none.
    const json_value* get_clouds_var() const { return m_record->clouds ? &*m_record->clouds : nullptr; }
    void set_clouds_var(std::optional<json_value> clouds);

    millis main_get_process_end() const;
    /// What the engine's handler counts with: as `main_get_process_end` tells it, but for a countdown that has run out
    /// and whose tick has not come yet, which tells how long ago its end was, so that the tick plays as of it, behind
    /// a refusal too. Once that tick has come, it rests as `main_get_process_end` shows it.
    millis process_end_to_play() const;
    void main_process_end_update(millis delta);
    /// The timers have been aged to now when the tick comes; the command is stamped with the tick's moment.
    void main_run_tick_command(millis time_to_process_tick);

    /// The captions of the room section of the state's version and room; nothing, with a log line, without one.
    std::optional<std::vector<std::string>> get_cloud_messages() const;
    json_view get_clouds_active_version_object(std::int64_t room_id) const;
    std::optional<cloud_generate_item> find_cloud_generate_item(std::int64_t room_id) const;
    /// False when no cloud is chosen. The countdown's end that the tick is for, if it has run out, rests should the
    /// command be refused.
    bool cloud_generate(std::optional<millis> time_to_process_tick, std::optional<millis> end = std::nullopt);
    void on_cloud_generate_complete(const std::string& version, std::int64_t index);

private:
    /// The clouds state with its countdown: the text alone can't tell a countdown at its last second from one at rest.
    struct clouds_record {
        std::optional<json_value> clouds;
        /// The `dt` that the record came with, and the time counted off it since, in whole milliseconds: the
        /// remainder is the same however the time came in, and a countdown at its last second is told from one that
        /// has run out.
        double countdown_from = 0;
        millis counted = 0;
        /// The server time of the end whose tick has come and left the countdown resting: it chose no cloud, or its
        /// cloud was refused. Kept with the countdown, so that a take-back brings it back as it stood with it.
        std::optional<millis> end_ticked;
    };

    /// The record's `dt`; 0 without one.
    double countdown() const;
    /// The countdown starts again from the record's `dt`, as of `counted` ago. Without it, the record leaves the
    /// countdown running where the one before it had come to.
    static void start_countdown(clouds_record& record, double before, std::optional<millis> counted);
    /// Counted off from where it came, so that time counted in pieces leaves it where time counted in one go does.
    static void count_off(clouds_record& record, millis passed);

    /// The server time at which the record's countdown ends, or ended; none while it rests or holds none.
    std::optional<millis> countdown_end() const;

    /// The end has come and the countdown rests at it. A take-back that brings back a countdown its tick has not
    /// reached, or whose cloud no longer fits as it runs again, or one that a command runs again sets anew, ends as of
    /// its own end.
    void rest_at(std::optional<millis> end);

    /// Its countdown counts from the last update: put back after later updates, it has run on by them meanwhile.
    kept_record<clouds_record> m_record{"the clouds", aged{&count_off}};
};

/// Null when the game hosts no clouds manager.
lost_island_clouds_scripting_manager* get_clouds_manager();

} // namespace city::lost_island
