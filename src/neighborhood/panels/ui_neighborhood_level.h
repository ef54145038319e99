#pragma once

#include "engine/ui/dialog.h"
#include "neighborhood/panels/neighborhood_panel_dialogs.h"

namespace city::neighborhood::panels {

/// The description and picture of one clan level, from the levels tab.
class ui_neighborhood_level final : public dialog, public ui_neighborhood_level_params {
    void on_init_dialog() override;
};

} // namespace city::neighborhood::panels
