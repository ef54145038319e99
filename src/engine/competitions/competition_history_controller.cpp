/*
 * Builds the list behind the archive window. The delegate walks the competition registry and wraps
 * the quest of each classic competition in an item. An item holds just the quest pointer and asks
 * the registry and the server clock anew at each call, so the quest must outlive it.
 */
#include "engine/competitions/competition_history_controller.h"

#include "engine/competitions/city_competition_windows.h"
#include "engine/competitions/competition_registry.h"
#include "engine/model/game.h"

#include <chrono>

namespace city {

competition_date::competition_date(std::int64_t server_seconds)
{
    using namespace std::chrono;
    // Flooring rounds towards the past and the day is in UTC: second 86399 is still 1 January
    // 1970, and second -1 is 31 December 1969.
    const year_month_day date(floor<days>(sys_seconds(seconds(server_seconds))));
    year = static_cast<int>(date.year());
    month = static_cast<int>(static_cast<unsigned>(date.month()));
    day = static_cast<int>(static_cast<unsigned>(date.day()));
}

std::string to_text(const competition_date& date)
{
    return fmt::format("{:02}.{:02}.{}", date.day, date.month, date.year);
}

bool competition_history_item::calculated() const
{
    // Also false once the registry no longer has the competition.
    const competition_info* competition = competition_manager().get_competition(m_quest->id);
    return competition && competition->calculated;
}

std::int64_t competition_history_item::get_time_remaining_sec() const
{
    return m_quest->end_date_time - game().get_server_time_sec();
}

void competition_history_item::on_action() const
{
    show_city_competition_top(*m_quest);
}

std::vector<competition_history_item> competition_history_delegate::get_competition_history() const
{
    std::vector<competition_history_item> history;
    for (const auto& [id, competition] : competition_manager().all())
        if (const vorn_quest* quest = competition.quest_event_base;
            quest && quest->facet<city_competition_info>().is_classic)
            history.emplace_back(*quest);
    // Ended competitions have negative times and so come first: -50, 20, 300. The stable sort
    // keeps the registry's order among equal times.
    std::ranges::stable_sort(history, {}, &competition_history_item::get_time_remaining_sec);
    return history;
}

} // namespace city
