/*
 * Fills the upgrade page of a military base and the information window that opens from it. Both
 * show the next stage's arms capacity and the equipment lines listed for it, through the same slot
 * helper; the page leaves out the line names and the window adds them. The window also receives
 * the current stage, against which it judges whether power and water suffice.
 */
#include "military/bases/military_base_upgrade.h"

#include "core/ui_utils.h"
#include "engine/log.h"
#include "engine/military/military_base.h"
#include "engine/military/military_config.h"
#include "engine/platform/strings.h"

namespace city::military {
namespace {

enum class line_names { hidden, shown };

void fill_line_slot(const widget& parent, std::string_view slot_tag, std::string_view line_tag, line_names names)
{
    // A tag without a configured line leaves its slot untouched. The surrounding container is
    // shown only past this check, so it is not revealed for the sake of an unknown line.
    const military_equipment_line* line = get_military_equipment_config().get_military_equipment_line(line_tag);
    if (!line)
        return;
    const widget slot = parent.child("unlock_military_equipments").show().child(slot_tag).show();
    ui_utils::set_picture(slot.child("texture"), line->icon);
    if (names == line_names::shown)
        slot.child("label").set_caption(get_client_string(line->name));
}

/// There is room for two of them.
void fill_unlocked_lines(const widget& parent, const object_info& stage, line_names names)
{
    // One line goes to the center slot, two go left and right. With three, the third is not
    // displayed, and with none no slot is touched.
    const auto& lines = stage.facet<military_stage_info>().arms_lines;
    if (lines.size() == 1) {
        fill_line_slot(parent, "military_equipment_center", lines[0], names);
    } else if (lines.size() > 1) {
        fill_line_slot(parent, "military_equipment_left", lines[0], names);
        fill_line_slot(parent, "military_equipment_right", lines[1], names);
    }
}

} // namespace

void military_base_upgrade::fill_next_stage(const object_info& next)
{
    fill_after_half_widgets(next);
    set_property_widget("arms_widget", {next.facet<military_stage_info>().arms_capacity});
    fill_unlocked_lines(view(), next, line_names::hidden);
}

void military_base_upgrade::info_button_action(const object_info& next)
{
    // Both stages travel as pointers, so the object infos must stay alive for as long as the
    // window uses them.
    show_dialog(military_base_upgrade_info_name, military_base_upgrade_info_params{&next, curr_object_info});
}

void military_base_upgrade_info::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close).set_bevel_type(lumo_bevel_type_none);
    // This check guards every later use of the stage, including the dereference in
    // fill_properties, which does not test it again.
    if (!m_object_info)
        return errlog("[military_base_upgrade_info] ERROR! m_object_info is nill");

    // More than one line is also the condition for using the left and right slots, so the layout
    // and the slots filled at the end follow the same rule.
    const bool has_several_lines = m_object_info->facet<military_stage_info>().arms_lines.size() > 1;
    load_content(has_several_lines ? "military_factory_upgrade_info" : "military_base_upgrade_info");
    child("description").set_caption(m_object_info->description);
    ui_utils::set_picture(child("widget_texture"), m_object_info->shop_image_path);
    fill_properties(child("widget"));
    child("close_button").set_action([this] { close(); });
    fill_unlocked_lines(view(), *m_object_info, line_names::shown);
}

void military_base_upgrade_info::fill_properties(const widget& plate) const
{
    using upgrade_plates::set_property_widget;
    const object_info& stage = *m_object_info;
    set_property_widget(plate.child("exp_widget"), {stage.exp, "+"});
    set_property_widget(plate.child("arms_widget"), {stage.facet<military_stage_info>().arms_capacity});
    // With no earlier stage there is nothing to compare consumption with, so the power and water
    // plates are hidden instead of filled.
    if (!m_prev_object_info) {
        plate.child("power_widget").hide();
        plate.child("water_widget").hide();
        return;
    }
    // The sign is turned so that the plate shows the effect on the balance: a consumption of 5
    // appears as -5, and a negative consumption of -20 as 20. The shortage mark comes from
    // comparing the previous stage with this one.
    set_property_widget(plate.child("power_widget"),
        {.value = -stage.power_consume, .is_short = is_not_enough_power(*m_prev_object_info, stage)});
    set_property_widget(plate.child("water_widget"),
        {.value = -stage.water_consume, .is_short = is_not_enough_water(*m_prev_object_info, stage)});
}

} // namespace city::military
