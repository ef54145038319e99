#pragma once

#include "ui_common/upgrade_cell_layout.h"

#include <optional>
#include <utility>

namespace city::new_year {

/// What sets one seasonal building's material cell apart from the others.
struct seasonal_upgrade_cell_style {
    /// The item name's font size on a phone and elsewhere; the snow glade leaves the layout's font.
    std::optional<std::pair<double, double>> name_font_sizes;
    /// Hides "ask_button" and lays the backing layer over the wider plate on tablets.
    bool is_toy_factory_cell = false;
};

/// The material cell of the seasonal location's upgrade pages. The window builds and fills the cell; this only lays
/// out its buttons, counter and plate for a phone or for a larger screen.
class seasonal_upgrade_cell : public upgrade_cell_layout {
public:
    explicit seasonal_upgrade_cell(seasonal_upgrade_cell_style style = {}) : m_style(style) {}

    void upgrade_cell() override;

private:
    seasonal_upgrade_cell_style m_style;
};

/// The cells of the warehouse, the workroom and its building site, and of the toy factories and the airballoon.
seasonal_upgrade_cell_style workshop_upgrade_cell_style();
seasonal_upgrade_cell_style toy_factory_upgrade_cell_style();

} // namespace city::new_year
