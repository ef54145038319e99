/*
 * Fills the airplane dialog's three bubbles from parameters that must be set before the dialog is
 * initialised. The base class checks them, loads the layout and hands over to the bubble's own
 * init_dialog; if either step fails it logs the reason and closes. The product and flight time
 * bubbles first choose a side of their target, then show the body whose tail points to it.
 * Coordinates grow upwards, so a rectangle's y is its bottom edge, except for the slot's.
 */
#include "craft/airplanes/dialog/craft_airplanes_bubbles.h"

#include "core/string_extensions.h"
#include "craft/airplanes/airplane_fleet.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "support/containers.h"

namespace city::craft {
namespace {

double top_of(const rectangle& rect)
{
    return rect.y + rect.height;
}

/// The layout's own caption is the template.
void fill_value(const widget& label, int value)
{
    // The filled caption replaces the template, so a label can be filled once per loaded layout.
    label.set_caption(replace_field(label.caption(), "value", value));
}

// Shows one gain at most: a new order slot hides a new gift slot, and either hides the time. The
// time is measured against the full flight, not the previous stage: a coefficient of 0.9 is shown
// even if the stage before had it too.
void show_gain(const widget& cell, const airplane_info& stage, const airplane_info& previous)
{
    constexpr double least_time_gain = 0.01;
    if (stage.order_slots_count > previous.order_slots_count) {
        cell.child("plus_one").show();
    } else if (stage.super_slots_count > previous.super_slots_count) {
        cell.child("plus_gift").show();
    } else if (1 - stage.flight_time_coeff > least_time_gain) {
        cell.child("plus_time").show();
        cell.child("time_label").set_caption(fmt::format("-{}%", flight_time_reduction(stage.flight_time_coeff)));
    }
}

} // namespace

void craft_airplanes_bubble::on_init_dialog()
{
    // Parameters are checked before the layout is asked for, as its name may depend on them.
    if (has_params() && load_content(layout()))
        return init_dialog();

    if (has_params())
        errlog("[craft] [{}] [on_init_dialog] can't load content from \"{}\"", module_name(), layout());
    else
        errlog("[craft] [{}] [on_init_dialog] input params are empty", module_name());
    close();
}

void craft_airplanes_bubble::show_body(bool is_above_target) const
{
    child(is_above_target ? "bottom_bubble_widget" : "top_bubble_widget").show();
    // The elements are laid out for the body with the tail at the top, so only the other body has
    // to move them.
    if (is_above_target)
        child("elements_holder").set_rect(child("bottom_back").rect());
}

void craft_airplanes_level_bubble::init_dialog() const
{
    // Lowers the view by the height of the tail's middle, which brings the tail level with the
    // point: for a point at 300 and a middle at 120, the view goes to 180.
    view().set_position(level_point - vector2(0, center_of(find_child("bubble_tail").rect()).y));
    child("upgrade_button").set_action(upgrade_cb);

    const object_info* previous = find_airplane_stage(airplane_idx, 1);
    // Stage 1 is only a base for comparison and gets no cell. With three stages, 2 is compared
    // with 1 and 3 with 2; then stage 4 is not found and ends the loop.
    for (int number = 2; previous; ++number) {
        const object_info* stage = find_airplane_stage(airplane_idx, number);
        if (stage)
            fill_stage_cell(airplane_info_of(*stage), airplane_info_of(*previous));
        previous = stage;
    }
}

void craft_airplanes_level_bubble::fill_stage_cell(const airplane_info& stage, const airplane_info& previous) const
{
    const int number = stage.airplane_stage;
    const std::string tag = "cell_" + to_text(number);
    const widget cell = find_child(tag);
    if (!cell)
        return;
    // The place is read before the content is loaded and set again after it, with the tag, so the
    // cell stays where the layout has it.
    const rectangle rect = cell.rect();
    cell.load_content("craft_airplanes_level_bubble_cell");
    cell.set_rect(rect).set_tag(tag);

    fill_value(cell.child("lvl_label"), number);
    cell.child("done_image").set_visible(number < current_airplane_stage);
    cell.child("active_image").set_visible(number == current_airplane_stage);
    cell.child("inactive_image").set_visible(number > current_airplane_stage);
    show_gain(cell, stage, previous);
}

void craft_airplanes_product_bubble::init_dialog() const
{
    place();
    show_product();
    child("item_quantity").set_caption(fmt::format("{}/{}", cur_quantity, req_quantity));

    if (apply_quantity > 0) {
        child("apply_button").show().set_action(apply_cb);
        child("apply_counter_label").set_caption(to_text(apply_quantity));
    } else {
        child("goto_button").show().set_action(goto_cb);
    }
    if (const amount* exp = find_in(fill_rewards, "exp")) {
        child("exp_cell").show();
        child("exp_label").set_caption("+" + to_text(*exp));
    }
}

/// Above the slot, unless only below it is there room.
void craft_airplanes_product_bubble::place() const
{
    const vector2 size = size_of(view().rect());
    // The slot's y is its top edge, so its height comes off too. With the slot at 500, 80 high, a
    // bubble of 200 and a background from 0 to 650, above would reach 700, so the bubble goes
    // below, at 220. If neither side has room, it stays above.
    const double y_below = slot_rect.y - size.y - slot_rect.height;
    const bool is_below = slot_rect.y + size.y > top_of(bg_rect) && y_below >= bg_rect.y;
    view().set_position({slot_rect.x - size.x / 2, is_below ? y_below : slot_rect.y});
    show_body(!is_below);
}

void craft_airplanes_product_bubble::show_product() const
{
    const object_info* product = find_info(type_name);
    if (!product)
        return;
    child("item_name").set_caption(product->description);
    child("item_texture").set_ready_progress_as_indicator().set_image_name(product->shop_image_path);
    // Only the label depends on whether the producer stands on the field; the button's action is
    // the same.
    const bool has_producer = field().find_object_by_quest_tag(product->produce_on) != nullptr;
    child("goto_label")
        .set_caption(has_producer ? tr("*CommonProduceButtonText", "Produce") : tr("*CityBuildButtonText", "Build"));
}

void craft_airplanes_way_time_bubble::init_dialog() const
{
    // Below the finger, unless it would leave the cell there and has room above.
    const vector2 size = size_of(view().rect());
    const double y_below = press_point.y - size.y;
    // With a press at 120, a bubble of 100 and a cell from 50, below would start at 20, under the
    // cell, so the bubble goes above if 220 is within the background.
    const bool is_above = y_below < cell_rect.y && press_point.y + size.y <= top_of(bg_rect);
    view().set_position({press_point.x - size.x / 2, is_above ? press_point.y : y_below});
    show_body(is_above);

    fill_value(find_child("bonus_label"), bonus);
    // has_params has made sure that way_time holds a value.
    child("time_label").set_caption(framework().formats().format_time_as_flash(static_cast<double>(*way_time)));
}

} // namespace city::craft
