#pragma once

#include "core/common_upgrade_panel.h"
#include "ui_common/upgrade_cell_layout.h"

namespace city::craft {

/// The upgrade of a craft factory or shop, which makes it work faster.
class craft_object_upgrade final : public common_upgrade_panel {
public:
    craft_object_upgrade();

private:
    void fill_next_stage(const object_info& next) override;
};

/// One wide button for each material; friends cannot be asked for it.
class craft_object_upgrade_cell final : public upgrade_cell_layout {
private:
    void upgrade_cell() override;
};

} // namespace city::craft
