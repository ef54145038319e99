/*
 * Fills a window that splits a GSM tower's rate or capacity into the stage's own value, one row
 * for each contributing collection building, and a total. Opening it runs in a fixed order: fetch
 * the collection, sort its buildings into two lists, find the tower, then draw one of two panels.
 * Both the rows and the total come from those lists, so they must be filled before a panel is
 * drawn. OK moves the view to the hub building, opens the collection window if there is a
 * collection, and closes this one.
 */
#include "map/services/city_uber_telecom_info_bubble_dlg.h"

#include "core/string_extensions.h"
#include "engine/collections/unique_collections.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/map/uber_buildings.h"
#include "engine/model/field.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "map/services/city_uber_telecom_util.h"

namespace city {
namespace {

constexpr std::string_view hub_building = "center_of_unique_structures_buildsite";

std::string grouped(amount value)
{
    return framework().formats().format_digit_grouping(value);
}

/// The building as it stands on the player's field, else its type.
const object_info* standing_info(std::string_view type_name, const object_info& type)
{
    // The building on the field comes first because its info supplies the description and bonus
    // shown in the row. The type's own info serves only when none is standing.
    const game_object* standing = misc_functions::find_object_on_field(type_name);
    return standing ? &standing->info() : &type;
}

/// What a listed building's current stage adds; 0 for a stage that adds nothing.
amount increase(const object_info& building, bool is_rate)
{
    // Both bonuses are optional in the stage data, so a missing one becomes 0 and can be added to
    // the total without a check.
    const gsm_stage_info& stage = building.facet<gsm_stage_info>();
    return (is_rate ? stage.population_picker_increase_ratio : stage.population_picker_increase_limit).value_or(0);
}

} // namespace

void city_uber_telecom_info_bubble_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    load_content(name);
    host().center_dialog();

    // Has to come before collect_buildings, which dereferences this pointer without testing it.
    m_collection_info = get_unique_collection_info(gsm_collection);
    if (!m_collection_info) {
        conlog("[city_uber_telecom_info_bubble_dlg] gsm collection_info is empty");
        // OK is wired here as well because this path returns early. on_ok copes with the null
        // collection by leaving out the collection window.
        child("ok_button").set_action([this] { on_ok(); });
        return;
    }
    collect_buildings();
    const game_object* tower = find_object(object);
    if (!tower)
        return;
    const object_info& stage = tower->info();
    child("title").set_caption(fmt::format("{} {}", stage.description, city_uber_telecom_util::stage_text(stage)));
    if (type_info == static_cast<int>(type_bubble_info_dlg::resident))
        fill_rate(stage);
    else
        fill_capacity(stage);
    child("ok_button").set_action([this] { on_ok(); });
}

// Sorts by the last stage of each build line, not the present one, so a building that adds nothing
// yet still gets its row, with "+ 0". A building whose last stage raises both values lands in both
// lists. The lists borrow their pointers and own nothing.
void city_uber_telecom_info_bubble_dlg::collect_buildings()
{
    const object_info_provider& factory = framework().object_factory();
    for (const std::string& type_name : m_collection_info->buildings) {
        const object_info* type = factory.get_object_info_by_type_name(type_name);
        const auto line = factory.get_build_line_object_info(type_name);
        // The check for an empty line also protects line.back() below.
        if (!type || line.empty())
            continue;
        const gsm_stage_info& final_stage = line.back()->facet<gsm_stage_info>();
        if (final_stage.population_picker_increase_limit.value_or(0) > 0)
            m_capacity_buildings.push_back(standing_info(type_name, *type));
        if (final_stage.population_picker_increase_ratio.value_or(0) > 0)
            m_rate_buildings.push_back(standing_info(type_name, *type));
    }
}

void city_uber_telecom_info_bubble_dlg::fill_rate(const object_info& stage)
{
    const widget panel = child("background_resident").show();
    const amount own = stage.facet<gsm_stage_info>().population_to_coins_ratio;
    panel.find_child("info_title").set_caption(tr("*CityUberTelecomInfoTotalTootltipForResident", "For resident:"));
    panel.find_child("info_title_value").set_caption(grouped(own));
    // The total starts from the stage's own value. With an own rate of 10 and two buildings adding
    // 3 and 0, the rows read "+ 3" and "+ 0" and the total is 13.
    m_total = own;
    for (int i = 1; const object_info* building : m_rate_buildings) {
        fill_row(panel, i++, *building, increase(*building, true));
        m_total += increase(*building, true);
    }
    // The two panels exclude each other: each fill method shows its own and hides the other.
    child("background_limit").hide();
    panel.find_child("total_title").set_caption(tr("*CityUberTelecomInfoTotalTootltipTotal", "Total:"));
    panel.find_child("total_value").set_caption(grouped(m_total));
}

void city_uber_telecom_info_bubble_dlg::fill_capacity(const object_info& stage)
{
    const widget panel = child("background_limit").show();
    // Unlike the rate, the coin limit is optional in the stage data; a stage without one starts
    // the sum at 0.
    const amount own = stage.facet<gsm_stage_info>().coins_limit.value_or(0);
    panel.find_child("info_title").set_caption(tr("*CityUberTelecomInfoTotalTootltipCapacity", "Capacity:"));
    panel.find_child("info_title_value").set_caption(grouped(own));
    m_total = own;
    for (int i = 1; const object_info* building : m_capacity_buildings) {
        fill_row(panel, i++, *building, increase(*building, false));
        m_total += increase(*building, false);
    }
    child("background_resident").hide();
    panel.find_child("total_title").set_caption(tr("*CityUberTelecomInfoTotalTootltipTotal", "Total:"));
    panel.find_child("total_value").set_caption(grouped(m_total));
}

// The row number selects the widgets by name: i = 2 writes baff_2_title and baff_2_value. The
// caller passes the same value that it adds to the total, so rows and sum agree.
void city_uber_telecom_info_bubble_dlg::fill_row(
    const widget& panel, int i, const object_info& building, amount value) const
{
    panel.find_child(fmt::format("baff_{}_title", i))
        .set_caption(replace_fields(
            tr("*CityUberTelecomInfoTootltipBaffDescription", "{value}:"), {{"value", building.description}}));
    panel.find_child(fmt::format("baff_{}_value", i))
        .set_caption(
            replace_fields(tr("*CityUberTelecomInfoTootltipBaffValue", "+ {value}"), {{"value", grouped(value)}}));
}

void city_uber_telecom_info_bubble_dlg::on_ok()
{
    // Without the hub on the field there is nothing to look at, so OK only closes the window.
    if (const game_object* hub = field().find_object_by_type_name(hub_building)) {
        framework().scene_view().focus_on_object(*hub, true);
        if (m_collection_info)
            show_dialog(collection_dlg_name, collection_dlg_params{std::string(gsm_collection)});
    }
    close();
}

} // namespace city
