/*
 * Finds competition quests that are ready but not completed, completes them in the player's stead
 * and queues one window that shows them. Both entry points collect quests through the waiting_*
 * helpers and end in take_rewards, which refuses to work on a friend's field. take_lost_rewards
 * first drops the quests whose competition still runs or belongs to another room, while
 * take_all_clan_rewards hands its list over unfiltered.
 */
#include "competitions/manager/lost_rewards.h"

#include "competitions/competition_dlg_params.h"
#include "competitions/competition_scripting_manager.h"
#include "competitions/competition_utils.h"
#include "engine/competitions/competition_config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialog.h"
#include "support/containers.h"

namespace city::competitions {
namespace {

using quest_list = std::vector<const vorn_quest*>;

constexpr event_name quests_ready_completed{"quests_provider_id", "quests_ready_completed"};

constexpr std::array progress_achievements = {
    "competition_new_year2020_progress_progress", "competition_mines_king_solomon_progress_progress"};

// Accepts null, so that it can serve as the filter for lists and lookups that may hold no quest.
bool is_waiting(const vorn_quest* quest)
{
    return quest && quest->quest_ready && !quest->completed;
}

quest_list waiting_clan_quests()
{
    quest_list quests;
    if (const competition_config* config = get_group_competition_config())
        for (const competition_league_item& league : config->competition_league_item_list)
            for (const vorn_quest_id id : league.progress)
                // Leagues may share a quest, which pays once.
                if (const vorn_quest* quest = quests_processor().get_quest_by(id);
                    is_waiting(quest) && !contains(quests, quest))
                    quests.push_back(quest);
    return quests;
}

quest_list waiting_achievement_quests(std::string_view name)
{
    quest_list quests;
    if (const vorn_achievement* achievement = quests_processor().get_achivement(name))
        std::ranges::copy_if(achievement->quests_list, std::back_inserter(quests), is_waiting);
    return quests;
}

void complete(const vorn_quest& quest)
{
    // The event goes out from the success callback, and a refusal is logged. The two calls below
    // end the quest locally without looking at that outcome.
    schedule(
        quests_processor().create_quest_complete_command(quest),
        [] { framework().notify_center().fire_event(quests_ready_completed, call_async); },
        [id = quest.id] { errlog("[competition_scripting_manager] the lost reward of quest {} was not taken", id); });
    quests_processor().end_non_auto_complete_quest(quest.id);
    quests_processor().update();
}

void take_rewards(const quest_list& quests)
{
    // On a friend's field the commands are refused, and the window would show rewards that were not given.
    if (!game().is_own_field())
        return;
    // Each quest is tested again because complete() updates the quest processor, which may change
    // quests further down the list.
    for (const vorn_quest* quest : quests)
        if (is_waiting(quest))
            complete(*quest);

    // The first quest's event stands for the whole list and supplies the window's id and rooms. An
    // empty list ends here without a window.
    const vorn_quest_event* event =
        quests.empty() ? nullptr : quests_processor().get_event_by_name(quests.front()->event);
    if (!event || !event->quest_event_base)
        return;
    const event_quests_success_dlg_params params{.event_id = event->get_main_event_quest_id(), .quests = quests};
    if (const window dialog = create_dialog(event_quests_success_dlg_name, params))
        competition_utils::queue_competition_reward(dialog, event->quest_event_base->accessible_rooms);
}

} // namespace

void take_lost_rewards(const competition_scripting_manager& manager)
{
    // The time is passed as a pointer to a member function, since clan quests go by the remaining
    // time and achievements by the active time.
    const auto take_when_over = [&](quest_list quests, auto time_left) {
        std::erase_if(quests, [&](const vorn_quest* quest) {
            const vorn_quest_event* event = quests_processor().get_event_by_name(quest->event);
            if (!event)
                return true;
            // Time and room are asked of the event's main quest, not of the waiting quest itself.
            const vorn_quest_id main_quest = event->get_main_event_quest_id();
            return (manager.*time_left)(main_quest) > 0 || !manager.is_valid_room(main_quest);
        });
        take_rewards(quests);
    };
    take_when_over(waiting_clan_quests(), &competition_scripting_manager::get_competition_remaining_time);
    for (const std::string_view name : progress_achievements)
        take_when_over(waiting_achievement_quests(name), &competition_scripting_manager::get_competition_active_time);
}

void take_all_clan_rewards()
{
    take_rewards(waiting_clan_quests());
}

} // namespace city::competitions
