#pragma once

#include "engine/quests/quest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace city {

/// A day of the server's calendar.
struct competition_date {
    explicit competition_date(std::int64_t server_seconds);

    int year;
    int month; ///< From 1 to 12.
    int day;
};

/// "31.12.2023".
std::string to_text(const competition_date& date);

/// A classic competition, past or current, as it stands now.
class competition_history_item {
public:
    explicit competition_history_item(const vorn_quest& quest) : m_quest(&quest) {}

    const std::string& event_name() const { return m_quest->event; }
    bool calculated() const;
    competition_date start_begin_date() const { return competition_date(m_quest->end_date_time - m_quest->lifetime); }
    competition_date start_end_date() const { return competition_date(m_quest->end_date_time); }
    /// Below 0 after its end.
    std::int64_t get_time_remaining_sec() const;

    /// Opens the competition's top.
    void on_action() const;

private:
    const vorn_quest* m_quest;
};

/// The data and the way out of the archive window.
class competition_history_delegate {
public:
    /// The classic competitions in which the player stands, the earliest to end first.
    std::vector<competition_history_item> get_competition_history() const;
    /// True ends the window. The archive is the first of its windows, so there is nothing to go back to but the city.
    bool on_back_button_pressed() const { return true; }
};

} // namespace city
