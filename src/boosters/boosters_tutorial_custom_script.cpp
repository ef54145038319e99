/*
 * Moves the player on when the tutorial reaches go_to_workroom_step: open modals are closed, then
 * the view focuses on the object carrying the seasonal location's first factory tag. Hiding the
 * tutorial takes the same path, and other nonzero quest ids do nothing.
 */
#include "boosters/boosters_tutorial_custom_script.h"

#include "boosters/seasonal_location.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/windows.h"

namespace city::boosters {
namespace {

constexpr vorn_quest_id go_to_workroom_step = 59202;

} // namespace

void boosters_tutorial_custom_script::custom_next()
{
    if (quest_id == 0)
        return errlog("[boosters_tutorial_custom_script] error: can't get quest id ");
    if (quest_id != go_to_workroom_step)
        return;
    const auto* location = framework().find_component<seasonal_location>();
    if (!location)
        return errlog("[boosters_tutorial_custom_script] error: can't get manager ");

    const game_object* workroom =
        quests_processor().find_object_on_field_by_quest_tag(location->get_first_factory_quest_tag());
    // Modals close even if no tagged object was found; tools and focus stay untouched then.
    framework().windows().close_all_modals();
    if (!workroom)
        return;
    framework().scene_view().cancel_tools();
    framework().scene_view().focus_on_object(*workroom, true);
}

} // namespace city::boosters
