/*
 * Works out from the slots left on the tutorial clicker how many taps it has taken, and fires one
 * tutorial event for each.
 */
#include "events/new_year_2019/clickers/clicker_tutorial_custom_script.h"

#include "engine/log.h"
#include "events/new_year_2019/clickers/ny_2019_clickers.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "events/new_year_2019/new_year_mechanics_config.h"

namespace city::new_year {
namespace {

/// The tutorial clicker takes this many taps in all.
constexpr int tutorial_clicker_slots = 4;

} // namespace

void clicker_tutorial_custom_script::custom_hide()
{
    if (quest_id == 0)
        return errlog("[clicker_tutorial_custom_script] error: can't get quest id ");
    // Only the one quest that waits for these taps is credited; other quests end here silently.
    if (quest_id != new_year_mechanics_config::TUTORIAL_MIDDLE_CLICKER_QUEST_IN_PROGRESS)
        return;
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    const auto* clickers = manager ? dynamic_cast<ny_2019_clickers_manager*>(manager->get_clickers_manager()) : nullptr;
    const ny_clicker_entry* clicker = clickers ? clickers->one_of_clickers_is_tutorial() : nullptr;
    if (!clicker)
        return;
    // Each tap removes one slot, so the missing slots are the taps taken: with 1 of 4 left, the
    // event fires three times. With all 4 left the loop does not run.
    const auto left = static_cast<int>(clicker->reward_slots.size());
    vrblog("general", "[clicker_tutorial_custom_script] the tutorial clicker has {} slots left", left);
    for (int used = 0; used < tutorial_clicker_slots - left; ++used)
        tutorial().fire_event("tutorial:click", 1);
}

} // namespace city::new_year
