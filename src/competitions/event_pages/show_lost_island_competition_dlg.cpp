/*
 * Turns the quest id in a custom action's parameter into an open competition window. The quest and
 * its competition are looked up first; if either is not found, an error is logged and no window
 * opens.
 */
#include "competitions/event_pages/show_lost_island_competition_dlg.h"

#include "competitions/event_pages/event_quest_fields.h"
#include "competitions/event_pages/lost_island_competition_dlg.h"
#include "engine/competitions/competition_registry.h"
#include "engine/log.h"
#include "engine/quests/quests_processor.h"
#include "support/text.h"

namespace city::competitions {

void show_lost_island_competition_dlg::show_action()
{
    constexpr std::string_view prefix = "[show_lost_island_competition_dlg] ";
    const auto quest_id = to_integer(custom_action_param);
    // A parameter that yields no integer skips the lookup and ends in the same error as an id
    // without a quest.
    const vorn_quest* quest = quest_id ? quests_processor().get_quest_by(*quest_id) : nullptr;
    if (!quest) {
        errlog("{}[show_action] error: wrong event_quest", prefix);
        return;
    }
    const vorn_quest_id competition_id = facts_of(*quest).competition_id;
    // A missing event is logged without ending the action; the competition below decides whether
    // the window opens.
    if (!quests_processor().get_event_by_id(competition_id))
        errlog("{}[show_action] error: can't get event by id {}", prefix, competition_id);
    if (!competition_manager().get_competition(competition_id)) {
        errlog("{}[show_action] error: can't get competition info by id {}", prefix, competition_id);
        return;
    }

    lost_island_competition_dlg_params params;
    params.event_id = quest->id;
    params.custom_select_level = 0;
    params.page = "events";
    show_dialog(lost_island_competition_dlg_name, params);
}

} // namespace city::competitions
