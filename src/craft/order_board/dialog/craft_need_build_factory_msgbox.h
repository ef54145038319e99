#pragma once

#include "craft/craft_utils.h"
#include "engine/ui/dialog.h"

namespace city::craft {

/// Shows the factory without which an order cannot be completed, and leads the player to it.
class craft_need_build_factory_msgbox final : public dialog, public craft_need_build_factory_msgbox_params {
    void on_init_dialog() override;
};

} // namespace city::craft
