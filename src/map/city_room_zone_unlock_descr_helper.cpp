/*
 * Makes the name, text and icon that tell how a zone or a whole location is unlocked.
 * get_room_zone_unlock_descr is the entry point: table_row passes the request to a function for
 * the room, which picks a row by zone id and, in places, by edition, level or the state of another
 * zone. filled then translates the row and puts in the level. Last, a title from the map field's
 * zone data may replace the name, while text and icon stay as the row gave them.
 */
#include "map/city_room_zone_unlock_descr_helper.h"

#include "engine/engine.h"
#include "engine/map/map_field.h"
#include "engine/map/room_zones.h"
#include "engine/model/game.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/strings.h"
#include "map/city_map_tables.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

struct text_key {
    std::string_view key;
    std::string_view default_text;
};

// Holds only views of string literals, so rows can be copied and returned freely; filled makes the
// owned strings.
struct descr_row {
    text_key name;
    text_key text;
    std::string_view img;
    // When set, filled formats the translated text with the required level. Otherwise the level is
    // left out and the text is used as translated.
    bool with_level = false;
};

// The fallback for zone ids that the main city, mining and winter functions do not list. The night
// city borrows its wording but not its icon, and the tourist island does without it.
constexpr descr_row default_zone{{"*CityZoneDefaultAnonsTitle", "New zone"},
    {"*CityZoneDefaultAnonsText", "Build a object to open an extension"}, "mountaineering_club_icon"};

// Translation comes before formatting, because the number belongs in the translated text: for
// level 12, "You need %d level" reads "You need 12 level".
room_zone_unlock_descr filled(const descr_row& row, int level)
{
    std::string text = tr(row.text.key, row.text.default_text);
    if (row.with_level)
        text = format_checked(text, {level});
    return {tr(row.name.key, row.name.default_text), std::move(text), std::string(row.img)};
}

// The ids follow the order of city_zone in the map tables. The edition matters only for ids 2 and
// 6, which have a row for each. A row is returned for every id; the optional just matches the
// return type of table_row.
std::optional<descr_row> main_city_row(int zone_id)
{
    const bool international = city_map::is_international();
    switch (zone_id) {
    case 0: return descr_row{{"*CityMainZoneTitle", "Main location"}, {"*CityMainZoneText", ""}, "main_expand_icon"};
    case 1:
        return descr_row{{"*CityRoadJunktionZoneTitle", "Road Junction"},
            {"*CityRoadJunktionZoneText", "Build a road junction to open an extension"}, "junk_expand_icon"};
    case 2:
        if (international)
            return descr_row{{"*CityMarineStationZoneTitle", "Marine station"},
                {"*CityMarineStationZoneText", "Build a marine station to open an extension"}, "marina_expand_icon"};
        return descr_row{{"*CityTraidingPortZoneTitle", "Marina"},
            {"*CityTraidingPortZoneText", "Build a marina to open an extension"}, "port_expand_icon"};
    case 3:
        return descr_row{{"*CityUnderWaterTonelZoneTitle", "Underwater Tunnel"},
            {"*CityUnderWaterTonelZoneText", "Build an underwater tunnel to open an extension"}, "bus_isl_expand_icon"};
    case 4:
        return descr_row{{"*CityOverpassZoneTitle", "Overpass"},
            {"*CityOverpassZoneText", "Build an overpass to open an extension"}, "over_expand_icon"};
    case 5:
        return descr_row{{"*CityHeliportZoneTitle", "Heliport"},
            {"*CityHeliportZoneText", "Build a heliport to open an extension"}, "heli_expand_icon"};
    case 6:
        if (international)
            return descr_row{{"*CityDescentZoneTitleUpd", "Central Logistics Administration"},
                {"*CityDescentZoneTextUpd", "Build a Central Logistics Administration to unlock this expansion"},
                "descent_expand_icon"};
        return descr_row{{"*CityDescentZoneTitle", "North Congress"},
            {"*CityDescentZoneText", "Build a north congress to open an extension"}, "descent_expand_icon"};
    case 7:
        return descr_row{{"*CityZone7AnonsTitle", "Beyond river zone"},
            {"*CityBeyondRiverZoneText", "Build a beyond river station"}, "monorail_expand_icon"};
    case 8:
        return descr_row{{"*CityZone8AnonsTitle", "Atoll zone"},
            {"*CityZone8AnonsText", "Build a tunnel to open an extension"}, "atoll_expand_icon"};
    case 9:
        return descr_row{{"*CityZone9AnonsTitle", "Great lake"},
            {"*CityZone9AnonsText", "Build a bridge to open an extension"}, "great_lake_expand_icon"};
    default: return default_zone;
    }
}

// A zone without a record counts as not open. This asks the rooms service directly, not through a
// window's city_map_zone_cache, so it works without a map window.
bool is_zone_open(int room_id, int zone_id)
{
    const auto zone = framework().rooms_api().get_zone_info(room_id, zone_id);
    return zone && zone->open;
}

std::optional<descr_row> mining_row(int zone_id)
{
    // Made ahead of the switch because two cases use it: zone 1 of the international edition, and
    // zone 2 while the Everest bridge is not yet on offer.
    const descr_row kutang{{"*CityMiningBridgeKutangZoneTitle", "Bridge Kutang"},
        {"*CityMiningBridgeKutangZoneDescription", "Build a bridge Kutang to open an extension"},
        "blue_brige_extention_icon"};
    switch (zone_id) {
    case 0:
        return descr_row{{"*CityMapRoom1", "Mine industry"},
            {"*CityAvailableRoom1ByLevel", "You're trying to open mine industry. You need %d level"},
            city_map::is_international() ? "mining_quarry_icon" : "bus_depot_icon", true};
    case 1:
        if (city_map::is_international())
            return kutang;
        return descr_row{{"*CityAzureRiverZoneTitle", "AzureRiverZone"},
            {"*CityAzureRiverZoneText", "Build an overpass to open an extension"}, "bus_depot_icon"};
    case 2:
        // Zone 2 describes the Everest bridge only once the service reports
        // vorn_2_mining_industry_zone as open. Until then the player is pointed to the Kutang
        // bridge, with the same key, text and icon as its own row and a default title that differs
        // in its first letter.
        if (is_zone_open(vorn_city_mining_industry_room_id, vorn_2_mining_industry_zone))
            return descr_row{{"*CityMiningBridgeEverestZoneTitle", "bridge Everest"},
                {"*CityMiningBridgeEverestZoneDescription", "Build a bridge Everest to open an extension"},
                "gold_brige_extention_icon"};
        return descr_row{{kutang.name.key, "bridge Kutang"}, kutang.text, kutang.img};
    case 3:
        return descr_row{{"*CityMiningTunnelZoneTitle", "MiningTunnel"},
            {"*CityMiningTunnelZoneDescription", "Build a mining tunnel to open an extension"},
            "tunnel_extention_icon"};
    default: return default_zone;
    }
}

std::optional<descr_row> tourist_row(int zone_id)
{
    switch (zone_id) {
    case 0:
        return descr_row{{"*CityMapRoom2", "Tourism Island"},
            {"*CityAvailableRoom2ByLevel", "You're trying to open tourism. You need %d level."}, "tourist_island_icon",
            true};
    case 1:
        return descr_row{{"*CityTouristIslandZone2Title", "Soaring valley"},
            {"*CityTouristIslandZone2Text", "Build Floating ferry terminal to open an extension"},
            "floating_terminal_expand_icon"};
    case 2:
        return descr_row{{"*CityTouristIslandZone3Title", "Innovative island"},
            {"*CityTouristIslandZone3Text", "Build water aerodrome to open an extension"},
            "water_aerodrome_expand_icon"};
    // No fallback row here: for other ids the caller starts from an empty description, in which
    // only the name can still be filled from the zone data.
    default: return std::nullopt;
    }
}

// The zone id plays no part, so every zone of this room gets the same answer. Level 0 picks a text
// about contracts, without a number; another level, say 25, picks the text that names it.
std::optional<descr_row> spaceport_row(int required_level)
{
    if (required_level == 0)
        return descr_row{{"*CitySpaceLocationTitle", "Space location"},
            {"*CitySpaceLocationText",
                "You want to open the space location. But for done this you should contract with some objects"},
            "art_ufo"};
    return descr_row{{"*CitySpaceLocationTitle", "Space location"},
        {"*CityAvailableRoom3ByLevel", "You're trying to open space location. You need %d level."}, "art_ufo", true};
}

struct bridge {
    std::string_view title_key;
    std::string_view default_title;
    std::string_view text_key;
    std::string_view default_text;
    std::string_view img;
};

// Read by zone id - 1, so Constellation is zone 1 and Zaragoza zone 6. The numbers in the keys run
// one higher than the id: zone 1 uses "*CityLasTarvsZone2Title".
constexpr std::array<bridge, 6> night_city_bridges = {{
    {"*CityLasTarvsZone2Title", "bridge \"Constellation\"", "*CityLasTarvsZone2Text",
        "Build a bridge Constellation to open an extension", "bridge_constellation_expand_icon"},
    {"*CityLasTarvsZone3Title", "bridge \"Vega\"", "*CityLasTarvsZone3Text", "Build a bridge Vega to open an extension",
        "vega_bridge_expand_icon"},
    {"*CityLasTarvsZone4Title", "bridge \"Genesis\"", "*CityLasTarvsZone4Text",
        "Build a bridge Genesis to open an extension", "genesis_bridge_expand_icon"},
    {"*CityLasTarvsZone5Title", "bridge \"Salamander\"", "*CityLasTarvsZone5Text",
        "Build a bridge Salamander to open an extension", "salamander_bridge_expand_icon"},
    {"*CityLasTarvsZone6Title", "bridge \"Zephyr\"", "*CityLasTarvsZone6Text",
        "Build a bridge Zephyr to open an extension", "bridge_zephyr_expand_icon"},
    {"*CityLasTarvsZone7Title", "bridge \"Zaragoza\"", "*CityLasTarvsZone7Text",
        "Build a bridge Zaragoza to open an extension", "zaragoza_bridge_expand_icon"},
}};

std::optional<descr_row> night_city_row(int zone_id)
{
    // Settled before the table is read, since zone 0 would ask for position -1.
    if (zone_id == 0)
        return descr_row{{"*CityMapRoom4_save", "Las-Tarvs"},
            {"*CityAvailableRoom4ByLevel", "You're trying to open Las-Tarvs. You need %d level."}, "las_tarvs_icon",
            true};
    if (const bridge* island = element_at(night_city_bridges, zone_id - 1))
        return descr_row{
            {island->title_key, island->default_title}, {island->text_key, island->default_text}, island->img};
    // The id just past the six bridges. Position 6 is outside the table, so the lookup above falls
    // through to here.
    if (zone_id == 7)
        return descr_row{{"*TarvsZone8AnonsTitle", "Drive zone"},
            {"*TarvsZone8AnonsText", "Build a Drive center to open an extension"}, "drive_expand_icon"};
    // Default wording, but with the icon of the location itself.
    return descr_row{default_zone.name, default_zone.text, "las_tarvs_icon"};
}

std::optional<descr_row> winter_row(int zone_id)
{
    switch (zone_id) {
    case 0:
        return descr_row{{"*CityMapRoom5", "Winter location"},
            {"*CityAvailableRoom5ByLevel", "You're trying to open winter location. You need %d level."},
            "mountaineering_club_icon", true};
    case 1:
        return descr_row{{"*AspenZone2AnonsTitle", "Yellowstone"},
            {"*AspenZone2AnonsText", "Build a bridge Alman to open an extension"}, "yelollowstone_expand_icon", true};
    default: return default_zone;
    }
}

// Only the spaceport needs the level to choose its row; for the other rooms the level matters just
// when filled formats the text. An unknown room has no row.
std::optional<descr_row> table_row(int room_id, int zone_id, int required_level)
{
    switch (room_id) {
    case vorn_city_tarvelund_room_id: return main_city_row(zone_id);
    case vorn_city_mining_industry_room_id: return mining_row(zone_id);
    case vorn_city_tourist_island_room_id: return tourist_row(zone_id);
    case vorn_city_spaceport_room_id: return spaceport_row(required_level);
    case vorn_city_las_tarvs_room_id: return night_city_row(zone_id);
    case vorn_city_winter_room_id: return winter_row(zone_id);
    default: return std::nullopt;
    }
}

bool is_room_opened(int room_id)
{
    // The list is kept in a local because entry points into it. It is read by position, so it has
    // to be in room id order, and a room that it lacks counts as not opened.
    const auto rooms = framework().rooms_api().get_rooms_info();
    const room_description* entry = element_at(rooms, room_id);
    return entry && entry->opened;
}

} // namespace

room_zone_unlock_descr get_room_zone_unlock_descr(
    int room_id, int zone_id, int required_level, bool dont_check_room_state)
{
    room_zone_unlock_descr descr;
    // The row is filled in first, so that each return below has a description to give, even
    // without zone data or a translation key.
    if (const auto row = table_row(room_id, zone_id, required_level))
        descr = filled(*row, required_level);

    const field_zone_data* data = get_map_field().get_zone_data(room_id, zone_id);
    if (!data || data->translation_key.empty())
        return descr;
    const std::string title = framework().strings().get_client_string(data->translation_key);
    // A title of nothing but blanks does not replace the name, and neither does one for a room
    // that is not opened, unless dont_check_room_state is set. That flag is tested first, so with
    // it the list of rooms is not fetched. The title is stored untrimmed.
    if (!trimmed(title).empty() && (dont_check_room_state || is_room_opened(room_id)))
        descr.name = title;
    return descr;
}

} // namespace city
