#pragma once

#include "core/bonus_upgrade_panel.h"

#include <string_view>

namespace city::military {

/// The upgrade panel of a military unique building.
class military_unique_building_upgrade final : public bonus_upgrade_panel {
public:
    military_unique_building_upgrade() : bonus_upgrade_panel("military_unique_upgrade_info_dlg") {}

private:
    void fill_bonus(const object_info& next) override;
};

/// Describes the next stage on its own.
class military_unique_upgrade_info_dlg final : public bonus_upgrade_info_dlg {
public:
    static constexpr std::string_view name = "military_unique_upgrade_info_dlg";

    military_unique_upgrade_info_dlg() : bonus_upgrade_info_dlg("[military_unique_upgrade_info_dlg]") {}

private:
    void fill_buffs(const city::object_info& stage) override;
};

} // namespace city::military
