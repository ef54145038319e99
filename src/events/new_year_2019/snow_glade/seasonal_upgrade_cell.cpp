/*
 * Lays out one material cell from two inputs: the device, which picks the sizes, and the style
 * given at construction, which picks what differs between buildings. The style functions supply
 * ready-made variants.
 */
#include "events/new_year_2019/snow_glade/seasonal_upgrade_cell.h"

#include "engine/engine.h"
#include "engine/platform/device.h"

namespace city::new_year {
namespace {

struct cell_theme {
    double button_width;
    double button_top;
    /// The share of the counter's width that lies over the apply button.
    double counter_offset;
};

constexpr cell_theme phone_theme{129, 0, 0.75};
constexpr cell_theme tablet_theme{237, 6, 0.5};

// Phone size first, then the size for other devices.
constexpr std::pair<double, double> workshop_name_font_sizes{11, 18};

} // namespace

seasonal_upgrade_cell_style workshop_upgrade_cell_style()
{
    return {.name_font_sizes = workshop_name_font_sizes};
}

seasonal_upgrade_cell_style toy_factory_upgrade_cell_style()
{
    return {.name_font_sizes = workshop_name_font_sizes, .is_toy_factory_cell = true};
}

void seasonal_upgrade_cell::upgrade_cell()
{
    if (!view())
        return;
    const bool is_phone = framework().device().is_phone;
    const cell_theme& theme = is_phone ? phone_theme : tablet_theme;
    // Centres the button: a phone cell 149 wide gives x = (149 - 129) / 2 = 10. Apply and buy
    // share this one place.
    const button_place place{(cell_width() - theme.button_width) / 2, theme.button_top, theme.button_width};
    place_button("apply_button", place);
    // The counter is placed against the apply button, so a layout without that button skips it.
    if (find_child("apply_button"))
        place_counter(theme.counter_offset);
    place_button("buy_button", place);

    if (m_style.is_toy_factory_cell)
        find_child("ask_button").hide();
    if (m_style.name_font_sizes)
        set_name_font(is_phone ? m_style.name_font_sizes->first : m_style.name_font_sizes->second);
    if (!is_phone)
        widen_background(m_style.is_toy_factory_cell);
}

} // namespace city::new_year
