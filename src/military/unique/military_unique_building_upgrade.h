#pragma once

#include "core/common_upgrade_panel.h"
#include "engine/ui/dialog.h"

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

struct military_unique_upgrade_info_params {
    const city::object_info* object_info = nullptr;
};

/// Describes the next stage on its own.
class military_unique_upgrade_info_dlg final : public dialog, public military_unique_upgrade_info_params {
public:
    static constexpr std::string_view name = "military_unique_upgrade_info_dlg";

private:
    void on_init_dialog() override;

    void set_property_widget(std::string_view tag, const upgrade_plates::property_plate& property) const;
};

} // namespace city::military
