#pragma once

#include "engine/military/military_production.h"
#include "engine/ui/dialog.h"

namespace city::military {

/// The base has no room for ready equipment: sell it, or go and make room.
class military_full_base_dlg final : public dialog, public military_full_base_params {
    void on_init_dialog() override;

    void create_dialog_elements(const game_object& base);
    void sell() const;
    void move_to_base() const;
};

} // namespace city::military
