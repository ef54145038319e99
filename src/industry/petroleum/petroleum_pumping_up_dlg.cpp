/*
 * Shows the stages of a pumping station and of its pipeline side by side, with the hourly
 * throughput of each pipeline stage, and leads the player to the next improvement. Opening reads
 * both stages into m_stages, remembers how the unreached lines look, then fills the throughput
 * column and colours the reached lines. The list cells and the colouring draw from m_stages, so a
 * notification that finds other stages replaces it first and then redraws them. The buttons
 * improve nothing in the dialog itself: one focuses the station, the other passes a quest tag to
 * improve_pipeline.
 */
#include "industry/petroleum/petroleum_pumping_up_dlg.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/industry/petroleum.h"
#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/ui/list.h"
#include "support/containers.h"
#include "ui_common/info_dlg_params.h"

#include <cmath>

namespace city::industry {
namespace {

constexpr int pumping_up_theme_flags = 18;
// The stage records give throughput per second, while the column shows it per hour.
constexpr double seconds_per_hour = 3600;
constexpr rgba reached_color = rgba::from_bytes(255, 255, 255, 255);
constexpr rgba reached_shadow = rgba::from_bytes(121, 121, 121, 76);

/// The row's stage against the stage reached.
enum class stage_look { built, next, later };

// Rows and stages count from 1, and a reached stage of 0 means that none is built. With 2 reached,
// rows 1 and 2 are built, row 3 is next and row 4 is later; so at most one row of a column offers
// its button.
stage_look look_of(int row, int reached)
{
    if (reached >= row)
        return stage_look::built;
    return row - reached == 1 ? stage_look::next : stage_look::later;
}

// The two halves of a cell name their buttons differently, hence the tag as a parameter. The built
// case leaves the button and the previous-stage caption as the new cell has them.
void show_look(const widget& item, stage_look look, std::string_view button_tag)
{
    const widget complete = item.find_child("complete_item_caption");
    const widget previous = item.find_child("improve_prev_stage_item_caption");
    const widget button = item.find_child(button_tag);
    switch (look) {
    case stage_look::built:
        item.set_color_type(lumo_substrate_color_type::green);
        complete.set_caption(tr("*CityOilPumpingUpDlgCostracted", "CONSTRACTED"));
        break;
    case stage_look::next:
        complete.hide();
        previous.hide();
        button.show();
        break;
    case stage_look::later:
        complete.hide();
        previous.show().set_caption(tr("*CityOilImprovePrevStage", "Improve previous stage"));
        button.hide();
        break;
    }
}

// The row number replaces {value} in the translated text, so row 2 ends in "level 2".
void show_stage_name(const widget& item, const object_info& info, int row, std::string_view level_default)
{
    item.find_child("item_name_caption")
        .set_caption(
            info.description + " " + replace_fields(tr("*CityOilPumpingLevel", level_default), {{"value", row}}));
    item.find_child("item_icon").set_image_name(info.shop_image_path).set_ready_progress_as_indicator();
}

} // namespace

void petroleum_pumping_up_dlg::on_init_dialog()
{
    // Without a station m_stages keeps its initial values, and the window still opens with them.
    if (const game_object* station = find_object(object))
        m_stages.get_petrolium_station_pipeline_stage(*station);
    bind_delegate("petroleum_pumping_up_spinboard_delegate",
        {[] { return petroleum_stage_count; }, std::bind_front(&petroleum_pumping_up_dlg::create_cell, this)});
    load_content("petroleum_pumping_up_dlg");
    host()
        .center_dialog()
        .set_theme_flags(pumping_up_theme_flags)
        .set_caption(tr("*CityOilPumpingUpDlgName", "PumpingUp"));
    // The looks must be taken before colour_reached_stages paints over them, since they are the
    // sole source for turning a line back when a stage is lost. Stage n lies at index n - 1.
    for (int stage = 1; stage <= petroleum_stage_count; ++stage) {
        const widget speed = find_child(fmt::format("speed_cell_{}", stage));
        const widget caption = find_child(fmt::format("speed_caption_cell_{}", stage));
        m_unreached_looks.push_back({find_child(fmt::format("oil_line_cell_{}", stage)).image_name(),
            find_child(fmt::format("oil_line_arrow_{}", stage)).image_name(), speed.color(), speed.shadow(),
            caption.color(), caption.shadow()});
    }
    fill_throughput_column();
    colour_reached_stages();
}

void petroleum_pumping_up_dlg::notify_callback(const notification& event)
{
    // A refusal, a command run again or a change from outside may move the stages: the window shows them as they are.
    if (!event.is(events::country_field_changed) && !event.is(events::country_state_changed))
        return;
    // The station is looked up anew at each event, so one that no longer exists just leaves the
    // window as it is.
    const game_object* station = find_object(object);
    if (!station)
        return;
    // The stages are read into a separate object to compare them with those shown; the two events
    // also come for changes that leave both stages alone, and these redraw nothing.
    petroleum_stages now;
    now.get_petrolium_station_pipeline_stage(*station);
    if (now.pumping_object_current_stage == m_stages.pumping_object_current_stage &&
        now.low_pipeline_stage == m_stages.low_pipeline_stage)
        return;
    m_stages = std::move(now);
    show_stages();
}

// The order matters: fill_throughput_column appends to the vector, so without the clearing the old
// names would stay in front, and the list comes last because its lower items take their names from
// that vector.
void petroleum_pumping_up_dlg::show_stages()
{
    m_pipeline_stage_throughput_type_name_vector.clear();
    fill_throughput_column();
    colour_reached_stages();
    list_widget(find_child("spinboard")).update_content();
}

// The row advances only for a type that has a throughput, so a type without a record or with an
// empty text leaves no gap, and the vector's index stays the column's row less one. The hourly
// figure is rounded down: 0.0125 per second gives 45.
void petroleum_pumping_up_dlg::fill_throughput_column()
{
    int row = 1;
    for (const std::string& type_name : m_stages.pipeline_stage_type_name_vector) {
        const object_info* stage = find_info(type_name);
        const std::string throughput = stage ? stage->facet<pumping_info>().throughput : "";
        if (throughput.empty())
            continue;
        const double per_second = to_number(throughput).value_or(0);
        find_child(fmt::format("speed_cell_{}", row)).set_caption(to_text(std::floor(per_second * seconds_per_hour)));
        find_child(fmt::format("speed_caption_cell_{}", row)).set_caption(tr("*CityOilPumpingSpeedInHour", "in hour"));
        m_pipeline_stage_throughput_type_name_vector.push_back(type_name);
        ++row;
    }
}

void petroleum_pumping_up_dlg::colour_reached_stages()
{
    const int reached = std::min(m_stages.pumping_object_current_stage, m_stages.low_pipeline_stage);
    for (int stage = reached + 1; stage <= std::ssize(m_unreached_looks); ++stage) {
        const unreached_look& look = m_unreached_looks[stage - 1];
        find_child(fmt::format("oil_line_cell_{}", stage)).set_image_name(look.line_image);
        find_child(fmt::format("oil_line_arrow_{}", stage)).set_image_name(look.arrow_image);
        find_child(fmt::format("speed_cell_{}", stage)).set_color(look.speed_color).set_shadow(look.speed_shadow);
        find_child(fmt::format("speed_caption_cell_{}", stage))
            .set_color(look.caption_color)
            .set_shadow(look.caption_shadow);
    }
    for (int stage = 1; stage <= std::min(reached, petroleum_stage_count); ++stage) {
        find_child(fmt::format("oil_line_cell_{}", stage))
            .set_image_name(ui_utils::get_device_texture_name(fmt::format("oil_line_{}_green", stage)));
        find_child(fmt::format("oil_line_arrow_{}", stage))
            .set_image_name(ui_utils::get_device_texture_name("oil_arrow_gold"));
        for (const char* prefix : {"speed_cell_", "speed_caption_cell_"})
            find_child(fmt::format("{}{}", prefix, stage)).set_color(reached_color).set_shadow({reached_shadow});
    }
}

// The list counts its cells from 0, the stages from 1.
widget petroleum_pumping_up_dlg::create_cell(const widget& list, int index, const rectangle& rect) const
{
    const widget row = list.create_child("petroleum_pumping_up_cell", rect);
    row.set_rect(rect);
    fill_top_item(row.find_child("top_item"), index + 1);
    fill_low_item(row.find_child("low_item"), index + 1);
    return row;
}

void petroleum_pumping_up_dlg::fill_top_item(const widget& item, int row) const
{
    // A row beyond the known stages keeps its item as laid out, with no name and no action.
    const std::string* type_name = element_at(m_stages.petroleum_pumping_station_stage_type_name_vector, row - 1);
    if (!type_name)
        return;
    if (const object_info* stage = find_info(*type_name))
        show_stage_name(item, *stage, row, " level {value}");
    show_look(item, look_of(row, m_stages.pumping_object_current_stage), "build_button");
    const widget button = item.find_child("build_button");
    button.find_child("btn_label").set_caption(tr("*CityOilBtnImprove", "Improve"));
    button.set_action([this] { improve_petroleum_pumping_station(); });
}

void petroleum_pumping_up_dlg::fill_low_item(const widget& item, int row) const
{
    // The names come from the vector that the throughput column filled, not from all the pipeline
    // types, so a row here and the speed beside it belong to the same stage.
    const std::string* type_name = element_at(m_pipeline_stage_throughput_type_name_vector, row - 1);
    if (!type_name)
        return;
    if (const object_info* stage = find_info(*type_name))
        show_stage_name(item, *stage, row, "level {value}");
    show_look(item, look_of(row, m_stages.low_pipeline_stage), "improve_button");
    const widget button = item.find_child("improve_button");
    button.find_child("btn_label")
        .set_caption(row == 1 ? tr("*CityOilBtnBuild", "Build") : tr("*CityOilBtnImprove", "Improve"));
    // The tag vector needs an entry for each row that has a throughput. The action holds its own
    // copy of the tag and so does not depend on the dialog.
    const std::string tag(pipeline_stage_quest_tag_vector[row - 1]);
    button.set_action([tag] { improve_pipeline(tag); });
}

void petroleum_pumping_up_dlg::improve_petroleum_pumping_station() const
{
    if (const game_object* station = find_object(object))
        focus_object(*station);
}

// The callback's number is ignored, as the same four cells are shown whatever it is.
void show_petroleum_info_dlg::info_button_action_callback(int)
{
    show_dialog(info_dlg_4_cells,
        info_dlg_params{tr("*CityOilInfoCption", "Petroleum"),
            {{"*CityOilInfoCell0", "Extract oil", "petroleum_info_0"},
                {"*CityOilInfoCell1", "Pumped oil in petroleum storage", "petroleum_info_1"},
                {"*CityOilInfoCell2", "Recycle oil products", "petroleum_info_2"},
                {"*CityOilInfoCell3", "Implement oil", "petroleum_info_3"}}});
}

} // namespace city::industry
