#pragma once

#include "engine/awards/awards.h"
#include "engine/ui/dialog.h"

namespace city {

/// Says that a person has had a gift from the player today, and counts down to the next.
class next_gift_time_dlg final : public dialog, public next_gift_time_dlg_params {
    dialog_init_arg get_dialog_init_arg() override { return {.right_button = lumo_dialog_button_type_close}; }
    void on_init_dialog() override;
    void on_timer(millis) override { update_time(); }

    void update_time() const;
    void leave() const;
};

} // namespace city
