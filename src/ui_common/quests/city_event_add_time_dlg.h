#pragma once

#include "engine/quests/event_controllers.h"
#include "engine/ui/dialog.h"

namespace city {

/// Offers more time for an event, for tarvbucks.
class city_event_add_time_dlg final : public dialog, public city_event_add_time_dlg_params {
    void on_init_dialog() override;
    void end_dialog() override;
};

} // namespace city
