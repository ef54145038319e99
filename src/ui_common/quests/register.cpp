/*
 * Makes the quest windows and list cells known to the engine by name, then connects the quest
 * system's hooks and controllers. Dialogs are opened by these names elsewhere, so a name given
 * here has to match the one the opener uses; the search window, for instance, opens its info
 * window through city_quest_search_info_dlg_name.
 */
#include "ui_common/quests/register.h"

#include "engine/engine.h"
#include "ui_common/quests/build_in_time_dlg.h"
#include "ui_common/quests/chain/multi_quest_goals_dlg.h"
#include "ui_common/quests/chain/multi_quest_rewards_dlg.h"
#include "ui_common/quests/city_earn_money_dialog.h"
#include "ui_common/quests/city_event_add_time_dlg.h"
#include "ui_common/quests/quest_location_reward_dlg.h"
#include "ui_common/quests/quest_panel_button_pressed.h"
#include "ui_common/quests/search/city_quest_search_dlg.h"
#include "ui_common/quests/ui_anons_build_quest_list_cell.h"

namespace city {

void register_quest_dialogs(engine& host)
{
    auto& modules = host.modules();
    modules.add<multi_quest_goals_dlg>(multi_quest_goals_dlg_name);
    modules.add<multi_quest_rewards_dlg>(multi_quest_rewards_dlg_name);
    modules.add<city_quest_search_dlg>(city_quest_search_dlg_name);
    modules.add<city_quest_search_info_dlg>(city_quest_search_info_dlg_name);
    modules.add<build_in_time_dlg>(build_in_time_dlg_name);
    modules.add<city_event_add_time_dlg>(city_event_add_time_dlg_name);
    modules.add<quest_location_reward_dlg>(quest_location_reward_dlg_name);
    modules.add<city_earn_money_dialog>("city_earn_money_dialog");
    modules.add<ui_anons_build_quest_list_cell>("ui_anons_build_quest_list_cell");

    // The panel and the quest list share one handler, so a featured quest reacts alike in both
    // places. Each assignment replaces whatever the hook held before.
    quest_windows().quest_panel_button_pressed = quest_panel_button_pressed;
    quest_windows().quest_button_pressed = quest_panel_button_pressed;
    quest_windows().get_earn_count = get_earn_count;

    register_goals_controller(host);
    register_event_controllers(host);
    register_location_reward();
}

} // namespace city
