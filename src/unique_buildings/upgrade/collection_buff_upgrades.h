/*
 * Declares three upgrade panels and three info dialogs, one of each for beltway, mining and
 * railway buildings. Each class fixes its layout in the constructor and leaves the rest to its
 * base, apart from the steps it overrides. Those overrides are private, so code that holds a panel
 * or dialog reaches them through the virtual functions of the base.
 */
#pragma once

#include "core/common_upgrade_panel.h"
#include "core/unique_upgrade_info_dlg.h"

namespace city {

/// The upgrade panels of the unique buildings of the ring road, the mining location and the railway: beside the
/// common plates, the buffs that the next stage declares. Their info buttons work on every device.
class beltway_unique_building_upgrade final : public common_upgrade_panel {
public:
    // Differs from unique_building_upgrade, which passes off_tablets for the same option.
    beltway_unique_building_upgrade()
        : common_upgrade_panel(
              {.layout = "beltway_unique_building_upgrade", .info_button = upgrade_info_button::every_device})
    {
    }

private:
    // Receives the stage that the upgrade leads to, not the one the building has now.
    void fill_next_stage(const object_info& next) override;
    void info_button_action(const object_info& next) override;
};

class mining_unique_building_upgrade final : public common_upgrade_panel {
public:
    mining_unique_building_upgrade()
        : common_upgrade_panel(
              {.layout = "mining_unique_building_upgrade", .info_button = upgrade_info_button::every_device})
    {
    }

private:
    void fill_next_stage(const object_info& next) override;
    void info_button_action(const object_info& next) override;
};

class railway_unique_building_upgrade final : public common_upgrade_panel {
public:
    railway_unique_building_upgrade()
        : common_upgrade_panel(
              {.layout = "railway_unique_building_upgrade", .info_button = upgrade_info_button::every_device})
    {
    }

private:
    void fill_next_stage(const object_info& next) override;
    void info_button_action(const object_info& next) override;
};

class beltway_unique_upgrade_info_dlg final : public unique_upgrade_info_dlg {
public:
    beltway_unique_upgrade_info_dlg()
        : unique_upgrade_info_dlg("[beltway_unique_building_upgrade_info]", "beltway_unique_building_upgrade_info")
    {
    }

private:
    // Takes the stage to describe as a parameter, so the dialog needs no panel to fill its buffs.
    void fill_buffs(const city::object_info& stage) override;
};

class mining_unique_upgrade_info_dlg final : public unique_upgrade_info_dlg {
public:
    // Unlike in the two sibling dialogs, the bracketed text is not the second argument put in
    // brackets, so neither string can be derived from the other.
    mining_unique_upgrade_info_dlg()
        : unique_upgrade_info_dlg("[mining_unique_upgrade_info_dlg]", "mining_unique_building_upgrade_info")
    {
    }

private:
    void fill_buffs(const city::object_info& stage) override;
};

class railway_unique_upgrade_info_dlg final : public unique_upgrade_info_dlg {
public:
    railway_unique_upgrade_info_dlg()
        : unique_upgrade_info_dlg("[railway_unique_building_upgrade_info]", "railway_unique_building_upgrade_info")
    {
    }

private:
    void fill_buffs(const city::object_info& stage) override;
};

} // namespace city
