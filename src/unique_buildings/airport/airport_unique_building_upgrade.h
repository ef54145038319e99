#pragma once

#include "core/bonus_upgrade_panel.h"

namespace city {

/// The upgrade panel of the airport collection's unique buildings: the percent by which the next stage raises the
/// airport's contracts.
class airport_unique_building_upgrade final : public bonus_upgrade_panel {
public:
    airport_unique_building_upgrade() : bonus_upgrade_panel("airport_unique_upgrade_info_dlg") {}

private:
    void fill_bonus(const object_info& next) override;
};

class airport_unique_upgrade_info_dlg final : public bonus_upgrade_info_dlg {
public:
    airport_unique_upgrade_info_dlg() : bonus_upgrade_info_dlg("[airport_unique_building_upgrade_info]") {}

private:
    void fill_buffs(const city::object_info& stage) override;
};

} // namespace city
