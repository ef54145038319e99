/*
 * Fills the residence's progress widget from two sources: the points come from the contest's
 * competition record, found through the slot's owner id, while the stage number and its goal come
 * from the residence's object info.
 */
#include "competitions/contest/residence_progress.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/contest/contest_utils.h"
#include "competitions/event_parts/stage_progress.h"
#include "core/string_extensions.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/model/game_object.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"

namespace city::competitions::contest {

void initialize_progress_widget(const widget& progress, const game_object& residence)
{
    const competition_slot slot = competition_scripting().get_factories_competition_data();
    const competition_info* record = slot ? competition_manager().get_competition(slot->owner.id) : nullptr;
    // Without a slot or a record the points fall back to 0, and the widget is still set up with
    // the stage's goal.
    const amount points = record ? record->rating : 0;
    const event_parts::stage_progress stage = event_parts::get_stage_progress(residence.info());
    progress.find_child("image").set_texture_name(get_competition_icon("competition_progress_icon"));
    event_parts::set_progress(progress, points, stage.points_for_next_stage, stage.stage_number);
}

} // namespace city::competitions::contest
