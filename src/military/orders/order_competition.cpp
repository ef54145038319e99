/*
 * Applies an order's points to the player's slot in the military competition and finds out whether
 * a place was gained. check_rating_up compares against a standing that must be taken before the
 * points are added. Places count from 1, and a smaller number is better.
 */
#include "military/orders/order_competition.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/competition_utils.h"
#include "engine/commands/local_state.h"
#include "engine/competitions/competition_config.h"
#include "engine/competitions/competition_registry.h"
#include "engine/model/game.h"
#include "engine/ui/dialog.h"
#include "military/competition/military_raiting_up_dlg_params.h"

namespace city::military {
namespace {

using competitions::competition_data;
using competitions::competition_scripting;

const vorn_quest* find_competition_quest(const competition_data& slot)
{
    const competition_info* competition = competition_manager().get_competition(slot.owner.id);
    return competition ? competition->quest_event_base : nullptr;
}

bool is_counting_points(const competition_data& slot)
{
    // The top must have arrived, the quest must be a military one, and its end must lie ahead of
    // the server's time.
    const vorn_quest* quest = find_competition_quest(slot);
    return slot.top && quest && quest->facet<competition_quest_info>().military_competition &&
        quest->end_date_time > game().get_server_time_sec();
}

/// In server seconds; 0 for a competition that is unknown or has not started.
std::int64_t get_competition_end_time(const competition_info* competition)
{
    const vorn_quest* quest = competition ? competition->quest_event_base : nullptr;
    return quest && quest->started ? quest->end_date_time : 0;
}

/// One that has not started counts as complete.
bool is_competition_complete(const competition_data& slot)
{
    const std::int64_t end_time = get_competition_end_time(competition_manager().get_competition(slot.owner.id));
    // An end of 0 needs no case of its own: 0 - 1000 is below zero, so the competition counts as
    // complete.
    return end_time - game().get_server_time_sec() <= 0;
}

bool has_gained_places(const competition_data& slot, int old_place)
{
    // From 5 to 3 is a gain, from 5 to 5 is not. A player whose old place was 0 gains none, since
    // no place from 1 is smaller.
    return slot.owner.rating_id >= 1 && slot.owner.rating_id < old_place;
}

} // namespace

military_standing get_military_standing()
{
    const auto slot = competition_scripting().get_military_competition_data();
    return slot ? military_standing{slot->owner.rating, slot->owner.rating_id} : military_standing();
}

void add_order_competition_points(amount points, local_state& state)
{
    const auto slot = competition_scripting().get_military_competition_data();
    if (!slot || !is_counting_points(*slot))
        return;
    // Read before the points go in, because the same slot is compared again afterwards.
    const int old_place = slot->owner.rating_id;
    competition_scripting().inc_military_competition_data_rating(points);
    competition_manager().add_competition_points(slot->owner.id, points, state);

    if (!has_gained_places(*slot, old_place))
        return;
    competitions::competition_data& record = slot.write();
    record.mark_passed_rows(old_place);
    // The row is sought at the new place, and the top may not hold it.
    if (auto* own_row = record.row_at(record.owner.rating_id))
        own_row->rank_diffs.g_place = -1;
}

void check_rating_up(const military_standing& before)
{
    const auto slot = competition_scripting().get_military_competition_data();
    if (!slot || is_competition_complete(*slot) || !has_gained_places(*slot, before.place))
        return;
    // The window is given the rating from before the points, not the current one.
    competitions::competition_utils::queue_competition_reward(
        create_dialog(military_raiting_up_dlg_name, military_raiting_up_dlg_params{before.rating}));
}

} // namespace city::military
