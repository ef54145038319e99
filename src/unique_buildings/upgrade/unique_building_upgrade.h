#pragma once

#include "core/common_upgrade_panel.h"
#include "core/unique_upgrade_info_dlg.h"

#include <string_view>

namespace city {

/// The upgrade panel of the unique buildings that raise the population's limits or coins: the next stage's
/// experience, power and water, and its profit as the building chain of its collection names it.
class unique_building_upgrade final : public common_upgrade_panel {
public:
    static constexpr std::string_view name = "unique_building_upgrade";

    unique_building_upgrade()
        : common_upgrade_panel({.layout = "unique_building_upgrade", .info_button = upgrade_info_button::off_tablets})
    {
    }

private:
    void fill_next_stage(const object_info& next) override;
    void info_button_action(const object_info& next) override;

    /// False after an error, which stops the panel.
    bool fill_profit_plate(const object_info& next) const;
};

/// Describes the next stage on its own.
class unique_building_upgrade_info_dlg final : public unique_upgrade_info_dlg {
public:
    static constexpr std::string_view name = "unique_building_upgrade_info_dlg";

    unique_building_upgrade_info_dlg()
        : unique_upgrade_info_dlg("[unique_building_upgrade_info_dlg]", "unique_building_upgrade_info")
    {
    }

private:
    void fill_buffs(const city::object_info& stage) override;
};

} // namespace city
