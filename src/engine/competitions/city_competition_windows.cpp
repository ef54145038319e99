/*
 * Opens the top and history windows and registers them, the top as a quest window under its name
 * and the history as a dialog command.
 */
#include "engine/competitions/city_competition_windows.h"

#include "engine/engine.h"
#include "engine/quests/quest_windows.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"

namespace city {

window show_city_competition_top(const vorn_quest& competition_quest)
{
    // Each opening makes a new controller, and with it a new request for both tops.
    const auto controller = std::make_shared<city_competition_top_dlg_controller>(competition_quest);
    return show_dialog(city_competition_top_dlg_name, city_competition_top_dlg_params{controller});
}

window show_competition_history()
{
    return show_dialog(competition_history_name, competition_history_params());
}

void register_city_competition_windows(engine& host)
{
    quest_windows().add_window(city_competition_top_dlg_name, show_city_competition_top);
    host.dialogs().add_opener(
        "show_competition_history", {}, [](const command_params&) { show_competition_history(); });
}

} // namespace city
