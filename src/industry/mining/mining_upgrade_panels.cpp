/*
 * Fills the upgrade pages of a quarry and of mining equipment with hourly productivity figures.
 * For a half of the quarry page the base panel's fill runs first, then a column of boxes is built,
 * from the equipment whose place requires the shown stage or, when there is none, from the stage's
 * own limits. Both routes end in place_box, which stacks a new box by its number and retags its
 * label and image so that the next box can be addressed. The equipment page writes one label and
 * one image instead. Productivity is held per second and shown per hour, and coins get no figure.
 */
#include "industry/mining/mining_upgrade_panels.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/industry/mining.h"
#include "engine/log.h"
#include "engine/map/uber_buildings.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"

#include <cmath>

namespace city::industry {
namespace {

constexpr std::array<std::string_view, 9> equipment_kinds = {
    "platinum", "coal", "diamond", "uranus", "silicon", "gold", "ore", "gas", "wood"};
constexpr double seconds_per_hour = 3600;
constexpr double default_box_gap = 5;

/// "gas_res" gives "gas".
std::string_view resource_kind(std::string_view name)
{
    // Without "_res" in the name, find gives npos and the whole name comes back. The result is a
    // view into the argument, so it must not outlive that string.
    return name.substr(0, name.find("_res"));
}

std::string per_hour_text(double per_second)
{
    // Adding 0.5 before the floor rounds to the nearest whole: 0.001 a second is 3.6 an hour, 4.1
    // after the addition, and shows as 4.
    const auto hourly = to_whole(std::floor(per_second * seconds_per_hour + 0.5));
    return fmt::format("{} {}", hourly, tr("*CityTrainUpgradeProductivityHour", "per hour"));
}

double productivity_of(const mining_info& mining, std::string_view name)
{
    // The limits are dereferenced without a test, so a caller checks first that
    // productivity_limits is set. A resource missing from them counts as 0.
    const auto found = mining.productivity_limits->find(name);
    return found == mining.productivity_limits->end() ? 0 : found->second;
}

/// The equipment kinds whose place requires the quarry stage, in the kinds' order.
std::vector<std::string_view> bound_kinds(const object_info& stage)
{
    std::vector<std::string_view> kinds;
    for (std::string_view kind : equipment_kinds) {
        const object_info* place = find_info(fmt::format("{}_mining_equipment_place", kind));
        // Null here means that the kind has no place object; a place without any requirement gives
        // a pointer to an empty value. The condition below tests both before it searches the list.
        const auto* required = place ? &get_mining_info(*place).required : nullptr;
        if (required && *required && std::ranges::find(**required, stage.type_name) != (*required)->end()) {
            kinds.push_back(kind);
            conlog("Using res = {}", kind);
        }
    }
    if (kinds.empty())
        conlog("Not using res");
    return kinds;
}

} // namespace

void city_quarry_upgrade::fill_half(const object_info& stage, std::string_view suffix, std::optional<int> stage_number)
{
    common_upgrade_panel::fill_half(stage, suffix, stage_number);
    make_resource_boxes(stage, suffix);
}

void city_quarry_upgrade::make_resource_boxes(const object_info& stage, std::string_view suffix) const
{
    // This test comes before the search for equipment, so a stage without limits of its own gets
    // no boxes even if equipment requires it.
    if (!get_mining_info(stage).limits)
        return conlog("get_limit absent");
    const std::vector<std::string_view> kinds = bound_kinds(stage);
    if (kinds.empty())
        make_own_limit_boxes(stage, suffix);
    else
        make_equipment_boxes(kinds, suffix);
}

void city_quarry_upgrade::make_equipment_boxes(
    const std::vector<std::string_view>& kinds, std::string_view suffix) const
{
    // One count runs through all kinds, so their boxes form a single column. A kind that is
    // skipped uses up no number: two resources of one kind and one of the next become boxes 0, 1
    // and 2.
    int number = 0;
    for (std::string_view kind : kinds) {
        const object_info* buildsite = find_info(fmt::format("{}_mining_equipment_buildsite", kind));
        if (!buildsite) {
            conlog("buildsite_info is nill");
            continue;
        }
        if (!get_mining_info(*buildsite).is_buildsite) {
            conlog("buildsite_info.find_final_building_object absent");
            continue;
        }
        // The figures come from the final building that the buildsite leads to, not from the place
        // object that tied the kind to the stage.
        const object_info* final_stage = find_final_building_object(*buildsite);
        if (!final_stage) {
            conlog("final_stage_info is nill");
            continue;
        }
        const mining_info& mining = get_mining_info(*final_stage);
        if (!mining.productivity_limits) {
            conlog("get_productivity_limit absent");
            continue;
        }
        for (const std::string& name : mining.resource_names)
            if (name != "coins")
                place_box("quarry_equip_resource_widget", suffix, number++,
                    per_hour_text(productivity_of(mining, name)),
                    fmt::format("mining_icon_up_max_{}_res", resource_kind(name)));
    }
}

void city_quarry_upgrade::make_own_limit_boxes(const object_info& stage, std::string_view suffix) const
{
    const mining_info& mining = get_mining_info(stage);
    // Rises only when a box is placed, so leaving out coins makes no hole in the column.
    int number = 0;
    for (const std::string& name : mining.resource_names) {
        if (name == "coins")
            continue;
        const auto limit = mining.limits->find(name);
        // A resource listed without a limit still gets its box, showing 0.
        const amount value = limit == mining.limits->end() ? 0 : limit->second;
        place_box("quarry_resource_widget", suffix, number++, fmt::format("{}", value),
            fmt::format("mining_icon_max_{}", resource_kind(name)));
    }
}

void city_quarry_upgrade::place_box(
    std::string_view layout, std::string_view suffix, int number, std::string_view label, std::string_view image) const
{
    // The tag joins number and suffix, so boxes with the same number under different suffixes stay
    // distinct.
    const widget box = find_child(suffix).create_child(layout).set_tag(fmt::format("res_box_{}_{}", number, suffix));
    const widget delta = find_child("res_widgets_delta_y");
    if (!delta)
        conlog("not found res_widgets_delta_y");
    const double gap = delta ? delta.rect().height : default_box_gap;
    const rectangle rect = box.rect();
    // Offsets are counted from where the layout puts a new box: with a height of 40 and a gap of
    // 5, box 2 sits 90 lower and box 0 stays in place.
    box.set_position({rect.x, rect.y + number * (rect.height + gap)});

    // The template tags are those of the newest box: every earlier box's were given its own.
    find_child("res_label").set_caption(label).set_tag(fmt::format("res_label_{}_{}", number, suffix));
    find_child("res_image")
        .set_image_name(ui_utils::get_device_texture_name(image))
        .set_tag(fmt::format("res_image_{}_{}", number, suffix));
}

void city_equipment_upgrade::fill_stage_productivity(const widget& productivity, const object_info& stage)
{
    const mining_info& mining = get_mining_info(stage);
    if (!mining.productivity_limits)
        return conlog("get_productivity_limit absent");
    // There is one label and one image for all resources, so the last one with a positive limit is
    // what the page shows. If none has one, both widgets stay as they were.
    for (const std::string& name : mining.resource_names) {
        const double limit = name == "coins" ? 0 : productivity_of(mining, name);
        if (limit <= 0)
            continue;
        productivity.find_child("label").set_caption(per_hour_text(limit));
        productivity.find_child("image").set_image_name(
            ui_utils::get_device_texture_name(fmt::format("mining_icon_lim_long_{}", resource_kind(name))));
    }
}

void city_equipment_upgrade::fill_next_stage(const object_info& next)
{
    fill_property_widgets(result_stage_plate(next), next, {"exp", "power", "water"});
}

} // namespace city::industry
