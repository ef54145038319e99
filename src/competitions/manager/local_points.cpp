#include "competitions/manager/local_points.h"

#include "competitions/competition_dlg_params.h"
#include "competitions/competition_scripting_manager.h"
#include "competitions/competition_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialog.h"

namespace city::competitions {
namespace {

constexpr int last_podium_place = 3;

/// The addition that reaches the limit still counts in full.
bool has_reached_points_limit(const competition_owner& owner, const vorn_quest& quest)
{
    const vorn_quest_event* event = quests_processor().get_event_by_name(quest.event);
    return event && event->max_group_score_points > 0 && owner.rating >= event->max_group_score_points;
}

void raise_rating(competition_data& record, amount points)
{
    record.owner.rating = bounded_sum(record.owner.rating, points);
    if (top_list_row* own = record.find_own_row()) {
        own->rating = bounded_sum(own->rating, points);
        record.place_own_row(*own);
    }
}

/// The entries are what a clan competition is saved from.
void copy_points_to_entries(competition_data& record)
{
    for (competition_entry& entry : record.owner_array)
        if (entry.id == record.owner.id) {
            entry.rating = record.owner.rating;
            entry.group_rating = record.owner.group_rating;
        }
}

/// Building a window is no part of the command that earned the points: the next turn builds and queues it. The
/// window reads the player's row from the competition's record when it is shown. A command that runs again after
/// another's refusal has had its window.
void celebrate_place_gain(const competition_data& record, const vorn_quest& quest, amount old_rating)
{
    if (game().journal().is_running_again())
        return;
    framework().post([name = record.competition_type + std::string(rating_up_dlg_suffix), old_rating,
                         competition_id = record.owner.id, is_on_podium = record.owner.rating_id <= last_podium_place,
                         rooms = quest.accessible_rooms] {
        const window dialog = create_dialog(name, rating_up_dlg_params{old_rating});
        if (!dialog)
            return;
        if (is_on_podium)
            framework().notify_center().fire_event(competition_top_place_achived, call_async, competition_id);
        competition_utils::queue_competition_reward(dialog, rooms);
    });
}

} // namespace

callback count_local_points(const competition_slot& record, const std::function<void()>& count)
{
    struct standing {
        competition_owner owner;
        std::vector<competition_entry> owner_array;
        std::optional<competition_top_reply> top;
    };
    standing before{record->owner, record->owner_array, record->top};
    count();
    return [held = std::weak_ptr(record), before = std::move(before), after = record->owner.rating]() mutable {
        const competition_slot still = held.lock();
        if (!still || still->owner.rating != after)
            return;
        still->owner = std::move(before.owner);
        still->owner_array = std::move(before.owner_array);
        still->top = std::move(before.top);
        still->index_entries();
    };
}

void add_local_points(competition_data& record, const vorn_quest& competition_quest, amount points)
{
    competition_owner& owner = record.owner;
    if (has_reached_points_limit(owner, competition_quest)) {
        conlog("[competition_scripting_manager] competition {} has reached its points limit", owner.id);
        return;
    }
    const int old_rating_id = owner.rating_id;
    const amount old_rating = owner.rating;
    owner.group_rating = bounded_sum(owner.group_rating, points);
    raise_rating(record, points);
    copy_points_to_entries(record);

    if (owner.rating_id >= old_rating_id)
        return;
    record.row_at(owner.rating_id)->rank_diffs.g_place = owner.rating_id - old_rating_id;
    record.mark_passed_rows(old_rating_id);
    celebrate_place_gain(record, competition_quest, old_rating);
}

void add_local_military_points(competition_data& record, amount military_points)
{
    if (top_list_row* own = record.find_own_row())
        own->military_points = bounded_sum(own->military_points.value_or(0), military_points);
    raise_rating(record, military_points);
}

} // namespace city::competitions
