/*
 * Chooses the looping sample for a building type, a beltway zone, a military factory or a regional
 * route. Each play function turns its argument into a key, picks a constant table, and hands both
 * to the remote music player with an owner name. Each stop function passes the held text on with
 * the same owner. No state is kept here, so a caller must hold on to the returned text between the
 * two calls.
 */
#include "core/sound/sound_loops.h"

#include "core/sound/remote_music_player.h"

namespace city {
namespace {

using namespace remote_music_player;

// The owner names are constants because the play and the stop function of a pair must agree on
// them. A different text in only one of the two would make the stop name an owner that the start
// never used.
constexpr std::string_view superclass_owner = "superclass_sound";
constexpr std::string_view beltway_owner = "beltway";
constexpr std::string_view military_factory_owner = "military_factory";

/// International builds and the others name some superclasses differently; both names are here.
constexpr association superclass_loops[] = {
    {"oil_refinery_factory_base", "or/21_or_polymer_plant_loop"},
    {"pumping_station_object_base", "or/12_or_rig_metal_loop"},
    {"pipe_buildsite_base", "or/12_or_rig_metal_loop"},
    {"drilling_station_base", "or/12_or_rig_loop"},
    {"petroleum_storage_base", "or/13_or_reserve_terminal_loop"},
    {"oil_cargo_station_base", "or/14_or_freight_station_loop"},
    {"rotor_gamble_plane_city_factory_base", "items/items_heliport"},
    {"airport_gamble_plane_city_factory_base", "items/items_airport"},
    {"airport_gamble_terrain_base", "items/items_airport"},
    {"airport_plane_city_factory_base", "items/items_airport"},
    {"airport_buildsite_city_factory_base", "items/items_airport"},
    {"airport_runway_base", "items/items_bus_transport"},
    {"bus_station_terrain_base", "items/items_bus_transport"},
    {"gambling_centre_tessera_base", "items/items_gambling_centers"},
    {"gambling_centre_spair_base", "items/items_gambling_centers"},
    {"casino_bohemia_factory_base", "items/items_gambling_centers"},
    {"entertainment_center_tarvn_factory_base", "items/items_gambling_centers"},
    {"gambling_game_center_drive_base", "items/items_gambling_centers"},
    {"casino_bohemia_base", "items/items_gambling_centers"},
    {"entertainment_center_tarvn_base", "items/items_gambling_centers"},
    {"termal_complex_base", "items/items_gambling_centers"},
    {"caspian_hotel_base", "items/items_gambling_centers"},
    {"mountain_hotel_factory_base", "items/items_service"},
    {"mountain_hotel_city_factory_base", "items/items_service"},
    {"subway_gated_station_base", "items/items_service"},
    {"subway_ground_station_base", "items/items_service"},
    {"subway_underground_station_base", "items/items_service"},
    {"dockyard_gambling_buildsite_base", "items/items_marine_ports_gamble"},
    {"mining_warehouse_base", "ic/ic_some_industrial_centre"},
    {"productivity_station_base", "ic/ic_management_of_mining_industry"},
    {"administration_subway_terrain_base", "items/items_subway"},
    {"subway_platform_base", "items/items_subway"},
    {"subway_train_city_factory_base", "items/items_subway"},
};

/// The numbers in the names do not follow the zones, and the last sample has no folder.
constexpr association beltway_zone_loops[] = {
    {"0", "kad/1_kad_scheme"},
    {"1", "kad/6_kad_ispolin"},
    {"2", "kad/4_kad_para"},
    {"3", "kad/2_kad_solar"},
    {"4", "kad/9_kad_aquamarin"},
    {"5", "kad/7_kad_gelikon"},
    {"6", "kad/8_kad_smart"},
    {"7", "kad/5_kad_novum"},
    {"8", "kad/3_kad_kostalis"},
    {"9", "kad/10_kad_arena"},
    {"10", "6_kad_geovextrum"},
};

// The keys are arms tags with the ending `_item`. The loops for military bases use the same stems
// without that ending, for example `missiles_item` here and `missiles` there, so a key of one
// table finds nothing in the other.
constexpr association military_factory_loops[] = {
    {"ground_forces_item", "mb/28_mb_armament_factory_loop"},
    {"submarines_item", "mb/32_mb_submarine_factory_loop"},
    {"air_force_item", "mb/37_mb_aircraft_factory_loop"},
    {"military_navy_item", "mb/41_mb_navy_yard_loop"},
    {"missiles_item", "mb/45_mb_rocket_factory_loop"},
    {"satellites_item", "mb/49_mb_millitary_space_factory_loop"},
};

// Read only for the transport type `mining_trains`, with the station tag as the key. Stations may
// share a sample: gold and platinum both give `ic/ic_gold_mining_complex`.
constexpr association mining_station_loops[] = {
    {"mining_wood_station", "ic/ic_logging_complex"},
    {"mining_gold_station", "ic/ic_gold_mining_complex"},
    {"mining_uranus_station", "ic/ic_uranium_mining_complex"},
    {"mining_oil_station1", "ic/ic_oil_producing_complex"},
    {"mining_oil_station2", "ic/ic_oil_producing_complex"},
    {"mining_gas_station", "ic/ic_gas_production_complex"},
    {"mining_silicon_station", "ic/ic_some_industrial_centre"},
    {"mining_platinum_station", "ic/ic_gold_mining_complex"},
    {"mining_coal_station", "ic/ic_some_industrial_centre"},
    {"mining_ore_station", "ic/ic_some_industrial_centre"},
    {"mining_diamonds_station", "ic/ic_some_industrial_centre"},
    {"mining_logistics_center", "ic/ic_management_of_mining_industry"},
    {"cargo_port", "items/items_marine_ports"},
};

// The caller has already compared the station tag with `international_port` before it reads this
// table, so a further port needs both an entry here and a wider test there.
constexpr association gambling_port_loops[] = {
    {"international_port", "items/items_marine_ports_gamble"},
};

// There is no entry for `mining_trains`, because that type is answered from the station table
// before this one is reached.
constexpr association transport_loops[] = {
    {"train", "items/items_bus_transport"},
    {"gambling_train", "items/items_monorail"},
};

} // namespace

// The name goes to the player as it is, with no test for a missing entry. `pipe_buildsite_base`,
// for instance, selects `or/12_or_rig_metal_loop`.
std::string superclass_sounds_impl::play_loop_impl(std::string_view superclass_name)
{
    return play_sample_loop_association_impl(superclass_name, superclass_loops, superclass_owner);
}

std::string superclass_sounds_impl::stop_loop_impl(std::string_view held)
{
    return stop_sample_loop_association_impl(held, superclass_owner);
}

std::string beltway_map_sounds_impl::play_loop_impl(std::optional<int> zone_id)
{
    // The test is on the optional, not on the number, because zone 0 is a real zone with its own
    // entry. No zone gives an empty key, which the table does not contain, while zone 10 gives the
    // key `10` and so `6_kad_geovextrum`.
    return play_sample_loop_association_impl(zone_id ? to_text(*zone_id) : "", beltway_zone_loops, beltway_owner);
}

std::string beltway_map_sounds_impl::stop_loop_impl(std::string_view held)
{
    return stop_sample_loop_association_impl(held, beltway_owner);
}

std::string military_factory_sounds_impl::play_loop_impl(std::string_view arms_tag)
{
    return play_sample_loop_association_impl(arms_tag, military_factory_loops, military_factory_owner);
}

std::string military_factory_sounds_impl::stop_loop_impl(std::string_view held)
{
    return stop_sample_loop_association_impl(held, military_factory_owner);
}

// The transport type decides first which table is read, and only then whether the station tag or
// the type itself is the key. A `gambling_train` at `international_port` gives
// `items/items_marine_ports_gamble`, while the same train at another station gives
// `items/items_monorail`.
std::string regional_route_sounds_impl::play_loop_impl(std::string_view transport_type, std::string_view station_tag)
{
    // This choice is final: a mining station tag without an entry does not go on to the transport
    // table.
    if (transport_type == "mining_trains")
        return play_sample_loop_association_impl(station_tag, mining_station_loops, abbreviation);
    // This test has to come before the last return, since the transport table also has an entry
    // for `gambling_train` and would give the monorail sample at the port too.
    if (transport_type == "gambling_train" && station_tag == "international_port")
        return play_sample_loop_association_impl(station_tag, gambling_port_loops, abbreviation);
    return play_sample_loop_association_impl(transport_type, transport_loops, abbreviation);
}

// One stop function serves all three tables, because each branch of the play function uses the
// same owner. A branch with an owner of its own would need a stop of its own.
std::string regional_route_sounds_impl::stop_loop_impl(std::string_view held)
{
    return stop_sample_loop_association_impl(held, abbreviation);
}

} // namespace city
