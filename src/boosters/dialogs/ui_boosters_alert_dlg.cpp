/*
 * Fills the alert from its inherited parameters and gives each of its two buttons a callback to
 * run before the window closes.
 */
#include "boosters/dialogs/ui_boosters_alert_dlg.h"

namespace city::boosters {

void ui_boosters_alert_dlg::on_init_dialog()
{
    bind_action("on_ok_btn_action", [this] { answer(on_ok_callback); });
    bind_action("on_close_button_action", [this] { answer(on_close_callback); });
    load_content(name);
    child("dialog_title").set_caption(dlg_title);
    child("cell_image").set_image_name(dlg_image);
    child("descr_lbl").set_caption(dlg_text);
    child("ok_label").set_caption(button_text);
}

void ui_boosters_alert_dlg::answer(const callback& chosen) const
{
    // An unset callback leaves the button with closing the window only.
    call_if_set(chosen);
    close();
}

} // namespace city::boosters
