/*
 * Fills an upgrade window with an object's current stage, the stage it becomes and the progress
 * towards it. `load_resource` drives the filling: the current half, the next half, then the
 * subclass's `fill_next_stage`, which can end the load before the info button and the material
 * list are handled. The style given at construction picks between two sets of widgets and switches
 * optional steps on or off. For experience, power and water, subclasses have one group of helpers
 * for the "after" widgets and a stricter one for the "properties" plates, which must exist.
 */
#include "core/common_upgrade_panel.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "core/upgrade_caption.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/list.h"

namespace city {
namespace {

constexpr int wide_list_cell_count = 3;
constexpr double wide_list_lift = 15;

} // namespace

void common_upgrade_panel::build_from_resource()
{
    // The style holds the layout's name as a view, so the text behind it must live as long as the
    // panel; a string literal does.
    load_content(m_style.layout);
}

void common_upgrade_panel::set_caption_tab(std::string_view caption)
{
    if (!m_style.has_caption || !parent_widget())
        return;
    view().set_caption(caption);
    parent_widget().update_dialog();
}

void common_upgrade_panel::load_resource()
{
    fill_stage(*curr_object_info, "before", object_stage_current_number);
    const object_info* next = get_produced_obj_info(*curr_object_info);
    if (!next)
        return;
    fill_stage(*next, "after", object_stage_next_number);
    // Cleared on each load that has a next stage: a flag left by an earlier call to `stop_loading`
    // would otherwise end this load too.
    m_is_stopped = false;
    fill_next_stage(*next);
    if (m_is_stopped)
        return;
    wire_info_button(*next);
    if (m_style.moves_construction_list && !framework().device().is_phone)
        move_construction_list();
}

void common_upgrade_panel::fill_stage(
    const object_info& stage, std::string_view suffix, std::optional<int> stage_number)
{
    if (m_style.halves == upgrade_halves::pictures)
        return fill_half(stage, suffix, stage_number);
    fill_stage_plate(suffix == "before" ? find_child("plate_current_stage") : result_stage_plate(stage), stage);
}

void common_upgrade_panel::fill_half(const object_info& stage, std::string_view suffix, std::optional<int> stage_number)
{
    const auto part = [&](std::string prefix) { return find_child(prefix.append(suffix)); };
    set_stage_picture(part("build_image_"), stage);
    part("build_label_").set_caption(stage.stage_name());
    part("build_label_descr_").set_caption(stage.description_text);
    // Both members are tested, not just the number passed in, so one missing number leaves the
    // number captions of both halves untouched.
    if (m_style.has_stage_numbers && object_stage_current_number && object_stage_next_number)
        part("number_text_").set_caption(to_text(stage_number.value_or(0)));
}

// The plate is shown from here only if it has an image or a caption. `fill_stage_productivity` is
// called even when the plate lacks that widget, so an override has to check what it receives.
void common_upgrade_panel::fill_stage_plate(const widget& plate, const object_info& stage)
{
    if (!plate)
        return;
    if (const widget image = plate.find_child("image")) {
        set_stage_picture(image, stage);
        plate.show();
    }
    if (const widget caption = plate.find_child("caption")) {
        caption.set_caption(stage.stage_name());
        plate.show();
    }
    fill_stage_productivity(plate.find_child("productivity"), stage);
}

widget common_upgrade_panel::result_stage_plate(const object_info& next) const
{
    // Either use is enough: power 0 and water 3 select the consume plate, provided the style has
    // one.
    const bool consumes = next.power_consume > 0 || next.water_consume > 0;
    return find_child(m_style.has_consume_plate && consumes ? "plate_result_stage_consume" : "plate_result_stage");
}

void common_upgrade_panel::set_stage_picture(const widget& image, const object_info& stage) const
{
    if (m_style.shows_loading_indicator)
        ui_utils::set_picture(image, stage.shop_image_path);
    else
        image.set_texture_name(stage.shop_image_path);
}

void common_upgrade_panel::wire_info_button(const object_info& next)
{
    if (m_style.info_button == upgrade_info_button::none)
        return;
    if (m_style.info_button == upgrade_info_button::off_tablets && framework().device().is_tablet)
        return;
    // The action refers to the panel and to the next stage's type without copying them, so both
    // must outlive the button's action.
    find_child("info_button").set_action([this, &next] { info_button_action(next); });
}

void common_upgrade_panel::move_construction_list() const
{
    list_widget(child("construction_spinboard")).set_visible_count(wide_list_cell_count).move_by({0, wide_list_lift});
}

void common_upgrade_panel::fill_after_half_widgets(const object_info& next) const
{
    fill_property_widgets(find_child("after"), next, {"exp_widget", "power_widget", "water_widget"});
}

void common_upgrade_panel::fill_property_widgets(
    const widget& container, const object_info& next, const std::array<std::string_view, 3>& tags) const
{
    using upgrade_plates::set_property_widget;
    set_property_widget(container.find_child(tags[0]), {next.exp, "+"});
    // Consumption is displayed as a loss: a stage that uses 5 power gets the value -5. The
    // shortage flag is worked out from the current and the next stage together.
    set_property_widget(container.find_child(tags[1]),
        {.value = -next.power_consume, .is_short = is_not_enough_power(*curr_object_info, next)});
    set_property_widget(container.find_child(tags[2]),
        {.value = -next.water_consume, .is_short = is_not_enough_water(*curr_object_info, next)});
}

void common_upgrade_panel::set_property_widget(
    std::string_view tag, const upgrade_plates::property_widget& property) const
{
    upgrade_plates::set_property_widget(find_child("after").find_child(tag), property);
}

void common_upgrade_panel::fill_property_plates(const object_info& next) const
{
    set_property_plate("experience", {next.exp, upgrade_plates::experience_text_key});
    set_property_plate(
        "power_consume", {.value = -next.power_consume, .is_short = is_not_enough_power(*curr_object_info, next)});
    set_property_plate(
        "water_consume", {.value = -next.water_consume, .is_short = is_not_enough_water(*curr_object_info, next)});
}

void common_upgrade_panel::set_property_plate(
    std::string_view tag, const upgrade_plates::property_plate& property) const
{
    const widget properties = find_child("properties");
    if (!properties)
        fail("[{}] Can't find properties widget", module_name());
    const widget plate = properties.find_child(tag);
    if (!plate)
        fail("[{}] Can't find plate widget:{}", module_name(), tag);
    // A logged 0 can also mean that the plate was given no value.
    conlog("[{}] value for {} is {}", module_name(), tag, property.value.value_or(0));
    upgrade_plates::set_property_plate(plate, property);
}

void common_upgrade_panel::set_progress(amount count, amount total_count)
{
    const widget arrow = find_child("arrow_image");
    // The full width is measured once, before `set_width` changes it; 0 means not measured yet.
    // With 200 measured, 3 of 4 gives 150 and a later 4 of 4 gives 200, whereas measuring anew
    // would scale the already shortened arrow. A total of zero gives width 0 and avoids the
    // division.
    if (m_arrow_width == 0)
        m_arrow_width = arrow.rect().width;
    arrow.set_width(
        total_count > 0 ? m_arrow_width * static_cast<double>(count) / static_cast<double>(total_count) : 0);

    if (m_style.has_arrow_label)
        find_child("arrow_label")
            .set_caption(format_checked(tr("*CityTrainUpgradeArrowProgress", "%d from %d"), {count, total_count}));
    if (m_style.sets_middle_panel)
        parent_widget().set_middle_panel_type(lumo_dialog_middle_panel::normal);
    if (m_style.shows_side_frame)
        parent_widget().set_show_side_frame(true);
}

} // namespace city
