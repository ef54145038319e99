/*
 * Holds the world map's fixed tables for two editions, international and domestic, and hands out
 * views of them. Small builders compose zone entries, one function per location lists them, and
 * make_zone_lists sets the lists in room id order; all_zone_lists keeps both editions for the life
 * of the program. Getters with an edition-dependent answer ask the application at each call, then
 * pick by position. Order in the room, zone and stage tables is therefore data: room ids count
 * from 0, zone numbers k and growth stages from 1.
 */
#include "map/city_map_tables.h"

#include "engine/engine.h"
#include "engine/platform/device.h"
#include "support/containers.h"

namespace city::city_map {
namespace {

// Position is the room id, so location_key(3) gives "spaceport". The zone lists, marker areas and
// area emulation tags follow the same order and must change with it.
constexpr location_keys location_table = {"city", "mine", "tourist", "spaceport", "tarvs", "rocky"};

zone_entry zone(std::string name, std::string grow_type, std::string first_draw = "zone")
{
    return {.name = std::move(name), .grow_type = std::move(grow_type), .first_draw = std::move(first_draw)};
}

// Takes the entry by value and hands it back, as the other builders here do, so that calls can be
// nested around zone() inside a list.
zone_entry with_image(zone_entry entry, std::string image_name)
{
    entry.image_name = std::move(image_name);
    return entry;
}

zone_entry with_unlock_objects(zone_entry entry, std::vector<std::string> objects)
{
    entry.unlock_object = std::move(objects);
    return entry;
}

// Of the builders only this one sets lock_msg and the lock tags, so an entry that did not pass
// through it has an empty optional there.
zone_entry coming_soon(zone_entry entry, std::string lock_btn, std::string image_btn, zone_lock_message message,
    std::vector<std::string> additional = {})
{
    entry.lock_btn = std::move(lock_btn);
    entry.image_btn = std::move(image_btn);
    entry.lock_msg = std::move(message);
    entry.additional_lock_widget = std::move(additional);
    return entry;
}

// The order lines up with the zone ids in main_city_row: id 6 is city_logistics or
// city_descent_south, and find_zone reaches it with k = 7. Inserting an entry in the middle would
// shift those after it. Both editions hold ten.
zone_list city_zone(bool international)
{
    if (international)
        return {
            zone("city_main_zone_int", "center"),
            zone("city_junction_int", "right_low_side"),
            zone("city_marina", "right_corner"),
            zone("city_tunnel_int", "top_corner", "unlock_zone"),
            zone("city_descent_int", "left_corner", "unlock_zone"),
            zone("city_heliport_int", "left_corner"),
            zone("city_logistics", "low_corner"),
            zone("city_riverside_int", "right_corner"),
            coming_soon(zone("city_atoll_int", "right_corner"), "lock_atoll_int_btn", "field_lock_atoll_int",
                {"*CityZone8AnonsTitle", "Atoll"}, {"lock_zone_city_atoll_tunnel_cover_int"}),
            coming_soon(zone("city_lake_int", "low_corner"), "lock_lake_int_btn", "field_lock_lake_int",
                {"*CityZone9AnonsTitle", "Great Lake"}),
        };
    return {
        zone("city_main_zone", "center"),
        zone("city_junction", "right_low_side"),
        with_image(zone("city_central_office", "right_corner"), "unlock_central_office"),
        zone("city_tunnel", "top_corner", "unlock_zone"),
        zone("city_descent", "left_corner"),
        zone("city_heliport", "left_corner"),
        with_image(zone("city_descent_south", "low_corner"), "unlock_south_descent"),
        zone("city_riverside", "right_corner"),
        coming_soon(zone("city_atoll_ru", "right_corner"), "lock_atoll_ru_btn", "field_lock_atoll_ru",
            {"*CityZone8AnonsTitle", "Atoll"}),
        coming_soon(zone("city_lake_ru", "low_corner"), "lock_lake_ru_btn", "field_lock_lake_ru",
            {"*CityZone9AnonsTitle", "Great Lake"}),
    };
}

// The editions differ in length, four entries against two, so find_zone(1, 3) gives the Everest
// bridge internationally and null domestically.
zone_list mining_zone(bool international)
{
    if (international)
        return {
            zone("mining_main_zone_int", "low_corner"),
            with_unlock_objects(zone("mining_bridge_kutang_int", "low_corner"),
                {"mining_bridge_kutang_int", "mining_bridge_montblanc_int"}),
            with_unlock_objects(zone("mining_bridge_everest_int", "low_corner"),
                {"mining_bridge_everest_int", "mining_bridge_diamir_int"}),
            zone("mining_tonnel_int", "low_corner"),
        };
    return {
        zone("mining_main_zone_ru", "right_corner"),
        with_image(zone("mining_autostation_ru", "right_corner"), "unlock_autostation"),
    };
}

zone_list tourist_zone(bool international)
{
    if (international)
        return {
            zone("tourist_main_zone_int", "right_corner"),
            zone("tourist_floating_terminal_zone_int", "low_corner"),
            zone("tourist_innovation_island_zone_int", "low_corner"),
        };
    return {zone("tourist_main_zone_ru", "right_corner")};
}

// An island leaves grow_type empty, so find_grow_directions has no row for it. The unlock object
// is passed apart from the name because the two can differ: vega_bridge_int has bridge_vega_int.
zone_entry island(std::string name, std::string custom_image, std::string unlock_object)
{
    zone_entry entry{.name = std::move(name), .custom_image = std::move(custom_image)};
    entry.unlock_object = {std::move(unlock_object)};
    return entry;
}

// One list serves both editions, with the suffix added to the tags but not to the picture names.
// The picture numbers run 1, 2, 4, 6, 5, 3, so they cannot be derived from the position. The
// bridges must stay in step with night_city_bridges, which is read by zone id - 1.
zone_list las_tarvs_zone(bool international)
{
    const std::string s = international ? "_int" : "_ru";
    return {
        zone("gambling_main_zone" + s, "low_corner"),
        island("bridge_constellation" + s, "night_city_map_zone_island_1", "bridge_constellation" + s),
        island("vega_bridge" + s, "night_city_map_zone_island_2", "bridge_vega" + s),
        island("genesis_bridge" + s, "night_city_map_zone_island_4", "genesis_bridge" + s),
        island("salamander_bridge" + s, "night_city_map_zone_island_6", "salamander_bridge" + s),
        island("bridge_zephyr" + s, "night_city_map_zone_island_5", "bridge_zephyr" + s),
        island("bridge_zaragoza" + s, "night_city_map_zone_island_3", "bridge_zaragoza" + s),
        coming_soon(zone("gambling_drive_zone" + s, "left_corner", "unlock_zone"), "lock_tarvs_drive" + s + "_btn",
            "field_lock_tarvs_drive", {"*TarvsZone8AnonsTitle", "Drive zone"}),
    };
}

zone_list rocky_zone(bool international)
{
    const std::string s = international ? "_int" : "_ru";
    return {
        zone("rocky_main_zone" + s, "top_corner"),
        coming_soon(zone("rocky_yellowstone_zone" + s, "low_corner"), "lock_aspen_yellowstone" + s + "_btn",
            "field_lock_yellowstone", {"*AspenZone2AnonsTitle", "Yellowstone"}),
    };
}

/// Both editions of every zone list, by room id; the spaceport has none.
struct zone_tables {
    std::array<std::optional<zone_list>, location_count> international;
    std::array<std::optional<zone_list>, location_count> domestic;
};

// Filled by position, so the std::nullopt for room 3 must stay: without it the last two lists
// would move to rooms 3 and 4.
std::array<std::optional<zone_list>, location_count> make_zone_lists(bool international)
{
    return {city_zone(international), mining_zone(international), tourist_zone(international), std::nullopt,
        las_tarvs_zone(international), rocky_zone(international)};
}

// Both editions are built once, at the first call, and do not change afterwards, so the pointers
// from get_zone and find_zone stay valid for the rest of the program.
const zone_tables& all_zone_lists()
{
    static const zone_tables tables{make_zone_lists(true), make_zone_lists(false)};
    return tables;
}

// Indexed by room id. Only room 0 has additional areas; the rows with empty lists keep the other
// rooms in place.
const std::vector<marker_area_entry> international_marker_areas = {
    {"tarvelund_marker_area_int",
        {"tarvelund_atoll_marker_area", "tarvelund_desert_marker_area", "tarvelund_oil_pipe_marker_area",
            "tarvelund_military_marker_area", "tarvelund_lake_marker_area"}},
    {"mine_marker_area_int", {}},
    {"tourist_marker_area_int", {}},
    {"spaceport_marker_area_int", {}},
    {"tarvs_marker_area_int", {}},
    {"rocky_marker_area_int", {}},
};

// Rooms 2 and 3 are tagged as the layouts of this edition have them.
const std::vector<marker_area_entry> domestic_marker_areas = {
    {"tarvelund_marker_area_ru",
        {"tarvelund_atoll_marker_area", "tarvelund_desert_marker_area", "tarvelund_lake_marker_area",
            "tarvelund_military_land_marker_area", "tarvelund_military_spaceport_base_marker_area"}},
    {"mine_marker_area_ru", {}},
    {"tourist_area_emulation_ru", {}},
    {"spaceport_marker_area", {}},
    {"tarvs_marker_area_ru", {}},
    {"rocky_marker_area_ru", {}},
};

// The flags stand in the order right top, left top, left bottom, right bottom. A corner grows away
// from itself, so right_corner sets the two left flags; a side shuts just the direction it is
// named for, as right_low_side does with right bottom. std::less<> allows lookup by
// std::string_view without building a std::string.
const std::map<std::string, grow_directions, std::less<>> grow_table = {
    {"center", {true, true, true, true}},
    {"right_corner", {false, true, true, false}},
    {"left_corner", {true, false, false, true}},
    {"top_corner", {false, false, true, true}},
    {"low_corner", {true, true, false, false}},
    {"right_low_side", {true, true, true, false}},
    {"left_low_side", {true, true, false, true}},
    {"right_top_side", {false, true, true, true}},
    {"left_top_side", {true, false, true, true}},
};

constexpr std::array<growth_stage_images, zone_stage_count> stage_table = {{
    {"1lvl_city_zone_image", "city_map_zone_size_1lvl", "night_city_map_zone_size_1lvl"},
    {"2lvl_city_zone_image", "city_map_zone_size_2lvl", "night_city_map_zone_size_2lvl"},
    {"3lvl_city_zone_image", "city_map_zone_size_3lvl", "night_city_map_zone_size_3lvl"},
    {"4lvl_city_zone_image", "city_map_zone_size_4lvl", "night_city_map_zone_size_4lvl"},
}};

} // namespace

bool is_international()
{
    return framework().application().is_international;
}

std::string_view international_suffix()
{
    return is_international() ? "_int" : "_ru";
}

const location_keys& get_location()
{
    return location_table;
}

std::string_view location_key(int room_id)
{
    const auto* key = element_at(location_table, room_id);
    return key ? *key : std::string_view();
}

const zone_list* get_zone(int room_id)
{
    const auto& tables = all_zone_lists();
    // The conditional yields a reference to one of the static arrays, not a temporary, so the
    // address returned below outlives the call.
    const auto* list = element_at(is_international() ? tables.international : tables.domestic, room_id);
    // Two cases end in null: a room id outside the array, and a room whose optional is empty.
    return list && *list ? &**list : nullptr;
}

const zone_entry* find_zone(int room_id, int k)
{
    const zone_list* zones = get_zone(room_id);
    // k = 1 becomes position 0, the main zone. k = 0 becomes -1 and relies on element_at to answer
    // null.
    return zones ? element_at(*zones, k - 1) : nullptr;
}

// Builds a new vector at each call, so a caller may alter its own. The names cannot come from
// location_table, which calls room 0 "city" and not "tarvelund". Room 1 gives
// "mine_area_emulation_int" or "mine_area_emulation_ru".
std::vector<std::string> get_area_emulation_table()
{
    const std::string_view suffix = international_suffix();
    std::vector<std::string> tags;
    for (std::string_view name : {"tarvelund", "mine", "tourist", "spaceport", "tarvs", "rocky"})
        tags.push_back(fmt::format("{}_area_emulation{}", name, suffix));
    return tags;
}

const std::vector<marker_area_entry>& get_marker_area_table()
{
    return is_international() ? international_marker_areas : domestic_marker_areas;
}

const marker_area_entry* find_marker_area(int room_id)
{
    return element_at(get_marker_area_table(), room_id);
}

// The domestic edition has the same tags with "_ru" added, as in "military_air_base_ru". The loop
// changes them in place, so the international return has to come first.
landmark get_military_data()
{
    std::vector<std::string> tags = {"military_land_base", "military_submarine_base", "military_naval_base",
        "military_air_base", "military_rocket_base", "military_spaceport_base"};
    if (is_international())
        return {27, std::move(tags)};
    for (std::string& tag : tags)
        tag += "_ru";
    return {30, std::move(tags)};
}

// The domestic edition names no picture, so a caller must cope with an empty base_image_name.
landmark get_petroleum_data()
{
    if (is_international())
        return {30, {"oil_pipline"}};
    return {99999, {}};
}

landmark get_cosmodrome_data()
{
    return is_international() ? landmark{30, {"cosmodrome"}} : landmark{28, {"cosmodrome_ru"}};
}

landmark get_research_base_data()
{
    return is_international() ? landmark{30, {"research_base"}} : landmark{30, {"research_base_ru"}};
}

const grow_directions* find_grow_directions(std::string_view grow_type)
{
    return find_in(grow_table, grow_type);
}

std::string zone_size_key(int k)
{
    return k == 1 ? std::string("size_x") : fmt::format("size_x_{}", k);
}

const growth_stage_images& growth_stage(int stage)
{
    // Clamping before the subtraction keeps the index between 0 and 3: stage 0 gives the first
    // row, stage 7 the fourth. So at() does not throw, and callers need not check the stage.
    return stage_table.at(std::clamp(stage, 1, zone_stage_count) - 1);
}

// Names tags of both editions at once, without asking which one is running. The views point at
// string literals and so do not dangle.
const std::vector<std::string_view>& raise_list()
{
    static const std::vector<std::string_view> tags = {"lock_zone_city_atoll_int_btn", "lock_zone_city_atoll_ru_btn",
        "lock_zone_city_descent_btn", "lock_zone_city_descent_int_btn"};
    return tags;
}

} // namespace city::city_map
