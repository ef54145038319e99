/*
 * Sets up an upgrade panel with its own layout, adds a percentage to what the base writes about
 * the next stage, and lays out each material cell with both of its buttons on one centred spot.
 */
#include "craft/factories/craft_object_upgrade.h"

#include "engine/craft/craft_info.h"
#include "engine/engine.h"
#include "engine/platform/device.h"

namespace city::craft {
namespace {

struct cell_theme {
    double button_width;
    double button_y;
    double counter_offset;
};

constexpr cell_theme phone_theme{.button_width = 129, .button_y = 0, .counter_offset = 0.75};
constexpr cell_theme tablet_theme{.button_width = 237, .button_y = 6, .counter_offset = 0.5};

} // namespace

craft_object_upgrade::craft_object_upgrade()
    : common_upgrade_panel(
          {.layout = "craft_object_upgrade", .moves_construction_list = true, .sets_middle_panel = true})
{
}

void craft_object_upgrade::fill_next_stage(const object_info& next)
{
    fill_after_half_widgets(next);
    child("craft_length_up_label").set_caption(fmt::format("-{}%", next.facet<craft_object_info>().craft_length_up));
}

void craft_object_upgrade_cell::upgrade_cell()
{
    const cell_theme& theme = framework().device().is_phone ? phone_theme : tablet_theme;
    // Half of the width that the button leaves free goes to its left: in a cell 329 wide, the
    // phone's button of 129 starts at 100.
    const button_place centred{(cell_width() - theme.button_width) / 2, theme.button_y, theme.button_width};
    place_button("apply_button", centred);
    place_button("buy_button", centred);
    place_counter(theme.counter_offset);
    child("ask_button").hide();
    fit_to_device();
}

} // namespace city::craft
