#pragma once

#include "engine/ui/dialog.h"
#include "ui_common/object_info_msgbox_params.h"

namespace city {

/// Describes one item: its name over the engine's information plate.
class object_info_box final : public dialog, public object_info_msgbox_params {
    void on_init_dialog() override;

    std::string title() const;
};

} // namespace city
