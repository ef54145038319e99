#pragma once

#include "core/common_upgrade_panel.h"
#include "engine/ui/dialog.h"
#include "military/bases/military_base_upgrade_info_params.h"

namespace city::military {

/// The upgrade panel of a base: the next stage's capacity, and the equipment lines that it unlocks.
class military_base_upgrade final : public common_upgrade_panel {
public:
    military_base_upgrade()
        : common_upgrade_panel({.layout = "military_base_upgrade", .info_button = upgrade_info_button::every_device})
    {
    }

private:
    void fill_next_stage(const object_info& next) override;
    void info_button_action(const object_info& next) override;
};

/// Describes one stage of a base or a factory.
class military_base_upgrade_info final : public dialog, public military_base_upgrade_info_params {
    void on_init_dialog() override;

    void fill_properties(const widget& plate) const;
};

} // namespace city::military
