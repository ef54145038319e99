#pragma once

#include "core/common_upgrade_panel.h"
#include "core/unique_upgrade_info_dlg.h"

#include <string_view>

namespace city {

/// The upgrade panel of the unique buildings whose next stage brings one kind of bonus, on the layout
/// "military_unique_building_upgrade": the common plates of "properties", the bonus, and an info window on every
/// device. Each collection fills its own bonus.
class bonus_upgrade_panel : public common_upgrade_panel {
protected:
    explicit bonus_upgrade_panel(std::string_view info_dialog_name)
        : common_upgrade_panel(
              {.layout = "military_unique_building_upgrade", .info_button = upgrade_info_button::every_device}),
          m_info_dialog_name(info_dialog_name)
    {
    }

    virtual void fill_bonus(const object_info& next) = 0;

private:
    void fill_next_stage(const object_info& next) final
    {
        fill_property_plates(next);
        fill_bonus(next);
    }

    void info_button_action(const object_info& next) final
    {
        show_dialog(m_info_dialog_name, unique_upgrade_info_params{&next});
    }

    std::string_view m_info_dialog_name;
};

/// Its info window, on "military_unique_building_upgrade_info".
class bonus_upgrade_info_dlg : public unique_upgrade_info_dlg {
protected:
    explicit bonus_upgrade_info_dlg(std::string_view prefix)
        : unique_upgrade_info_dlg(prefix, "military_unique_building_upgrade_info")
    {
    }
};

} // namespace city
