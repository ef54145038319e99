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
#include "support/containers.h"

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

/// Building a window is no part of the command that earned the points: once it holds, the next turn builds and
/// queues it, for a better place than the command found. The window reads the player's row from the competition's
/// record when it is shown. A command that runs again after another's refusal has had its window.
void celebrate_place_gain(const competition_slot& slot, const vorn_quest& quest, const competition_owner& before)
{
    game().journal().on_commit([slot, before, rooms = quest.accessible_rooms] {
        const competition_owner& owner = slot->owner;
        if (owner.rating_id >= before.rating_id)
            return;
        framework().post([name = slot->competition_type + std::string(rating_up_dlg_suffix), old_rating = before.rating,
                             competition_id = owner.id, is_on_podium = owner.rating_id <= last_podium_place, rooms] {
            const window dialog = create_dialog(name, rating_up_dlg_params{old_rating});
            if (!dialog)
                return;
            if (is_on_podium)
                framework().notify_center().fire_event(competition_top_place_achived, call_async, competition_id);
            competition_utils::queue_competition_reward(dialog, rooms);
        });
    });
}

void count(const competition_slot& slot, const vorn_quest& competition_quest, amount points)
{
    if (has_reached_points_limit(slot->owner, competition_quest)) {
        conlog("[competition_scripting_manager] competition {} has reached its points limit", slot->owner.id);
        return;
    }
    competition_data& record = slot.write();
    competition_owner& owner = record.owner;
    const int old_rating_id = owner.rating_id;
    owner.group_rating = bounded_sum(owner.group_rating, points);
    raise_rating(record, points);
    copy_points_to_entries(record);

    if (owner.rating_id >= old_rating_id)
        return;
    record.row_at(owner.rating_id)->rank_diffs.g_place = owner.rating_id - old_rating_id;
    record.mark_passed_rows(old_rating_id);
}

} // namespace

void local_points::add(const competition_slot& slot, const vorn_quest& competition_quest, amount points)
{
    const change_journal& journal = game().journal();
    const std::int64_t transaction = journal.is_open() ? journal.outer_stamp() : -1;
    std::erase_if(m_counted, [&](const counted& each) { return each.transaction != transaction; });
    if (counted* earlier =
            transaction < 0 ? nullptr : find_first(m_counted, [&](const counted& each) { return each.slot == slot; })) {
        // Counted again, as one sum, from where this command's rules found the record: nothing else has run since.
        earlier->points = bounded_sum(earlier->points, points);
        slot.write() = earlier->before;
        count(slot, competition_quest, earlier->points);
        return;
    }
    if (transaction >= 0)
        m_counted.push_back({transaction, slot, *slot, points});
    const competition_owner before = slot->owner;
    count(slot, competition_quest, points);
    celebrate_place_gain(slot, competition_quest, before);
}

void add_local_military_points(competition_data& record, amount military_points)
{
    if (top_list_row* own = record.find_own_row())
        own->military_points = bounded_sum(own->military_points.value_or(0), military_points);
    raise_rating(record, military_points);
}

} // namespace city::competitions
