/*
 * Answers the name of a group property with a fixed list of tags. The lists are constants that
 * last for the whole program, so the returned span stays valid and the caller has nothing to free.
 */
#include "core/startup/city_group_property_helper.h"

namespace city::city_group_property_helper {
namespace {

constexpr std::string_view railroad_tags[] = {"bozar_tarvelund_unity", "busan_bozar", "busan_bozar_island",
    "busan_kenroku", "busan_tarvelund_unity", "busan_nyugati", "busan_royal", "cascade_bozar", "cascade_royal",
    "catalysts_plant_gas", "catalysts_plant_gas2", "catalysts_plant_oil_st2", "central_kenroku",
    "central_tarvelund_unity", "central_nyugati", "central_royal", "composite_factory", "fiber_plant_coal",
    "fiber_plant_platinum", "fiber_plant_platinum2", "fiber_plant_wood", "fuel_factory", "grand_chateau_picardie",
    "grand_chateau_shivaji", "graphite_fiber_plant", "haven_grand_chateau", "haven_shivaji", "haven_stachini",
    "high_tech_coal", "high_tech_diamonds", "high_tech_silicon1", "high_tech_uranus", "kenroku_tarvelund_unity",
    "railroad_uranus_diamonds"};

// The spelling is part of the tag and is not the same as in the beltway samples: `costalis` and
// `gelicon` here appear there as `kostalis` and `gelikon`.
constexpr std::string_view beltway_road_tags[] = {"beltway_arena_solar", "beltway_costalis_ying_yang",
    "beltway_gelicon_smart", "beltway_novum_ring", "beltway_ring_gelicon", "beltway_ring_geo_vextrum",
    "beltway_smart_aquamarine", "beltway_solar_costalis", "beltway_ying_yang_novum"};

constexpr std::string_view pipe_tags[] = {"pipe_stage0", "pipe_stage1", "pipe_stage2", "pipe_stage3"};

} // namespace

// The whole name is compared, with case: `pipe_tags` gives its four tags in the order written,
// while `pipe` gives none.
std::span<const std::string_view> get_group_property_list(std::string_view group_property)
{
    if (group_property == "railroad_tags")
        return railroad_tags;
    if (group_property == "beltway_road_tags")
        return beltway_road_tags;
    if (group_property == "pipe_tags")
        return pipe_tags;
    // An empty span can be looped over without a test.
    return {};
}

} // namespace city::city_group_property_helper
