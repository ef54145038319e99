#pragma once

#include "engine/ui/dialog.h"
#include "ui_common/confirm_choice.h"

#include <optional>
#include <string_view>

namespace city::offers {

constexpr std::string_view restart_event_confirm_dlg_name = "restart_event_confirm_dlg";

struct restart_event_confirm_dlg_params {
    std::optional<confirm_choice> confirm_params;
    /// When the window ends by its frame or by a button.
    callback close_callback;
};

/// Asks whether to go on: a title, a text, and a confirm and a cancel button, each of which calls its callback and
/// ends the window.
class restart_event_confirm_dlg : public dialog, public restart_event_confirm_dlg_params {
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    bool on_end_dialog() override;
};

} // namespace city::offers
