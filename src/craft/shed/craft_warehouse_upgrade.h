#pragma once

#include "core/common_upgrade_panel.h"
#include "ui_common/upgrade_cell_layout.h"

namespace city::craft {

/// The upgrade of the materials shed, which adds places.
class craft_warehouse_upgrade final : public common_upgrade_panel {
public:
    craft_warehouse_upgrade();

private:
    void fill_next_stage(const object_info& next) override;
};

/// On a tablet the ask button stands beside the apply or buy button.
class craft_warehouse_upgrade_cell final : public upgrade_cell_layout {
private:
    void upgrade_cell() override;
    void place_buttons_in_columns() const;
};

} // namespace city::craft
