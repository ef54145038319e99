/*
 * Fills a confirmation window from the params that its opener set, by loading the layout, styling
 * the host window and handing the params and the widget tags to fill_confirm_choice().
 */
#include "neighborhood/dialogs/ui_neighborhood_confirm_dlg.h"

#include "engine/log.h"

namespace city::neighborhood::dialogs {
namespace {

/// An alert-style window.
constexpr int alert_dialog_type = 1;
/// The backdrop that the host gives bubbles.
constexpr lumo_substrate_color_type bubble_background_color = lumo_substrate_color_type::blue;

} // namespace

void ui_neighborhood_confirm_dlg::on_init_dialog()
{
    load_content(neighborhood::ui_neighborhood_confirm_dlg);
    host().set_draw_arg_type(alert_dialog_type).set_color_type(bubble_background_color);
    set_content();
}

void ui_neighborhood_confirm_dlg::set_content()
{
    // Without params there is no text to show and no action for the buttons, so the window closes
    // itself before the dereference below.
    if (!m_params) {
        errlog("[neighborhood] [ui_neighborhood_confirm_dlg] m_params is nil");
        return close();
    }
    fill_confirm_choice(host(), view(), *m_params,
        {.caption = "dialog_caption",
            .text = "dialog_text",
            .ok_button = "confirm_button",
            .ok_label = "confirm_button_label",
            .cancel_button = "cancel_button",
            .cancel_label = "cancel_button_label"});
}

} // namespace city::neighborhood::dialogs
