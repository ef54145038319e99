#pragma once

#include "core/common_upgrade_panel.h"
#include "core/unique_upgrade_info_dlg.h"

namespace city::military {

/// The upgrade panel of a military unique building.
class military_unique_building_upgrade final : public common_upgrade_panel {
public:
    military_unique_building_upgrade()
        : common_upgrade_panel(
              {.layout = "military_unique_building_upgrade", .info_button = upgrade_info_button::every_device})
    {
    }

private:
    void fill_next_stage(const object_info& next) override;
    void info_button_action(const object_info& next) override;
};

/// Describes the next stage on its own.
class military_unique_upgrade_info_dlg final : public unique_upgrade_info_dlg {
public:
    static constexpr std::string_view name = "military_unique_upgrade_info_dlg";

    military_unique_upgrade_info_dlg()
        : unique_upgrade_info_dlg("[military_unique_upgrade_info_dlg]", "military_unique_building_upgrade_info")
    {
    }

private:
    void fill_buffs(const city::object_info& stage) override;
};

} // namespace city::military
