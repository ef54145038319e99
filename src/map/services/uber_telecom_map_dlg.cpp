/*
 * Fills the window of the zones' towers from the map's live objects. At opening it loads the
 * layout, fills the zone cells, sets up the upgrade button and stores the highest possible sum of
 * stages, which the percentage in the totals later divides by. A change of the country's state
 * then rewrites the totals and the tooltips of working towers, while the cells' pictures, their
 * press handlers and the upgrade button keep what they got at opening. Press handlers hold object
 * ids, not object pointers, because they run long after the call that made them.
 */
#include "map/services/uber_telecom_map_dlg.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/map/map_field.h"
#include "engine/map/uber_buildings.h"
#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/scene/metro_style_dialog.h"
#include "engine/ui/layouts.h"
#include "map/city_room_zone_unlock_descr_helper.h"
#include "map/services/city_uber_telecom_util.h"
#include "support/containers.h"

namespace city {
namespace {

using namespace city_uber_telecom_util;

/// The tower picture of each zone, by zone number.
constexpr std::array<int, service_map_dlg::max_zone_id> zone_to_icon = {6, 1, 2, 8, 4, 7, 9, 10, 3, 5};

// Zones count from 1 and the table from 0, hence the minus 1; `at` throws for a zone outside the
// table. Zone 7 in grey reads entry 6, which is 9, and gives "gsm_tower_09_gray"; zone 8 reads 10
// and gives "gsm_tower_010", as the 0 is a fixed part of the name.
std::string tower_image(int zone, bool gray)
{
    return ui_utils::get_device_texture_name(
        fmt::format("gsm_tower_0{}{}", zone_to_icon.at(zone - 1), gray ? "_gray" : ""));
}

std::string compact(amount value)
{
    return framework().formats().format_digit_compact(value, false, true);
}

std::string progress_text(amount coins, amount limit)
{
    return replace_fields(tr("*CityUberTelecomTootltipProgressLabel", "{value1} / {value2}"),
        {{"value1", compact(coins)}, {"value2", compact(limit)}});
}

/// The zone's first tower, construction site or stage.
game_object* first_tower(const field_bound& record)
{
    // A missing list and an empty one both give null here. Code that must tell them apart, as
    // fill_zone does, has to read the list itself.
    const auto towers = get_map_field().get_uber_telecom(record.field_key);
    return towers && !towers->empty() ? towers->front() : nullptr;
}

} // namespace

void uber_telecom_map_dlg::on_init_dialog()
{
    // The layout comes first, since the cells and the upgrade button are looked up in it.
    load_content(name);
    host().set_theme_flags(theme_flag_close | theme_flag_info);
    draw_zones("uber_telecom_map_cell",
        [this](int zone, const widget& cell, const field_bound& record) { fill_zone(zone, cell, record); });
    update_button_info();
    // Summed once per opening: it depends on the object descriptions and not on what the player
    // has built, so state changes need not repeat it.
    m_total_profit_maximum = get_total_prifit_maximum();
}

void uber_telecom_map_dlg::on_post_init_dialog()
{
    child("info_button").set_action([this] { on_info_button_pressed(); });
    update_total_info();
}

void uber_telecom_map_dlg::fill_zone(int zone, const widget& cell, const field_bound& record)
{
    // Without a list the cell stays empty; a zone with no tower yet is grey and leads to the shop.
    const auto towers = get_map_field().get_uber_telecom(record.field_key);
    if (!towers)
        return;
    const game_object* tower = towers->empty() ? nullptr : towers->front();
    // A tower that is_improve turns down is drawn grey as well, but its pointer is passed on, so
    // that a press leads to that object and not to the shop.
    if (tower && is_improve(*tower))
        fill_telecom_active_cell(cell, *tower, zone);
    else
        fill_telecom_inactive_cell(cell, tower, zone);
}

void uber_telecom_map_dlg::fill_telecom_active_cell(const widget& cell, const game_object& tower, int zone)
{
    const widget active = cell.find_child("uber_telecom_active");
    if (!active)
        return;
    const std::string image = tower_image(zone, false);
    const callback focus = [id = tower.id()] { focus_on_object(id); };
    active.set_image_name(image).set_pressed_image(image).set_hit_image(image).show().set_action(focus);
    cell.find_child("zone_active_button").set_action(focus);
    // An id of 0 means that the window is about no tower, so the test for 0 keeps every marker
    // hidden in that case.
    if (m_object != 0 && m_object == tower.id())
        find_child(fmt::format("marker_{}", zone)).show();
    fill_tooltip(tower, zone);
}

void uber_telecom_map_dlg::fill_tooltip(const game_object& tower, int zone)
{
    const widget place = find_child(fmt::format("tooltip_content_{}", zone));
    if (!place)
        return;
    framework().json_ui_manager().build_from_resource("uber_telecom_map_tooltip", place);
    // The tooltip's texts need the zone's record on the map; the tail is shown with or without it.
    if (get_map_field().get_bound_by_id(zone))
        show_tower(place, tower, zone);
    find_child(fmt::format("tooltip_tail_{}", zone)).show();
}

void uber_telecom_map_dlg::show_tower(const widget& tooltip, const game_object& tower, int zone) const
{
    const object_info& stage = tower.info();
    const gsm_stage place_in_chain = get_current_max_stage(stage);
    // Zones count from 1 here while the description is asked for by zone - 1, so zone 1 asks for
    // 0. A description without a name leaves the stage alone in the caption: "(2/5)" for stage 2
    // of 5.
    const auto descr = get_room_zone_unlock_descr(game().room_id, zone - 1, 0);
    tooltip.find_child("zone_name")
        .set_caption(
            fmt::format("{}({}/{})", descr.name.value_or(""), place_in_chain.current, place_in_chain.max_stage));
    tooltip.find_child("population_coins_label").set_caption(to_text(tower_ratio(stage)));
    const amount limit = tower_limit(stage);
    tooltip.find_child("progress_bar")
        .set_range(0, static_cast<double>(limit))
        .set_pos(static_cast<double>(coins_left(tower)));
    tooltip.find_child("progress_label").set_caption(progress_text(coins_left(tower), limit));
}

void uber_telecom_map_dlg::notify_callback(const notification& event)
{
    if (event.is(events::country_state_changed))
        follow_towers();
}

void uber_telecom_map_dlg::follow_towers()
{
    update_total_info();
    for (int zone = 1; zone <= max_zone_id; ++zone) {
        const field_bound* record = get_map_field().get_bound_by_id(zone);
        // The tower is looked up anew on each change, so one that has been replaced by its next
        // stage since the opening is shown with its present stage, rate and limit. Zones without a
        // record, a working tower or a tooltip are passed over.
        const game_object* tower = record ? first_tower(*record) : nullptr;
        const widget tooltip = find_child(fmt::format("tooltip_content_{}", zone));
        if (tower && tooltip && is_improve(*tower))
            show_tower(tooltip, *tower, zone);
    }
}

void uber_telecom_map_dlg::fill_telecom_inactive_cell(const widget& cell, const game_object* tower, int zone)
{
    const widget inactive = cell.find_child("uber_telecom_inactive");
    if (!inactive)
        return;
    inactive.show();
    const std::string icon_tag = fmt::format("state_icon_{}", zone);
    // 0 stands for "no tower" inside the handler and selects the shop, where zone 3 leads to
    // "population_picker3_buildsite".
    const object_id tower_id = tower ? tower->id() : 0;
    const callback press = [this, icon_tag, tower_id, zone] {
        // The jump is handed over as a callback to the marker's animation instead of being run
        // directly on the press. The inner lambda copies the id and the zone, so it does not
        // depend on the outer one staying alive.
        move_animation_marcker(icon_tag, [tower_id, zone] {
            if (tower_id != 0)
                return focus_on_object(tower_id);
            show_in_shop("uber_telecom", fmt::format("population_picker{}_buildsite", zone));
        });
    };
    const std::string image = tower_image(zone, true);
    // The cell, its button and the state icon share one handler, so a press on any of them does
    // the same.
    inactive.set_image_name(image).set_pressed_image(image).set_hit_image(image).set_action(press);
    cell.find_child("zone_active_button").set_action(press);
    find_child(icon_tag).show().set_action(press);
}

amount uber_telecom_map_dlg::get_total_prifit_maximum()
{
    // Every stage of a chain leads to the same final stage, so the set keeps each final type once.
    // Three stages that end in one with `stage_int` 3 add 3 to the sum, not 9.
    std::set<std::string> final_stages;
    for (const object_info* info : get_object_info_by_superclass("population_picker_base"))
        if (const object_info* last = find_final_building_object(*info))
            final_stages.insert(last->type_name);
    amount maximum = 0;
    // Names that no longer resolve add nothing, and a negative `stage_int` counts as 0, as it does
    // in update_total_info, so that both sides of the percentage are measured alike.
    for (const std::string& type_name : final_stages)
        if (const object_info* info = framework().object_factory().get_object_info_by_type_name(type_name))
            maximum += std::max(0, info->facet<gsm_stage_info>().stage_int);
    return maximum;
}

void uber_telecom_map_dlg::update_total_info()
{
    amount total_limit = 0;
    amount total_coins = 0;
    amount completion = 0;
    for (int zone = 1; zone <= max_zone_id; ++zone) {
        const field_bound* record = get_map_field().get_bound_by_id(zone);
        // A zone that is not available counts as having no tower. is_improve is not asked here, so
        // a first object that is not yet a working tower also enters the sums with what its
        // description holds.
        const game_object* tower = record && record->is_available ? first_tower(*record) : nullptr;
        if (!tower)
            continue;
        const gsm_stage_info& stage = tower->info().facet<gsm_stage_info>();
        const amount limit = stage.coins_limit.value_or(0);
        total_limit += limit;
        // The additional limit goes only to towers with a limit of their own: a limit of 500 and
        // an addition of 100 make 600, while a stage without a limit adds 0 and not 100.
        if (limit > 0)
            total_limit += get_gsm_additional_limit();
        total_coins += coins_left(*tower);
        completion += std::max(0, stage.stage_int);
    }

    // The window has two bottom panels, and whether it was opened for a tower decides which one is
    // shown and filled.
    const widget panel = find_child(m_object != 0 ? "bottom_panel_3_section" : "bottom_panel_2_section");
    if (!panel)
        return;
    panel.show();
    const widget progress = panel.find_child("total_coins_progress");
    progress.find_child("total_coins_progress_bar")
        .set_range(0, static_cast<double>(total_limit))
        .set_pos(static_cast<double>(total_coins));
    progress.find_child("progress_label").set_caption(progress_text(total_coins, total_limit));
    // Guards the division: with no final stages known the percentage text is left untouched.
    if (m_total_profit_maximum > 0) {
        const double share = static_cast<double>(completion) / static_cast<double>(m_total_profit_maximum) * 100;
        // The cast drops the fraction and the cap holds the result at 100: a completion of 7 out
        // of 40 is 17.5 and shows as 17%.
        const auto percent = std::min<std::int64_t>(static_cast<std::int64_t>(share), 100);
        panel.find_child("total_percent_progress_value")
            .set_caption(replace_fields(tr("*CityBeltwayDlgTootltipPercent", "{value}%"), {{"value", percent}}));
    }
}

void uber_telecom_map_dlg::update_button_info()
{
    // Without a tower, or when its id no longer finds one, neither the button nor the "fully
    // built" label is touched.
    game_object* tower = m_object != 0 ? find_object(m_object) : nullptr;
    if (!tower)
        return;
    const object_info& stage = tower->info();
    const gsm_stage place = get_current_max_stage(stage);
    const widget button = find_child("upgrade_button");
    // At the last stage the label takes the button's place, and the early return leaves the button
    // without an action.
    if (place.current == place.max_stage) {
        button.hide().set_active(false);
        find_child("fully_built_label")
            .show()
            .set_caption(replace_fields(tr("*CityUberTelecomMapDlgFullyBuiltLabel", "\"{name}\" is fully built"),
                {{"name", stage.description}}));
        return;
    }
    const object_id id = tower->id();
    button.show().set_action([id] {
        // The tower is searched again at the press; if it is gone by then, the press does nothing.
        if (game_object* upgraded = find_object(id))
            show_metro_style_dialog(*upgraded, "apply");
    });
    find_child("upgrade_button_label")
        .set_caption(replace_fields(
            tr("*CityUberTelecomMapDlgUpgradeButtonText", "Upgrade  \"{name}\""), {{"name", stage.description}}));
}

void uber_telecom_map_dlg::on_info_button_pressed()
{
    show_uber_telecom_info_dlg();
}

bool uber_telecom_map_dlg::find_value_in_table(const std::vector<std::string>* list, std::string_view value)
{
    // A null list counts as an empty one and is tested first, before it is dereferenced.
    return list && std::ranges::find(*list, value) != list->end();
}

} // namespace city
