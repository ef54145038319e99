#pragma once

#include "engine/ui/dialog.h"

namespace city::offers {

constexpr std::string_view restart_event_confirm_dlg_name = "restart_event_confirm_dlg";

struct confirm_params {
    std::string caption;
    std::string text;
    std::string ok_button_text;
    std::optional<city_theme_button_type> ok_button_type;
    std::string cancel_button_text;
    std::optional<city_theme_button_type> cancel_button_type;
    callback ok_callback;
    callback cancel_callback;
    callback close_callback;
};

struct restart_event_confirm_dlg_params {
    std::optional<offers::confirm_params> confirm_params;
};

/// Asks whether to go on: a title, a text, and a confirm and a cancel button, each of which calls its callback and
/// ends the window.
class restart_event_confirm_dlg : public dialog, public restart_event_confirm_dlg_params {
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    bool on_end_dialog() override;

    void set_content(const offers::confirm_params& params);
};

} // namespace city::offers
