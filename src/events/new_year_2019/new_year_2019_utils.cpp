/*
 * Gives other modules one way to reach the location's manager and open its two windows. The
 * manager is looked up again on each call, so callers must test the result for null.
 */
#include "events/new_year_2019/new_year_2019_utils.h"

#include "engine/log.h"
#include "engine/new_year_2019/new_year_2019.h"
#include "engine/ui/dialog.h"
#include "events/new_year_2019/new_year_2019_dialogs.h"
#include "events/new_year_2019/new_year_2019_manager.h"

namespace city::new_year::new_year_2019_utils {

new_year_2019_manager* get_new_year_2019_manager()
{
    const new_year_2019* component = get_new_year_2019();
    // Without the component this returns null and logs nothing itself; the message below marks a
    // component whose manager has another type.
    auto* manager = component ? dynamic_cast<new_year_2019_manager*>(&component->get_new_year_2019_manager()) : nullptr;
    if (component && !manager)
        errlog("[new_year_2019] [new_year_2019_utils] new_year_2019_manager is nil");
    return manager;
}

void show_chests_and_keys_dlg()
{
    if (!show_dialog(chests_and_keys_dlg_name))
        errlog("[show_chests_and_keys_dlg] failed to create ui_chests_and_keys_dlg dialog");
}

void show_board_orders_dlg()
{
    if (!show_dialog(board_orders_dlg_name))
        errlog("failed to create show_board_orders_dlg dialog");
}

} // namespace city::new_year::new_year_2019_utils
