/*
 * Opens the featuring window modally for quests whose window type is "gp_featuring". In every
 * other case, including a window that can't be created, it answers not_processed, so the caller
 * can tell that nothing was opened.
 */
#include "ui_common/quests/quest_panel_button_pressed.h"

#include "engine/quests/quests_processor.h"
#include "engine/ui/dialog.h"

namespace city {

quest_press_result quest_panel_button_pressed(vorn_quest_id quest_id)
{
    const quest_field_updates* updates = quests_processor().get_quest_field_updates(quest_id);
    if (!updates || updates->window_type != "gp_featuring")
        return quest_press_result::not_processed;

    const window featuring = create_dialog(featuring_dlg_name, featuring_dlg_params{quest_id});
    if (!featuring)
        return quest_press_result::not_processed;
    featuring.do_modal();
    return quest_press_result::processed_success;
}

} // namespace city
