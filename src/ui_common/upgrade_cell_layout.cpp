/*
 * Offers building pages the steps to rearrange a material cell, each finding widgets by tag and
 * changing them in place. Buttons and the counter are first moved under the transparent top layer,
 * then positioned. Widening works from one fixed plate width centered in the cell, and the labels,
 * picture and backing layer are lined up with that plate.
 */
#include "ui_common/upgrade_cell_layout.h"

#include "engine/engine.h"
#include "engine/platform/device.h"

namespace city {
namespace {

constexpr std::string_view top_layer_tag = "cell_transparent_layer";

constexpr double phone_name_font_size = 11;
constexpr double tablet_name_font_size = 18;
constexpr double background_width = 237;
constexpr double background_y = 82;
constexpr double experience_x = 160;

void set_x(const widget& target, double x)
{
    target.set_position({x, target.rect().y});
}

// Counts from the plate's own left edge, without the cell's margin: a picture 137 wide gets x 50.
void center_in_background(const widget& target)
{
    set_x(target, (background_width - target.rect().width) / 2);
}

} // namespace

widget upgrade_cell_layout::lift(std::string_view tag) const
{
    const widget lifted = find_child(tag);
    // A cell without the top layer keeps the widget under its present parent.
    if (const widget layer = find_child(top_layer_tag))
        lifted.set_parent(layer);
    return lifted;
}

void upgrade_cell_layout::place_button(std::string_view tag, const button_place& place) const
{
    lift(tag).set_position({place.x, place.y}).set_width(place.width);
    // The label gets the width alone. For "apply_button" it is the widget tagged
    // "apply_button_label".
    find_child(fmt::format("{}_label", tag)).set_width(place.width);
}

void upgrade_cell_layout::place_counter(double overlap) const
{
    const widget counter = lift("counter_image");
    // A disabled top layer hides the counter, though its position is still set below.
    if (find_child(top_layer_tag).disabled())
        counter.hide();
    if (const widget button = find_child("apply_button")) {
        // The corner is the button's position plus its size. A button at (10, 20) of 100 by 40
        // gives (110, 60), and a counter of 30 by 20 with an overlap of 0.5 then stands at (95,
        // 50).
        const vector2 corner = vector2(button.rect()) + size_of(button.rect());
        counter.set_position(corner - size_of(counter.rect()) * vector2(overlap, 0.5));
    }
}

void upgrade_cell_layout::fit_to_device() const
{
    const bool is_phone = framework().device().is_phone;
    child("cell_item_name_label")
        .set_font({is_phone ? phone_name_font_size : tablet_name_font_size, "Arial-BoldMT.otf"});
    if (!is_phone)
        widen_background();
}

void upgrade_cell_layout::set_name_font(double size) const
{
    find_child("cell_item_name_label").set_font({size, "Arial-BoldMT.otf"});
}

void upgrade_cell_layout::widen_background(bool with_backing_layer) const
{
    // A cell 257 wide leaves a margin of 10. The quantity then starts at 10, and a price 60 wide
    // starts at 187, so that it ends with the plate at 247.
    const double left = (cell_width() - background_width) / 2;
    const widget price = find_child("price_label");
    set_x(find_child("quantity_label"), left);
    set_x(price, left + background_width - price.rect().width);
    center_in_background(find_child("shop_cell_image"));

    const widget background = find_child("cell_background_btn");
    // Without a background the quantity, price and picture have already moved, but the steps below
    // are skipped.
    if (!background)
        return;
    background.set_position({left, background_y}).set_width(background_width);
    if (with_backing_layer)
        fit_backing_layer(background.rect());
    find_child("shop_cell_property_widget").set_width(background_width);
    set_x(find_child("experience"), experience_x);
}

void upgrade_cell_layout::fit_backing_layer(const rectangle& background) const
{
    const widget layer = find_child("non_transparent_backing_layer");
    // Must be read before set_rect replaces it, because the wish button's shift is worked out from
    // the former width.
    const double former_width = layer.rect().width;
    layer.set_rect(background);

    const widget wish = layer.find_child("add_to_wish_button");
    wish.move_by({wish.rect().width + background.width - background.x - former_width, 0});
    center_in_background(layer.find_child("purchased_image"));
}

} // namespace city
