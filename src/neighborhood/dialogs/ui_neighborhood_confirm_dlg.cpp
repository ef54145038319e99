#include "neighborhood/dialogs/ui_neighborhood_confirm_dlg.h"

#include "engine/log.h"

namespace city::neighborhood::dialogs {
namespace {

/// An alert-style window.
constexpr int alert_dialog_type = 1;
/// The backdrop that the host gives bubbles.
constexpr lumo_substrate_color_type bubble_background_color = lumo_substrate_color_type::blue;

void set_text(const widget& label, std::string_view text)
{
    if (!text.empty())
        label.set_caption(text);
}

void set_type(const widget& button, std::optional<city_theme_button_type> type)
{
    if (type)
        button.set_button_type(*type);
}

} // namespace

void ui_neighborhood_confirm_dlg::on_init_dialog()
{
    load_content(neighborhood::ui_neighborhood_confirm_dlg);
    host().set_draw_arg_type(alert_dialog_type).set_color_type(bubble_background_color);
    set_content();
}

void ui_neighborhood_confirm_dlg::set_content()
{
    if (!m_params) {
        errlog("[neighborhood] [ui_neighborhood_confirm_dlg] m_params is nil");
        return close();
    }
    const neighborhood_confirm_params& params = *m_params;
    set_text(child("dialog_caption"), params.caption);
    set_text(child("dialog_text"), params.dlg_text);
    set_text(child("confirm_button_label"), params.ok_button_text);
    set_text(child("cancel_button_label"), params.cancel_button_text);
    set_type(child("confirm_button"), params.ok_button_type);
    set_type(child("cancel_button"), params.cancel_button_type);
    // Taken now: what the opener changes later has no effect.
    bind_button("confirm_button", params.ok_callback);
    bind_button("cancel_button", params.cancel_callback);
}

void ui_neighborhood_confirm_dlg::bind_button(std::string_view tag, callback action)
{
    const window frame = host();
    child(tag).set_action([frame, action = std::move(action)] {
        call_if_set(action);
        frame.end_dialog();
    });
}

} // namespace city::neighborhood::dialogs
