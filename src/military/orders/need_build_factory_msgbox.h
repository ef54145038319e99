#pragma once

#include "engine/military/military_order_dialogs.h"
#include "engine/ui/dialog.h"

namespace city::military {

/// Names the rank or the building that an order waits for, and leads there.
class need_build_factory_msgbox final : public dialog, public need_build_factory_params {
private:
    void on_init_dialog() override;

    void show_rank(const vorn_quest& rank) const;
    void show_building() const;
};

} // namespace city::military
