#pragma once

#include "engine/model/kept_record.h"
#include "engine/ui/window.h"
#include "support/types.h"

namespace city {

class engine;

/// The versions of the action and the time left of the running one, in seconds.
struct lottery_time_sv_info {
    int server_version = 0;
    int current_version = 0;
    std::int64_t finish_time_left = 0;
};

/// The scratch lottery ticket as the engine keeps it. The country node "lottery_ticket" holds it as JSON:
/// `server_version`, `current_version`, `finish_time_left`, `duration` and `use_time_left` in seconds, `bonus` and
/// `shift_time_sec`. A new server version can be started; the started one runs until its time is out.
class lottery_ticket_manager {
public:
    bool is_available_for_start() const;
    bool is_available() const;
    lottery_time_sv_info get_time_sv_info() const;

    /// Started by the player for the server's version: the start command's change.
    bool already_started() const { return m_run->already_started; }
    /// The next ticket window shows the scratch, once.
    bool show_scratch() const { return m_run->show_scratch; }
    /// The ticket window has shown the scratch: a change from outside a command.
    void scratch_shown();
    bool action_dlg_shown = false;
    /// Milliseconds; updated with the clock.
    std::int64_t remaining_time() const;
    double bonus = 0;
    std::int64_t duration = 0;
    std::int64_t use_time_left = 0;
    /// The game's shift of the action's end, in seconds.
    std::int64_t shift_time_sec = 0;

    /// Starts the server's version, its time counting from the command's processing time, in milliseconds.
    void start(millis at);
    void parse(std::string_view text);
    std::string store() const;

private:
    /// What the start command changes.
    struct run {
        int current_version = 0;
        std::int64_t finish_time_left = 0;
        millis time_set_at = 0; ///< Server time at which `finish_time_left` was given.
        bool already_started = false;
        bool show_scratch = false;

        bool operator==(const run&) const = default;
    };

    bool m_is_present = false;
    int m_server_version = 0;
    kept_record<run> m_run{"the lottery ticket"};
};

/// Null in a game without the lottery.
lottery_ticket_manager* find_lottery_ticket_manager();

struct lottery_ticket_dlg_params {
    bool show_scratch = false;
};

/// The ticket window, not shown yet.
window create_lottery_ticket_dlg(bool show_scratch);

/// The manager with its state handler, and the scratch widget.
void register_lottery_ticket(engine& host);

} // namespace city
