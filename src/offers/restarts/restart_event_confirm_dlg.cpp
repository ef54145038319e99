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
    set_content(*confirm_params);
    // The plain frame; the module names no background of its own.
    host().set_draw_arg_type(1);
}

void restart_event_confirm_dlg::set_content(const offers::confirm_params& params)
{
    const auto set_text = [this](std::string_view tag, const std::string& text) {
        if (!text.empty())
            child(tag).set_caption(text);
    };
    set_text("caption", params.caption);
    set_text("text", params.text);
    set_text("ok_button_label", params.ok_button_text);
    set_text("cancel_button_label", params.cancel_button_text);
    if (params.ok_button_type)
        child("ok_button").set_button_type(*params.ok_button_type);
    if (params.cancel_button_type)
        child("cancel_button").set_button_type(*params.cancel_button_type);
    child("ok_button").set_action([this, on_ok = params.ok_callback] {
        call_if_set(on_ok);
        close();
    });
    child("cancel_button").set_action([this, on_cancel = params.cancel_callback] {
        call_if_set(on_cancel);
        close();
    });
}

dialog_init_arg restart_event_confirm_dlg::get_dialog_init_arg()
{
    return {.right_button = lumo_dialog_button_type_close};
}

bool restart_event_confirm_dlg::on_end_dialog()
{
    if (confirm_params)
        call_if_set(confirm_params->close_callback);
    return true;
}

} // namespace city::offers
