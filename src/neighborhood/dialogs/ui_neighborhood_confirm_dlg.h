#pragma once

#include "engine/ui/dialog.h"
#include "neighborhood/records/neighborhood_dialogs.h"

namespace city::neighborhood::dialogs {

/// Asks before a clan action: a caption, a text, a confirm and a cancel button, each doing what the opener gave.
class ui_neighborhood_confirm_dlg final : public dialog, public ui_neighborhood_confirm_params {
    void on_init_dialog() override;
    void set_content();
};

} // namespace city::neighborhood::dialogs
