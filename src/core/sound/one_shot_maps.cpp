/*
 * Decides which one-shot sample goes with an action on an object or with the picking of a product.
 * Tables pair keys with samples. For actions, a key function reads the key from the object's
 * class, and by_key joins it with a table into the play function that an action_map holds. For
 * products, the product's text is the key itself. The two register functions add the maps to the
 * modules under names made from a context and a superclass. A key without a row plays nothing and
 * answers false.
 */
#include "core/sound/remote_music_player.h"
#include "core/sound/sound_maps.h"
#include "engine/scene/sound_map.h"
#include "support/containers.h"

namespace city {
namespace {

using namespace remote_music_player;

// The keys are superclass names, the same two that the maps using this table are registered under.
constexpr association airplane_departures[] = {
    {"airport_gamble_plane_city_factory_base", "items/send_airplane"},
    {"airport_plane_city_factory_base", "items/send_airplane"},
};

// Looked up by transport type, so a type other than "bus" stays silent.
constexpr association bus_departures[] = {
    {"bus", "items/send_bus"},
};

// Looked up by station tag. The action is the same action_send_bus as for buses; the superclass of
// the station selects this table.
constexpr association global_station_departures[] = {
    {"international_port", "items/send_ship"},
    {"global_station", "items/send_train"},
};

// Also looked up by station tag, but for train_station_terrain_base; a tag added to the global
// table has no effect here.
constexpr association station_departures[] = {
    {"central_station", "items/send_train"},
    {"gambling_central_station", "items/send_monorail"},
};

constexpr association dock_departures[] = {
    {"cargo_port", "items/send_dock"},
};

// Consulted only when the transport type is "mining_trains", with the station tag as the key. Tags
// may share a sample, as gold and platinum do.
constexpr association mining_station_picks[] = {
    {"mining_wood_station", "ic/bubble_woodworking_factory"},
    {"mining_gold_station", "ic/bubble_gold_mining_complex"},
    {"mining_platinum_station", "ic/bubble_gold_mining_complex"},
    {"mining_uranus_station", "ic/bubble_uranium_complex"},
    {"mining_oil_station1", "ic/bubble_oil_complex"},
    {"mining_oil_station2", "ic/bubble_oil_complex"},
    {"mining_gas_station", "ic/bubble_gas_production_complex"},
    {"mining_silicon_station", "ic/bubble_silicon_industrial_center"},
    {"mining_coal_station", "ic/bubble_coal_industry_center"},
    {"mining_ore_station", "ic/bubble_iron_ore_industrial_center"},
    {"mining_diamonds_station", "ic/bubble_diamond_mining_industrial_center"},
};

// The key here is the transport type, not the station tag as in the mining table.
constexpr association station_picks[] = {
    {"train", "ic/bubble_monorail_station"},
    {"gambling_train", "ic/bubble_monorail_station"},
};

// Looked up by what route_start returns for the class. Factories that share a sample still need a
// row each, because keys are compared whole.
constexpr association spaceport_part_picks[] = {
    {"fuselages_factory", "rb/3_fuselages_plant_detail_build_v4"},
    {"research_equipment_factory", "rb/6_research_equipment_plant_detail_built_1"},
    {"forebody_factory", "rb/14_fore_and_tail_plant_detail_build"},
    {"tail_section_factory", "rb/14_fore_and_tail_plant_detail_build"},
    {"engine_body_factory", "rb/17_engine_and_manipulators_plant_detail_build_v3"},
    {"manipulator_factory", "rb/17_engine_and_manipulators_plant_detail_build_v3"},
    {"bm_engine_factory", "rb/17_engine_and_manipulators_plant_detail_build_v3"},
    {"moldboard_factory", "rb/28_factory_loading_dumps_and_mill_drill_bits_detail_built_1"},
    {"boring_bit_factory", "rb/28_factory_loading_dumps_and_mill_drill_bits_detail_built_1"},
    {"engine_plant_factory", "rb/25_engine_plant_and_tracked_propulsion_detail_built_v2"},
    {"caterpillar_factory", "rb/25_engine_plant_and_tracked_propulsion_detail_built_v2"},
    {"engine_plant", "rb/36_engine_plant_and_screw_factory_detail_built"},
    {"screw_factory", "rb/36_engine_plant_and_screw_factory_detail_built"},
    {"superstructures_plant", "rb/38_bows_and_superstructures_plants_detail_built_v3"},
    {"plant_bows", "rb/38_bows_and_superstructures_plants_detail_built_v3"},
};

// Uses the same key function as the part table, but is registered for the assembly superclass, so
// a row put in the wrong one of the two is not found.
constexpr association spaceport_assembly_picks[] = {
    {"atmospheric_sounders_assembly_factory", "rb/8_assembly_plant_probe_v2"},
    {"assembly_plant_research_vessels", "rb/41_[39_mb_navy_yard_prototype_build]"},
    {"deep_sea_vehicle_assembly_factory", "rb/19_assembly_plant_submersibles_device_assembled_1"},
    {"bm_assembly_factory", "rb/30_assembly_plant_drilling_machines_assembled_machine"},
};

// Looked up by military_prototype_key. There is no plain "air_force" row because that function
// first splits it into fighters and helicopters.
constexpr association military_prototypes[] = {
    {"ground_forces", "mb/26_mb_submarine_prototype_build"},
    {"submarines", "mb/30_mb_submarine_prototype_build"},
    {"air_force_fighters", "mb/34_mb_aviation_prototype_built"},
    {"air_force_helicopters", "mb/35_mb_helicopter_prototype_build"},
    {"military_navy", "39_mb_navy_yard_prototype_build_1"},
    {"missiles", "mb/43_mb_rocket_factory_prototype_build"},
    {"satellites", "mb/47_mb_millitary_space_factory_prototype_build"},
};

/// Kind of part to the group that shares a sample.
constexpr association spaceport_part_groups[] = {
    {"fuselage", "research_prototype_fuselage"},
    {"research_equipment", "research_prototype_research_equipment"},
    {"forebody", "research_prototype_forebody_and_tail_section"},
    {"tail_section", "research_prototype_forebody_and_tail_section"},
    {"engine_body", "research_prototype_engine_body_and_manipulator"},
    {"manipulator", "research_prototype_engine_body_and_manipulator"},
    {"bm_engine", "research_prototype_bm_engine_and_caterpillar"},
    {"caterpillar", "research_prototype_bm_engine_and_caterpillar"},
    {"moldboard", "research_prototype_moldboard_and_boring_bit"},
    {"boring_bit", "research_prototype_moldboard_and_boring_bit"},
    {"engines", "research_prototype_engines_and_screw_vessel"},
    {"screw_vessel", "research_prototype_engines_and_screw_vessel"},
    {"superstructures", "research_prototype_superstructures_and_fore"},
    {"fore", "research_prototype_superstructures_and_fore"},
};

// The keys are the group names from the second column of the table above and must match them
// letter for letter, or the prototype stays silent.
constexpr association spaceport_prototypes[] = {
    {"research_prototype_fuselage", "rb/2_fuselages_plant_prototype_built"},
    {"research_prototype_research_equipment", "rb/5_research_equipment_plant_prototype_built"},
    {"research_prototype_forebody_and_tail_section", "rb/13_fore_and_tail_plant_prototype_build"},
    {"research_prototype_engine_body_and_manipulator", "rb/16_engine_and_manipulators_plant_prototype_build_v2"},
    {"research_prototype_bm_engine_and_caterpillar", "rb/24_[26_mb_submarine_prototype_build]"},
    {"research_prototype_moldboard_and_boring_bit",
        "rb/27_factory_loading_dumps_and_mill_drill_bits_prototype_built_1"},
    {"research_prototype_engines_and_screw_vessel", "rb/35_engine_plant_and_screw_factory_prototype_built_1"},
    {"research_prototype_superstructures_and_fore", "rb/39_bows_and_superstructures_plants_prototype_built_v3"},
};

// The key is the product as the map receives it. Here "air_force" is a single row, since no split
// into fighters and helicopters is made on this path.
constexpr association equipment_pickups[] = {
    {"ground_forces", "mb/27_mb_equipment_sending"},
    {"submarines", "mb/31_mb_submarine_sending"},
    {"air_force", "mb/36_mb_aviation_sending"},
    {"military_navy", "mb/40_mb_naval_equipment_sending"},
    {"missiles", "mb/44_mb_rocket_sending(48)"},
    {"satellites", "mb/44_mb_rocket_sending(48)"},
};

constexpr association oil_product_pickups[] = {
    {"plastic_res", "or/15_or_plastic"},
    {"rubber_res", "or/16_or_rubber"},
    {"fuel_res", "or/17_or_fuel"},
    {"motor_oil_res", "or/18_or_engine_oil"},
    {"carbon_fiber_res", "or/19_or_carbon_fiber"},
    {"solar_panels_res", "or/20_or_solar_panel"},
};

// The highest level tried when a type name is matched to its group. A prototype class with a
// higher number would get no group, and so no sound.
constexpr int spaceport_prototype_levels = 6;

using play_function = std::function<bool(const object_info&)>;

// The returned function copies the key function and the view of the table, not its rows. The rows
// must therefore outlive the map, as the constexpr tables above do by lasting as long as the
// program.
play_function by_key(sound_key::function key, association_table table)
{
    return [key, table](const object_info& info) { return play_sample_association_impl(key(info), table); };
}

/// A prototype is heard only when its last stage is built.
play_function when_complete(play_function play)
{
    // An empty `produce` is what marks the last stage. It is tested first, so for an earlier stage
    // no key is computed and nothing is played.
    return [play](const object_info& info) { return info.produce.empty() && play(info); };
}

// Chooses the key and the table together. Mining trains all have one transport type, so the
// station tag has to tell them apart: "mining_coal_station" gives
// "ic/bubble_coal_industry_center". For other trains the transport type is the key: "train" gives
// "ic/bubble_monorail_station".
bool play_station_pick(const object_info& info)
{
    const std::string_view transport = sound_key::transport_type(info);
    if (transport == "mining_trains")
        return play_sample_association_impl(sound_key::station_tag(info), mining_station_picks);
    return play_sample_association_impl(transport, station_picks);
}

// Returns the arms type unchanged except for "air_force", which does not say enough to choose a
// sample. There the type name decides: one that contains "attack_helicopter" gives
// "air_force_helicopters", and one with neither helicopter text counts as a fighter.
std::string_view military_prototype_key(const object_info& info)
{
    const std::string_view arms_type = sound_key::arms_type(info);
    if (arms_type != "air_force")
        return arms_type;
    const bool is_helicopter =
        contains_text(info.type_name, "attack_helicopter") || contains_text(info.type_name, "transport_helicopter");
    return is_helicopter ? "air_force_helicopters" : "air_force_fighters";
}

// Builds each possible type name and compares it whole: "fuselage3_prototype" matches part
// "fuselage" at level 3 and gives "research_prototype_fuselage". Whole comparison also keeps
// "fore" from catching the "forebody" names. A class that matches nothing costs all 14 * 6 = 84
// formatted names.
std::string_view spaceport_part_group(const object_info& info)
{
    for (const auto& [part_kind, group] : spaceport_part_groups)
        for (int level = 1; level <= spaceport_prototype_levels; ++level)
            if (info.type_name == fmt::format("{}{}_prototype", part_kind, level))
                return group;
    // The empty text stands for no key, so the lookup that follows finds no row.
    return {};
}

// Answers for a single action; with another action it returns false without calling the play
// function.
class action_map final : public sound_map {
public:
    action_map(vorn_action action, play_function play) : m_action(action), m_play(std::move(play)) {}

private:
    bool play(vorn_action action, const object_info& info) const override { return action == m_action && m_play(info); }

    vorn_action m_action;
    play_function m_play;
};

// Overrides the overload of `play` that takes a product, and needs no key function. It keeps only
// a view of its table, whose rows must outlive it.
class pick_resource_map final : public sound_map {
public:
    explicit pick_resource_map(association_table samples) : m_samples(samples) {}

private:
    bool play(std::string_view product) const override { return play_sample_association_impl(product, m_samples); }

    association_table m_samples;
};

} // namespace

void register_action_sound_maps(module_registry& modules)
{
    using namespace sound_key;
    // Each superclass below is listed once, and so has one action that sounds.
    const auto add = [&](std::string_view superclass, vorn_action action, const play_function& play) {
        modules.add<action_map>(sound_map_name(sound_context::action, superclass), action, play);
    };
    add("airport_gamble_plane_city_factory_base", action_put, by_key(superclass_name, airplane_departures));
    add("airport_plane_city_factory_base", action_put, by_key(superclass_name, airplane_departures));
    add("bus_station_terrain_base", action_send_bus, by_key(transport_type, bus_departures));
    add("train_station_global_terrain_base", action_send_bus, by_key(station_tag, global_station_departures));
    add("train_station_terrain_base", action_send_bus, by_key(station_tag, station_departures));
    add("train_station_with_parts", action_send_bus, by_key(station_tag, dock_departures));
    // Passed without by_key, because the table depends on the transport type as well as the key.
    add("train_station_x_buildsite_base", action_pick, play_station_pick);
    add("spaceport_factory_base", action_pick, by_key(route_start, spaceport_part_picks));
    add("spaceport_assembly_factory_base", action_pick, by_key(route_start, spaceport_assembly_picks));
    // The two prototype maps are the ones wrapped in when_complete, so that replacing a building
    // by a stage that still produces something is silent.
    add("prototype_buildsite_base", action_replace, when_complete(by_key(military_prototype_key, military_prototypes)));
    add("spaceport_prototype_buildsite_base", action_replace,
        when_complete(by_key(spaceport_part_group, spaceport_prototypes)));
}

void register_pick_resource_sound_maps(module_registry& modules)
{
    const auto add = [&](std::string_view superclass, association_table samples) {
        modules.add<pick_resource_map>(sound_map_name(sound_context::pick_resource, superclass), samples);
    };
    add("factory_with_queue_base", equipment_pickups);
    add("oil_refinery_factory_base", oil_product_pickups);
}

} // namespace city
