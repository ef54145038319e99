/*
 * Shows a question with two buttons from parameters that the creator has to supply; without them
 * it logs an error and closes before loading anything.
 */
#include "offers/restarts/restart_event_confirm_dlg.h"

#include "engine/log.h"

namespace city::offers {

void restart_event_confirm_dlg::on_init_dialog()
{
    vrblog("general", "[restart_event_confirm_dlg] on_init_dialog");
    if (!confirm_params) {
        errlog("[restart_event_confirm_dlg] confirm_params is nil, must be set");
        close();
        return;
    }
    load_content(restart_event_confirm_dlg_name);
    // These are the names of children in the content loaded just above, so the loading has to come
    // first.
    fill_confirm_choice(host(), view(), *confirm_params,
        {.caption = "caption",
            .text = "text",
            .ok_button = "ok_button",
            .ok_label = "ok_button_label",
            .cancel_button = "cancel_button",
            .cancel_label = "cancel_button_label"});
    // The plain frame; the module names no background of its own.
    host().set_draw_arg_type(1);
}

dialog_init_arg restart_event_confirm_dlg::get_dialog_init_arg()
{
    return {.right_button = lumo_dialog_button_type_close};
}

bool restart_event_confirm_dlg::on_end_dialog()
{
    // The callback is optional, and an unset one is skipped.
    call_if_set(close_callback);
    return true;
}

} // namespace city::offers
