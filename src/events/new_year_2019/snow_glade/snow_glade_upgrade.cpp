/*
 * Fills the upgrade page of a snow glade on top of the common upgrade panel, and registers the
 * page with its material cell. The base class drives the page and calls back for the next stage;
 * this class adds the description, the tab caption and the tablet list layout.
 */
#include "events/new_year_2019/snow_glade/snow_glade_upgrade.h"

#include "core/string_extensions.h"
#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/list.h"
#include "events/new_year_2019/snow_glade/seasonal_upgrade_cell.h"
#include "support/containers.h"

namespace city::new_year {
namespace {

constexpr std::string_view page_name = "snow_glade_upgrade";
constexpr std::string_view cell_name = "snow_glade_upgrade_cell";

constexpr int wide_list_cell_count = 3;
constexpr double wide_list_drop = 15;

} // namespace

snow_glade_upgrade::snow_glade_upgrade() : common_upgrade_panel({.layout = page_name, .sets_middle_panel = true}) {}

void snow_glade_upgrade::load_resource()
{
    // The base load runs first, because the lines below look up and change widgets of the loaded
    // layout.
    common_upgrade_panel::load_resource();
    find_child("build_label_description")
        .set_caption(tr("*CityNewYear2019SnowGladeReward", "An elf with gifts may appear on this site"));
    if (!framework().device().is_phone)
        if (const widget list = find_child("construction_spinboard"))
            list_widget(list).set_visible_count(wide_list_cell_count).move_by({0, wide_list_drop});

    // The caption counts stages along the building line: stage 2 of a line of 5 reads "Clearing
    // (2/5)", and an unset stage number shows as 0. curr_object_info must be set by now.
    const auto stages = framework().object_factory().get_build_line_object_info(curr_object_info->type_name);
    set_caption_tab(replace_fields(tr("*CityNewYearLeisureCaptionTab", "Clearing ({value1}/{value2})"),
        {{"value1", object_stage_current_number.value_or(0)}, {"value2", count_of(stages)}}));
}

void snow_glade_upgrade::fill_next_stage(const object_info& next)
{
    fill_after_half_widgets(next);
}

void register_snow_glade(engine& host)
{
    // The page name is also the layout name given to the constructor, so the two must stay equal.
    host.modules().add<snow_glade_upgrade>(page_name);
    host.modules().add<seasonal_upgrade_cell>(cell_name);
}

} // namespace city::new_year
