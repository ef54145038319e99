#pragma once

#include "core/upgrade_plates.h"
#include "engine/ui/dialog.h"

#include <string_view>

namespace city {

struct object_info;

struct unique_upgrade_info_params {
    const city::object_info* object_info = nullptr; ///< The next stage.
};

/// The frame of the windows that describe a unique building's next stage on their own: its name, text and picture,
/// its experience, power and water, and what it does for the city, which each window fills in itself. Unlike the
/// upgrade panel's, the plates are never marked short.
class unique_upgrade_info_dlg : public dialog, public unique_upgrade_info_params {
protected:
    /// `prefix` opens the window's error messages, such as "[unique_building_upgrade_info_dlg]".
    unique_upgrade_info_dlg(std::string_view prefix, std::string_view layout) : m_prefix(prefix), m_layout(layout) {}

    virtual void fill_buffs(const city::object_info& stage) = 0;

    /// The plate anywhere in the window; a missing one stops the filling.
    widget require_plate(std::string_view tag) const;
    void set_plate(std::string_view tag, const upgrade_plates::property_plate& property) const;
    std::string_view prefix() const { return m_prefix; }

private:
    void on_init_dialog() final;

    std::string_view m_prefix;
    std::string_view m_layout;
};

} // namespace city
