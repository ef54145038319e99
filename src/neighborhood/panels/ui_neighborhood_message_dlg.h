#pragma once

#include "engine/ui/dialog.h"
#include "neighborhood/records/neighborhood_dialogs.h"

namespace city::neighborhood::panels {

/// A one-button message of the clan screens, with an optional callback.
class ui_neighborhood_message_dlg final : public dialog, public ui_neighborhood_message_params {
    void on_init_dialog() override;
};

} // namespace city::neighborhood::panels
