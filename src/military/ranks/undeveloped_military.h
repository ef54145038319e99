#pragma once

#include "engine/military/military_rank_windows.h"
#include "engine/ui/dialog.h"

namespace city::military {

/// Invites a player who has not begun with the military, and leads to the headquarters.
class undeveloped_military final : public dialog, public undeveloped_military_params {
    void on_init_dialog() override;

    void fill_texts() const;
    void headquarters_button_action() const;
    void headquarters_button_unactive_action() const;
};

} // namespace city::military
