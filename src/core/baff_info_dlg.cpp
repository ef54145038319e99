/*
 * Supplies the steps from which a derived buff window is built. load_frame comes first, as it
 * loads the layout and sets m_offset to its start. Each add_baff_line then adds its height to
 * m_offset, and fit_to_lines uses the sum to make room. configure_baff_line gathers the lines with
 * a value, which align_icons needs complete to find the widest.
 */
#include "core/baff_info_dlg.h"

#include "core/city_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game_object.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/scene/navigation.h"

namespace city {
namespace {

struct line_metrics {
    double first_line_y;
    double first_offset;
};

line_metrics metrics()
{
    return framework().device().is_tablet ? line_metrics{47, -3} : line_metrics{30, -1};
}

/// The stage that stands on the field; for a building that does not, the type itself.
const object_info& get_baff_object_info(const object_info& building)
{
    const game_object* standing = misc_functions::find_object_on_field(building.type_name);
    return standing ? standing->info() : building;
}

} // namespace

// Control comes back to the caller after the close, so a derived window has to stop its own setup
// itself.
void baff_info_dlg::give_up(std::string_view reason) const
{
    errlog("{} {}", m_style.log_prefix, reason);
    close();
}

void baff_info_dlg::load_frame(std::string_view title)
{
    host().set_theme_flags(theme_flag_close).set_bevel_type(lumo_bevel_type_none);
    load_content(m_style.layout);
    find_child("title").set_caption(title);
    find_child("ok_button").set_action([this] { ok_button_action(); });
    m_offset = metrics().first_offset;
}

std::vector<const object_info*> baff_info_dlg::get_baff_stages(
    const unique_collection_info& collection, buff_test gives)
{
    const auto gives_buff = [&gives](const object_info& stage) { return gives(stage.facet<unique_building_info>()); };
    std::vector<const object_info*> stages;
    for (const std::string& type_name : collection.buildings) {
        const auto line = framework().object_factory().get_build_line_object_info(type_name);
        // The last stage of the build line tells whether the building can give the buff at all;
        // the stage found below must give it as well, or the building gets no line.
        if (line.empty() || !gives_buff(*line.back()))
            continue;
        // Inserting at the front turns buildings A, B, C into C, B, A. Lines are stacked upwards,
        // so adding them in this order leaves A on top.
        if (const object_info& stage = get_baff_object_info(*find_info(type_name)); gives_buff(stage))
            stages.insert(stages.begin(), &stage);
    }
    return stages;
}

widget baff_info_dlg::add_baff_line(std::string_view layout, const object_info& stage)
{
    const widget container = child("background_resident");
    const widget line = container.create_child(layout);
    line.find_child("baff_1_title").set_caption(stage.description);
    // Centres the line: one 260 wide in a container 300 wide starts at x = 20. The height uses the
    // sum of the earlier lines, so m_offset may grow only afterwards.
    line.set_position({(container.rect().width - line.rect().width) / 2, metrics().first_line_y + m_offset});
    m_offset += line.rect().height;
    return line;
}

// Meant for one call after the last line: m_offset is not reset here, so a second call would move
// and stretch everything again.
void baff_info_dlg::fit_to_lines(const widget& own_line) const
{
    for (const widget& above : {find_child("title"), own_line, find_child("up_separator")})
        above.move_by({0, m_offset});
    for (const widget& around : {child("background_resident"), view()})
        around.set_height(around.rect().height + m_offset);
}

void baff_info_dlg::configure_baff_line(const widget& line, std::string_view value)
{
    const widget value_label = line.find_child("baff_1_value");
    // Lines without a value label are not noted, so align_icons can use the label of each noted
    // line unchecked.
    if (!value_label)
        return;
    value_label.set_caption(value);
    m_value_lines.push_back(line);
}

void baff_info_dlg::align_icons() const
{
    double widest = 0;
    for (const widget& line : m_value_lines)
        widest = std::max(widest, line.child("baff_1_value").width_of_caption());
    // With labels 80 wide and a widest caption of 50, each icon moves right by 30. Using the
    // widest caption for all lines keeps the icons in one column.
    for (const widget& line : m_value_lines)
        line.find_child("baff_1_icon").move_by({line.child("baff_1_value").rect().width - widest, 0});
}

const unique_collection_info* baff_info_dlg::collection() const
{
    return get_unique_collection_info(m_style.collection);
}

void baff_info_dlg::ok_button_action() const
{
    close();
    const auto hub = city_utils::fast_move_logic(m_style.hub_place_tag, m_style.hub_complete_tag);
    if (!hub)
        return;
    go_to_object(hub->game_object);
    if (hub->complete_stage)
        show_dialog(collection_dlg_name, collection_dlg_params{std::string(m_style.collection)});
}

} // namespace city
