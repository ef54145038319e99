#pragma once

#include "engine/ui/dialog.h"
#include "marketplace/marketplace_windows.h"

namespace city::marketplace {

/// Tells of the marketplace; its button leads on to the window of the event of `quest_id`. The engine opens it.
class marketplace_promo_dlg final : public dialog, public promo_dlg_params {
    void on_init_dialog() override;
    void on_post_init_dialog() override;
};

} // namespace city::marketplace
