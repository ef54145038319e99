/*
 * Shows a message with one confirm button, using the texts and callback in m_params; without
 * parameters it logs an error and closes.
 */
#include "neighborhood/panels/ui_neighborhood_message_dlg.h"

#include "engine/log.h"

namespace city::neighborhood::panels {
namespace {

/// The frame of an alert, over the backdrop that bubbles have.
constexpr int alert_dialog_type = 1;
constexpr lumo_substrate_color_type bubble_background_color = lumo_substrate_color_type::blue;

// A missing or empty text leaves the label with the caption it has from the loaded content.
void set_text_unless_empty(const widget& label, const std::optional<std::string>& text)
{
    if (text && !text->empty())
        label.set_caption(*text);
}

} // namespace

void ui_neighborhood_message_dlg::on_init_dialog()
{
    load_content(module_name());
    host().set_draw_arg_type(alert_dialog_type).set_color_type(bubble_background_color);
    if (!m_params) {
        errlog("[neighborhood] [ui_neighborhood_message_dlg] m_params is nil");
        close();
        return;
    }
    set_text_unless_empty(child("dialog_caption"), m_params->caption);
    set_text_unless_empty(child("dialog_text"), m_params->dlg_text);
    set_text_unless_empty(child("confirm_button_label"), m_params->ok_button_text);
    child("confirm_button").set_action([this] {
        // The callback is copied and the guard made before the call, since the callback may
        // destroy this window and its parameters with it.
        const callback on_ok = m_params->ok_callback;
        const auto close_if_open = guard([this] { close(); });
        call_if_set(on_ok);
        close_if_open();
    });
}

} // namespace city::neighborhood::panels
