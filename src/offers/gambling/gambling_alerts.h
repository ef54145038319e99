#pragma once

#include "engine/offers/gambling_alerts.h"
#include "engine/ui/dialog.h"

namespace city::offers {

/// Too few chips: an alert in the colours of the mini-game that opened it, whose add button runs that game's
/// add-chips action.
class city_gambling_minigames_chips_allert_dlg : public dialog, public chips_alert_params {
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
};

/// An exchange between a material and chips is done: both, with their quantities.
class gambling_exchange_complete : public dialog, public exchange_complete_params {
    void on_init_dialog() override;
};

} // namespace city::offers
