/*
 * Turns the parameter of a quest goal's show action into a window. Two of the windows open by name
 * alone; the other two need a value from the location's manager, so they stay closed when it is
 * missing.
 */
#include "events/new_year_2019/show_new_year_2019_dialogs.h"
#include "competitions/event_pages/lost_island_competition_dlg.h"

#include "boosters/boosters_dlg_params.h"
#include "engine/log.h"
#include "engine/ui/dialog.h"
#include "events/new_year_2019/new_year_2019_dialogs.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"

namespace city::new_year {
namespace {

constexpr std::string_view prefix = "[show_new_year_2019_dialogs] ";

// Logs a missing manager and still returns null, so each caller tests the result before use.
new_year_2019_manager* manager_or_log()
{
    new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!manager)
        errlog("{}[show_action] error: new_year_2019_manager is nil", prefix);
    return manager;
}

} // namespace

void show_new_year_2019_dialogs::show_action()
{
    const std::string_view param = custom_action_param;
    if (param == "chest_and_keys") {
        show_dialog(chests_and_keys_dlg_name);
    } else if (param == "boosters") {
        // The manager is fetched only in the branches that need it, so "chest_and_keys" and
        // "orders_desc" open even without one.
        if (const new_year_2019_manager* manager = manager_or_log())
            show_dialog(boosters::boosters_dlg_name, boosters::boosters_dlg_params{manager->get_boosters_type()});
    } else if (param == "orders_desc") {
        show_dialog(board_orders_dlg_name);
    } else if (param == "event_dlg") {
        if (const new_year_2019_manager* manager = manager_or_log()) {
            competitions::lost_island_competition_dlg_params params;
            params.event_id = manager->get_new_year_event_id();
            show_dialog(event_dlg_name, params);
        }
    }
}

} // namespace city::new_year
