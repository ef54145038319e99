/*
 * Adds the event windows and their pages to the engine's modules under their name constants, and
 * gives one of them a custom action opener as well.
 */
#include "competitions/event_pages/register.h"

#include "competitions/event_pages/lost_island_competition_dlg.h"
#include "competitions/event_pages/lost_island_events_final_reward_dlg.h"
#include "competitions/event_pages/lost_island_events_page.h"
#include "competitions/event_pages/lost_island_store_page.h"
#include "competitions/event_pages/lost_island_top_page.h"
#include "competitions/event_pages/mine_chest_dlg.h"
#include "competitions/event_pages/show_lost_island_competition_dlg.h"
#include "engine/engine.h"

namespace city::competitions {

void register_event_pages(engine& host)
{
    auto& modules = host.modules();
    modules.add<show_lost_island_competition_dlg>(show_lost_island_competition_dlg_name);
    // The opener takes the same constant as the module added above, so a change of that name
    // reaches both.
    add_custom_action_opener(host, show_lost_island_competition_dlg_name);
    modules.add<lost_island_competition_dlg>(lost_island_competition_dlg_name, event_window_options{});
    modules.add<lost_island_events_page>(lost_island_events_page_name);
    // No look is passed, so the page uses the default one, whose layout and log name are both this
    // module name.
    modules.add<lost_island_top_page>(lost_island_top_page_name);
    modules.add<lost_island_store_page>(lost_island_store_page_name);
    modules.add<mine_chest_dlg>(mine_chest_dlg_name);
    modules.add<lost_island_events_final_reward_dlg>(lost_island_events_final_reward_dlg_name);
}

} // namespace city::competitions
