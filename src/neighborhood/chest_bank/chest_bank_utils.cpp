/*
 * Finds the chest bank's manager for other features, passes record changes on to the windows that
 * show them, and opens the two reward windows, each of which gets the merged rewards and the chest
 * picture's number.
 */
#include "neighborhood/chest_bank/chest_bank_utils.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/dialog.h"
#include "engine/ui/windows.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/chest_bank/dialogs/ui_chest_bank_dlg.h"
#include "neighborhood/records/neighborhood_dialogs.h"
#include "neighborhood/services/clan_competitions_service.h"

namespace city::chest_bank_utils {

chest_bank::chest_bank_manager* get_chest_bank_manager()
{
    // Looked up on every call and not kept here, so callers must check the result each time.
    return framework().find_component<chest_bank::chest_bank_manager>();
}

void follow_records_in_window()
{
    // The two targets are independent: either may be missing, and the other is still told.
    if (auto* shown = framework().windows().find_module<chest_bank::ui_chest_bank_dlg>(neighborhood::ui_chest_bank_dlg))
        shown->show_chest_changed();
    if (auto* competitions = framework().find_component<neighborhood::clans_competitions_service>())
        competitions->show_chest_bank_changed();
}

void show_rewards_dlg(const chest_bank::reward_list& rewards, int chest_level)
{
    const window created = create_dialog(
        neighborhood::chest_bank_success_dlg, neighborhood::chest_bank_success_params{rewards, chest_level});
    // A window that could not be created is logged and dropped. The rewards are only shown here,
    // so nothing is taken back.
    if (!created) {
        errlog("[chest_bank] [chest_bank_utils] failed to create chest_bank_success_dlg dialog");
        return;
    }
    created.do_modal();
}

void show_chest_bank_animation(const chest_bank::reward_list& rewards, int chest_level)
{
    const window created = create_dialog(neighborhood::chest_bank_animation_open_dlg,
        neighborhood::chest_bank_animation_open_params{rewards, chest_level});
    if (!created) {
        errlog("[chest_bank] [chest_bank_utils] failed to create chest_bank_animation_open_dlg dialog");
        return;
    }
    created.do_modal();
}

} // namespace city::chest_bank_utils
