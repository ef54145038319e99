/*
 * Provides the sound maps for object windows and train windows. Each map holds a pair of
 * functions: play derives a key from the object type and returns the text to hold, and stop takes
 * that text back. Small builders make such pairs from a table and an owner, `window_map` fits a
 * pair to the engine's `sound_map` interface, and the register functions bind it to a window
 * context and a superclass. Both halves of a pair must use one owner.
 */
#include "core/sound/remote_music_player.h"
#include "core/sound/sound_loops.h"
#include "core/sound/sound_maps.h"
#include "engine/engine.h"
#include "engine/military/military_helper_functions.h"
#include "engine/platform/sound.h"
#include "engine/scene/sound_map.h"
#include "engine/transport/route_helper_functions.h"

namespace city {
namespace {

using namespace remote_music_player;

// The keys are the arms types of the base itself, not the arms tags of equipment, which end in
// `_item`.
constexpr association military_base_loops[] = {
    {"ground_forces", "mb/29_mb_land_military_base_loop"},
    {"submarines", "mb/33_mb_submarine_base_loop"},
    {"air_force", "mb/38_mb_aircraft_base_loop"},
    {"military_navy", "mb/42_mb_millitary_base_loop"},
    {"missiles", "mb/46_mb_rocket_base_loop"},
    {"satellites", "mb/50_mb_military_cosmodrome_loop"},
};

// The keys are values of `produce`. Square brackets in a sample name belong to the name and must
// stay.
constexpr association launching_pad_loops[] = {
    {"atmospheric_sounders_launching_pad_stage1", "rb/12_starting_area_loop"},
    {"bm_launching_pad_stage1", "rb/34_tunnel_to_run_loop"},
    {"research_vessels_launching_pad_stage1", "rb/45_[41_mb_navy_yard_loop]"},
};

constexpr association pre_ship_pad_loops[] = {
    {"deepwater_technology_launching_pad_stage1", "rb/23_[32_mb_submarine_factory_loop]"},
};

// The key is the first stop of a factory's delivery route, not the factory's own type or product.
constexpr association assembly_factory_loops[] = {
    {"atmospheric_sounders_assembly_factory", "rb/9_assembly_plant_loop"},
    {"deep_sea_vehicle_assembly_factory", "rb/20_assembly_plant_submersibles_loop"},
    {"bm_assembly_factory", "rb/31_assembly_plant_drilling_machines_loop"},
    {"assembly_plant_research_vessels", "rb/42_assembly_plant_research_vessels_loop"},
};

// This table is also read by the first stop of the route. Several stops may share a sample, as
// `forebody_factory` and `tail_section_factory` do, but each still needs its own entry.
constexpr association parts_factory_loops[] = {
    {"research_equipment_factory", "rb/7_research_equipment_plant_loop_v2"},
    {"fuselages_factory", "rb/4_fuselages_plant_loop"},
    {"forebody_factory", "rb/15_fore_and_tail_plant_loop"},
    {"tail_section_factory", "rb/15_fore_and_tail_plant_loop"},
    {"engine_body_factory", "rb/18_engine_and_manipulators_plant_loop"},
    {"manipulator_factory", "rb/18_engine_and_manipulators_plant_loop"},
    {"bm_engine_factory", "rb/18_engine_and_manipulators_plant_loop"},
    {"moldboard_factory", "rb/29_factory_loading_dumps_and_mill_drill_bits_loop"},
    {"boring_bit_factory", "rb/29_factory_loading_dumps_and_mill_drill_bits_loop"},
    {"engine_plant_factory", "rb/26_engine_plant_and_tracked_propulsion_loop"},
    {"caterpillar_factory", "rb/26_engine_plant_and_tracked_propulsion_loop"},
    {"engine_plant", "rb/37_engine_plant_and_screw_factory_loop"},
    {"screw_factory", "rb/37_engine_plant_and_screw_factory_loop"},
    {"superstructures_plant", "rb/40_bows_and_superstructures_plants_loop"},
    {"plant_bows", "rb/40_bows_and_superstructures_plants_loop"},
};

constexpr association buildsite_loops[] = {
    {"marine_station", "items/items_marine_ports"},
    {"heliport_gamble_stage1", "items/items_heliport"},
    {"heliport_gamble_stage2", "items/items_heliport"},
    {"heliport_gamble_stage3", "items/items_heliport"},
    {"entry_to_subway_tunnel_a_stage1", "items/items_subway"},
    {"entry_to_subway_tunnel_b_stage1", "items/items_subway"},
    {"entry_to_subway_tunnel_c_stage1", "items/items_subway"},
    {"entry_to_subway_tunnel_d_stage1", "items/items_subway"},
    {"entry_to_subway_tunnel_e_stage1", "items/items_subway"},
    {"entry_to_subway_tunnel_f_stage1", "items/items_subway"},
    {"entry_to_subway_tunnel_g_stage1", "items/items_subway"},
};

// Unlike the table above, which is read by `produce`, this one is read by the sub-department of
// the shop.
constexpr association transport_buildsite_loops[] = {
    {"airport_objects", "items/items_bus_transport"},
};

// This differs from the next table in two ways: it has no `mining_trains`, and a `gambling_train`
// gets the train sample and not the monorail one. Merging the two would change what is heard.
constexpr association global_station_train_loops[] = {
    {"train", "items/items_train_transport"},
    {"gambling_train", "items/items_train_transport"},
};

constexpr association station_train_loops[] = {
    {"train", "items/items_train_transport"},
    {"mining_trains", "items/items_train_transport"},
    {"gambling_train", "items/items_monorail"},
};

/// How a window's loop starts and stops.
struct window_loop {
    // The result is the text that `stop` needs later. The builders below return an empty text
    // where they start no loop.
    std::function<std::string(const object_info&)> play;
    std::function<std::string(std::string_view held)> stop;
};

// The owner is captured as a view, so its characters must outlive the returned function. The
// callers below pass string literals or constants made from them, which last for the whole
// program; a temporary string would leave the view dangling.
auto stop_of(std::string_view owner)
{
    return [owner](std::string_view held) { return stop_sample_loop_association_impl(held, owner); };
}

// The key function runs at each play, not when the map is built, so one map serves different
// object types of a superclass. Handing the same owner to both halves here keeps them in
// agreement.
window_loop by_key(sound_key::function key, association_table table, std::string_view owner)
{
    const auto play = [=](const object_info& info) {
        return play_sample_loop_association_impl(key(info), table, owner);
    };
    return {play, stop_of(owner)};
}

/// A factory without a delivery route opens with the standard sound, even in sleep mode.
window_loop by_route(association_table table, std::string_view owner)
{
    const auto play = [=](const object_info& info) {
        // A route that begins at `fuselages_factory` gives `rb/4_fuselages_plant_loop`. A route of
        // one stop counts as empty here and goes on to the standard sound.
        if (const std::string_view start = sound_key::route_start(info); !start.empty())
            return play_sample_loop_association_impl(start, table, owner);
        framework().sound_theme().play_show_dialog_sound();
        return std::string();
    };
    return {play, stop_of(owner)};
}

// The department selects both the table and the field that serves as the key. In `transport`, the
// sub-department `airport_objects` gives `items/items_bus_transport`. Any other department starts
// nothing and returns an empty text.
window_loop by_shop_department(std::string_view owner)
{
    const auto play = [owner](const object_info& info) {
        if (info.shop_department == "buildsite")
            return play_sample_loop_association_impl(info.produce, buildsite_loops, owner);
        if (info.shop_department == "transport")
            return play_sample_loop_association_impl(info.sub_shop_department, transport_buildsite_loops, owner);
        return std::string();
    };
    return {play, stop_of(owner)};
}

/// A train's window opens over its station's, and takes the loop from whoever has it.
window_loop train_loop(association_table table)
{
    // Trains use the same owner as the regional route loops, so a station window and a train
    // window opened over it name one owner between them.
    constexpr std::string_view owner = regional_route_sounds_impl::abbreviation;
    const auto play = [=](const object_info& info) {
        // This stop names no owner, so it ends the running loop whoever started it. It must come
        // before the new loop is requested, or it would end the train's own loop.
        if (sound_service& sound = framework().sound(); sound.is_playing_sample_loop())
            sound.stop_sample_loop();
        return play_sample_loop_association_impl(sound_key::transport_type(info), table, owner);
    };
    return {play, stop_of(owner)};
}

// This and the next three functions adapt the shared loop functions, which take differing
// arguments, to the single signature that `window_loop` stores.
std::string play_superclass_loop(const object_info& info)
{
    return superclass_sounds_impl::play_loop_impl(info.superclass_name);
}

std::string play_beltway_loop(const object_info& info)
{
    return beltway_map_sounds_impl::play_loop_impl(route_helper_functions::get_beltway_info_bound_id(info));
}

std::string play_military_factory_loop(const object_info& info)
{
    const auto* equipment = military_helper_functions::get_military_equipment_info(info);
    // The pointer is null when the object has no equipment information. The empty tag used in that
    // case matches no entry of the military factory table.
    return military_factory_sounds_impl::play_loop_impl(equipment ? equipment->arms_tag : "");
}

std::string play_regional_route_loop(const object_info& info)
{
    return regional_route_sounds_impl::play_loop_impl(sound_key::transport_type(info), sound_key::station_tag(info));
}

// The overrides are const and only forward to the stored pair, so what a map does is fixed when it
// is built.
class window_map final : public sound_map {
public:
    explicit window_map(window_loop loop) : m_loop(std::move(loop)) {}

private:
    std::string play_loop(const object_info& info) const override { return m_loop.play(info); }
    // Despite its name, the argument reaches `stop` as the held text, not as the owner; the owner
    // is already captured inside the function.
    std::string stop_loop(const std::string& abbreviation) const override { return m_loop.stop(abbreviation); }

    window_loop m_loop;
};

} // namespace

// The superclass given to `add` decides which object windows a map belongs to, while the owner is
// set separately. The two may be equal, as for the launching pads, or differ, as for
// `spaceport_factory_base` with the owner `research_parts_factory`.
void register_object_window_sound_maps(module_registry& modules)
{
    using namespace sound_key;
    const auto add = [&](std::string_view superclass, const window_loop& loop) {
        modules.add<window_map>(sound_map_name(sound_context::metro_style_dlg, superclass), loop);
    };
    // The superclass is also the lookup key here, so this window gets `items/items_subway`.
    // Registering another superclass with the same pair needs an entry in the shared table as
    // well.
    add("administration_subway_terrain_base", {play_superclass_loop, superclass_sounds_impl::stop_loop_impl});
    add("beltway_transportation_base", {play_beltway_loop, beltway_map_sounds_impl::stop_loop_impl});
    add("military_factory_base", {play_military_factory_loop, military_factory_sounds_impl::stop_loop_impl});
    add("train_station_global_terrain_base", {play_regional_route_loop, regional_route_sounds_impl::stop_loop_impl});
    add("military_base_object_base", by_key(arms_type, military_base_loops, "military_base"));
    add("buildsite_terrain_base", by_shop_department("buildsite_terrain_base"));
    add("research_base_launching_pad_base", by_key(produce, launching_pad_loops, "research_base_launching_pad_base"));
    add("research_launching_pad_with_pre_ship_base",
        by_key(produce, pre_ship_pad_loops, "research_launching_pad_with_pre_ship_base"));
    add("spaceport_assembly_factory_base", by_route(assembly_factory_loops, "research_assembly_factory"));
    add("spaceport_factory_base", by_route(parts_factory_loops, "research_parts_factory"));
}

// `train_station_global_terrain_base` is registered for object windows too. The registrations
// differ by the context that goes into the map's name, so each window kind gets its own pair.
void register_train_window_sound_maps(module_registry& modules)
{
    const auto add = [&](std::string_view superclass, association_table loops) {
        modules.add<window_map>(sound_map_name(sound_context::metro_style_train, superclass), train_loop(loops));
    };
    add("train_station_global_terrain_base", global_station_train_loops);
    add("train_station_terrain_base", station_train_loops);
}

} // namespace city
