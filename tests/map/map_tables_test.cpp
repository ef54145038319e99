/*
 * Checks the lookups behind the city map: zones, fast move buttons, size keys, geometry helpers
 * and the descriptions of locked zones. Many answers depend on the application's is_international
 * switch, so the tests that turn it off set it back to true at their end. The last tests load
 * rooms and server titles by script and check when these replace what the tables say.
 */
#include "engine/engine.h"
#include "engine/platform/device.h"
#include "harness/game_test.h"
#include "map/city_map_dlg.h"
#include "map/city_map_dlg_buttons.h"
#include "map/city_map_tables.h"
#include "map/city_room_zone_unlock_descr_helper.h"

namespace city {
namespace {

using map_tables = game_test;

// Keeps the order of the list, so the comparisons check the order as well. Each pointer is
// followed, so none may be null.
std::vector<std::string> names_of(const std::vector<const fast_move_button*>& buttons)
{
    std::vector<std::string> names;
    for (const fast_move_button* button : buttons)
        names.push_back(button->name);
    return names;
}

// The lookups read the switch when they are called, so it has to be set before the call whose
// answer is checked.
void set_edition(bool international)
{
    framework().application().is_international = international;
}

TEST_F(map_tables, each_edition_has_its_own_zones_and_buttons)
{
    auto& buttons = framework().component<city_map_dlg_buttons>();
    set_edition(true);
    EXPECT_EQ(city_map::get_zone(vorn_city_mining_industry_room_id)->size(), 4U);
    EXPECT_EQ(city_map::get_zone(vorn_city_tourist_island_room_id)->size(), 3U);
    // A room without zones in this edition gives null, not an empty table; the sizes above are
    // read without a check because those rooms have one.
    EXPECT_EQ(city_map::get_zone(vorn_city_spaceport_room_id), nullptr);
    EXPECT_EQ(city_map::get_petroleum_data().show_base_level, 30);
    EXPECT_EQ(
        names_of(buttons.get_buttons_to_highlight(0)), (std::vector<std::string>{"uber_telecom", "rapid_collection"}));
    // Room 1 and room 200 both give an empty list, so a caller need not know which rooms have
    // buttons.
    EXPECT_TRUE(buttons.get_buttons_to_highlight(1).empty());
    EXPECT_TRUE(buttons.get_buttons_to_highlight(200).empty());

    // The buttons reference from above is used again: the same component answers for the other
    // edition without being loaded anew.
    set_edition(false);
    EXPECT_EQ(city_map::get_zone(vorn_city_mining_industry_room_id)->size(), 2U);
    EXPECT_EQ(city_map::get_zone(vorn_city_tourist_island_room_id)->size(), 1U);
    EXPECT_EQ(city_map::location_key(4), "tarvs");
    EXPECT_TRUE(city_map::get_petroleum_data().base_image_name.empty());
    EXPECT_EQ(city_map::find_marker_area(vorn_city_tourist_island_room_id)->marker_area, "tourist_area_emulation_ru");
    EXPECT_EQ(names_of(buttons.get_buttons_to_highlight(0)), (std::vector<std::string>{"rapid_collection"}));
    set_edition(true);
}

TEST_F(map_tables, a_removed_button_stays_removed_for_every_reader)
{
    auto& buttons = framework().component<city_map_dlg_buttons>();
    // Has to be a reference. Erasing from a copy would leave the component's own list as it was,
    // and the highlighted buttons would still include uber_telecom.
    auto& main_city = buttons.get_fast_move_button()[0].btn_list;
    std::erase_if(main_city, [](const fast_move_button& button) { return button.name == "uber_telecom"; });
    EXPECT_EQ(names_of(buttons.get_buttons_to_highlight(0)), (std::vector<std::string>{"rapid_collection"}));
}

TEST_F(map_tables, zone_sizes_are_keyed_from_the_second_entry_on)
{
    // The first entry has the bare key, and from 2 on the number is appended.
    EXPECT_EQ(city_map::zone_size_key(1), "size_x");
    EXPECT_EQ(city_map::zone_size_key(2), "size_x_2");
    EXPECT_EQ(city_map::zone_size_key(17), "size_x_17");
}

TEST_F(map_tables, the_map_geometry_helpers)
{
    // The first rectangle covers 0 to 10 and the second 5 to 15 on both axes, so they overlap. In
    // the next check the second starts at 10, just where the first ends, and that does not count.
    EXPECT_TRUE(city_map_dlg::check_intersection({0, 0, 10, 10}, {5, 5, 10, 10}));
    EXPECT_FALSE(city_map_dlg::check_intersection({0, 0, 10, 10}, {10, 0, 10, 10})) << "touching edges";
    // The y value decides first: 20 goes before 10 although its x is smaller. Only when y is equal
    // does the greater x, 50 before 0, go first.
    EXPECT_TRUE(city_map_dlg::zone_sort({{0, 20}, 1, 0}, {{50, 10}, 2, 0})) << "higher first";
    EXPECT_TRUE(city_map_dlg::zone_sort({{50, 10}, 1, 0}, {{0, 10}, 2, 0})) << "then further right";
    // A quarter of a full turn is the peak of the sine, hence 1.
    EXPECT_NEAR(city_map_dlg::transform_functions_sinus(0.25), 1, 1e-5);
}

// The input of one lookup and the three texts it must give. An empty optional means that the
// description has no such value, as for a zone that the tables do not know.
struct descr_case {
    int room, zone, level;
    bool international;
    std::optional<std::string> name, text, img;
};

TEST_F(map_tables, unlock_descriptions_follow_the_tables)
{
    // The level can change the wording: room 3 asks for contracts at level 0 and for level 12 when
    // given 12, while room 4 names the level even when it is 0. Zone 2 of room 0 appears twice
    // because its name, text and picture differ between the editions.
    const descr_case cases[] = {
        {3, 0, 0, true, "Space location",
            "You want to open the space location. But for done this you should contract with some objects", "art_ufo"},
        {3, 0, 12, true, "Space location", "You're trying to open space location. You need 12 level.", "art_ufo"},
        {4, 0, 0, true, "Las-Tarvs", "You're trying to open Las-Tarvs. You need 0 level.", "las_tarvs_icon"},
        {0, 2, 0, true, "Marine station", "Build a marine station to open an extension", "marina_expand_icon"},
        {0, 2, 0, false, "Marina", "Build a marina to open an extension", "port_expand_icon"},
        {1, 2, 0, false, "bridge Everest", "Build a bridge Everest to open an extension", "gold_brige_extention_icon"},
        {1, 0, 7, true, "Mine industry", "You're trying to open mine industry. You need 7 level", "mining_quarry_icon"},
        {5, 1, 0, true, "Yellowstone", "Build a bridge Alman to open an extension", "yelollowstone_expand_icon"},
        {4, 3, 0, true, "bridge \"Genesis\"", "Build a bridge Genesis to open an extension",
            "genesis_bridge_expand_icon"},
        {2, 3, 0, true, {}, {}, {}},
        {200, 0, 0, true, {}, {}, {}},
    };
    for (const descr_case& each : cases) {
        // Names the room and zone in a failure, since all rows share the same three checks.
        SCOPED_TRACE(testing::Message() << each.room << "/" << each.zone);
        set_edition(each.international);
        const room_zone_unlock_descr descr = get_room_zone_unlock_descr(each.room, each.zone, each.level);
        EXPECT_EQ(descr.name, each.name);
        EXPECT_EQ(descr.text, each.text);
        EXPECT_EQ(descr.img, each.img);
    }
    set_edition(true);
}

TEST_F(map_tables, the_third_mining_zone_names_the_bridge_that_is_still_to_build)
{
    // Zones count from 0, so the third one is zone 2. While zone 1 is closed, zone 2 is described
    // by the bridge Kutang.
    play(R"(state {"country": {"rooms": {"room": [{"id": 1, "opened": true, "zone": [{"id": 1, "open": false}]}]}}})");
    EXPECT_EQ(get_room_zone_unlock_descr(1, 2, 0).name, "bridge Kutang");
    EXPECT_EQ(get_room_zone_unlock_descr(1, 2, 0).img, "blue_brige_extention_icon");
}

TEST_F(map_tables, a_server_title_wins_only_over_an_open_room_or_with_the_switch)
{
    // Each zone_data entry points to a string by its key, so the strings are defined in the same
    // script. Room 2 is loaded as closed, and the second title consists of blanks only.
    play(R"(string *CityZoneServerTitle4 "Old docks"
        string *CityBlankTitle "   "
        state {"country": {"rooms": {"room": [{"id": 2, "opened": false}]},
            "map_field": {"zone_data": [{"room": 0, "zone": 3, "translation_key": "*CityZoneServerTitle4"},
                {"room": 2, "zone": 1, "translation_key": "*CityZoneServerTitle4"},
                {"room": 0, "zone": 4, "translation_key": "*CityBlankTitle"},
                {"room": 200, "zone": 0, "translation_key": "*CityZoneServerTitle4"}]}}})");
    EXPECT_EQ(get_room_zone_unlock_descr(0, 3, 0).name, "Old docks");
    // The server replaces only the title; the picture still comes from the tables.
    EXPECT_EQ(get_room_zone_unlock_descr(0, 3, 0).img, "bus_isl_expand_icon");
    EXPECT_EQ(get_room_zone_unlock_descr(2, 1, 0).name, "Soaring valley") << "the island is not open";
    // The fourth argument lets the server title through although the room is closed.
    EXPECT_EQ(get_room_zone_unlock_descr(2, 1, 0, true).name, "Old docks");
    EXPECT_EQ(get_room_zone_unlock_descr(0, 4, 0).name, "Overpass") << "a blank title";
    // No table describes room 200, so the name is all that the server entry can fill in, and the
    // text stays empty.
    const room_zone_unlock_descr elsewhere = get_room_zone_unlock_descr(200, 0, 0, true);
    EXPECT_EQ(elsewhere.name, "Old docks");
    EXPECT_FALSE(elsewhere.text);
}

} // namespace
} // namespace city
