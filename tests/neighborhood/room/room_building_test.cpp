/*
 * Checks which sites of the clan room are asked for from the server and when a full area holds
 * back a building's last stage. The fixture configures eight sites, each with a different
 * requirement, and the tests vary the area limits and the current room. An update sends a create
 * command for each site that qualifies and locks its cell, so that a repeated update stays silent.
 * The limits come either from a direct call or from a parsed state node, and the manager hands
 * them out by value.
 */
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "harness/game_test.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/room/room_building_manager.h"

namespace city::neighborhood {
namespace {

/// The clan of level 2 (experience 120) in its room, before any site was asked for.
class room_building : public game_test {
protected:
    room_building()
    {
        play("include ../../../scenarios/neighborhood/clan7.steps");
        // Experience 120 lies between 100 and 300, hence level 2. The x coordinate tells the sites
        // apart. Sites 1 to 4 and 6 have requirements that fail, among them an empty group at 2.
        // At 5 the group holds because one of its two entries does: 120 is short of 500, but level
        // 2 is reached. Sites 7 and 8 depend on the limits of areas 1 and 2.
        play(R"(config neighborhood_room {"levels": [{"exp": 0}, {"exp": 100}, {"exp": 300}],
            "materials": ["clan_brick", "clan_beam", "clan_stone"], "max_materials_quantity": 200, "building_map": {"200": [
              {"pos": [1, 1], "class": "clan_hall_1", "requires": [{"type": "weather", "min_level": 99}]},
              {"pos": [2, 1], "class": "clan_hall_1", "requires_group": [[]]},
              {"pos": [3, 1], "class": "clan_hall_1", "requires": [{"type": "field", "pos": [14, 6], "tags": ["no_such_tag"]}]},
              {"pos": [4, 1], "class": "clan_hall_1", "requires": [{"type": "field", "pos": [50, 50], "tags": ["clan_hall"]}]},
              {"pos": [5, 1], "class": "clan_hall_1", "requires_group": [[{"type": "neighborhood_exp", "min_exp": 500},
                {"type": "neighborhood_level", "min_level": 2}]]},
              {"pos": [6, 1], "class": "clan_hall_1", "requires": [{"type": "neighborhood_level", "min_level": 3}]},
              {"pos": [7, 1], "class": "clan_hall_1", "area_limit": true, "area": 1},
              {"pos": [8, 1], "class": "clan_hall_1", "area_limit": true, "area": 2}]}})");
        play("set room 200");
        mark();
    }

    neighborhood_building_manager& buildings() { return framework().component<neighborhood_building_manager>(); }

    // Replaces the limits held so far; the rows of the table test below rely on that.
    void limits(std::vector<area_limit> entries) { buildings().update_area_limits(std::move(entries)); }
};

TEST_F(room_building, each_listed_site_whose_requirements_hold_is_asked_for_once)
{
    // Area 1 has 3 of 3 places used, which keeps site 7 back. Area 2 has no entry at all, and that
    // counts as no limit, so site 8 is asked for.
    limits({{.room_id = 200, .area = 1, .limit = 3, .used = {"1", "2", "3"}}});
    // The second update must add nothing, because the cells asked for by the first are still
    // locked.
    buildings().on_update_building();
    buildings().on_update_building();
    play(R"(
        expect sent neighborhood_item_create x_coord=1 y_coord=1
        expect sent neighborhood_item_create x_coord=5 y_coord=1
        expect sent neighborhood_item_create x_coord=8 y_coord=1
        expect not sent neighborhood_item_create
    )");
    // A refusal lets the cell be asked for again; entering the room drops every lock.
    buildings().remove_lock_pos(5, 1);
    EXPECT_FALSE(buildings().is_lock_item_create({5, 1}));
    EXPECT_TRUE(buildings().is_lock_item_create({8, 1}));
    buildings().clear_lock_call_item_create_cmd();
    EXPECT_TRUE(buildings().create_locks().empty());
}

TEST_F(room_building, an_area_with_a_free_place_lets_its_site_appear)
{
    // Area 1 has 2 of 3 places used. The limit of 0 for area 2 belongs to room 0 and so does not
    // stop site 8 in room 200.
    limits({{.room_id = 200, .area = 1, .limit = 3, .used = {"1", "2"}}, {.room_id = 0, .area = 2, .limit = 0}});
    buildings().on_update_building();
    play("expect sent neighborhood_item_create x_coord=7 y_coord=1");
    play("expect sent neighborhood_item_create x_coord=8 y_coord=1");
}

TEST_F(room_building, nothing_is_asked_for_outside_the_clan_room)
{
    // The building map has sites for room 200 alone.
    play("set room 0");
    mark();
    buildings().on_update_building();
    play("expect not sent neighborhood_item_create");
}

TEST_F(room_building, the_last_unit_waits_only_for_an_exactly_full_area)
{
    play("place clan_hall_3 id=9600 x=2 y=3");
    const game_object* hall = find_object(9600);
    play("place clan_hall_4 id=9601 x=2 y=3");
    const game_object* tower = find_object(9601);
    // The key packs both coordinates into one number, x times 65536 plus y: 2 * 65536 + 3 =
    // 131075. The used lists hold it as text.
    const std::string key = neighborhood_utils::culc_building_key(2, 3);
    EXPECT_EQ(key, "131075");
    // The last field is printed when a row fails, to tell which one it was.
    struct row {
        std::vector<area_limit> limits;
        bool answer;
        const char* why;
    };
    // The answer is false when the entry is for the current room, the number of used places equals
    // the limit and the building's own key is not among them. The other rows each break one of
    // these conditions. With 2 used of 1 the counts differ, so the building goes ahead.
    const std::vector<row> rows = {
        {{{.room_id = 200, .area = 1, .limit = 2, .used = {"1", "2"}}}, false, "exactly full"},
        {{{.room_id = 200, .area = 1, .limit = 2, .used = {"1", key}}}, true, "the building holds its place"},
        {{{.room_id = 200, .area = 1, .limit = 1, .used = {"1", "2"}}}, true, "over the limit does not block"},
        {{{.room_id = 0, .area = 1, .limit = 2, .used = {"1", "2"}}}, true, "another room's area"},
        {{}, true, "no limits"},
    };
    for (const row& each : rows) {
        limits(each.limits);
        EXPECT_EQ(buildings().check_area_limit_for_build_object(tower), each.answer) << each.why;
    }
    EXPECT_TRUE(buildings().check_area_limit_for_build_object(hall)) << "the next stage needs no place";
    // No building gives false, even with no limits set.
    EXPECT_FALSE(buildings().check_area_limit_for_build_object(nullptr));
}

TEST_F(room_building, the_limits_are_read_from_the_state_and_handed_out_as_copies)
{
    // The log line counts the used keys, so one key gives "used 1" whatever its value.
    play(R"(response {"country": {"neighborhood_area_limits": {"$text":
        [{"room_id": 200, "area": 1, "limit": 3, "used": ["131075"]}]}}})");
    ASSERT_EQ(buildings().get_area_limits().size(), 1U);
    // Setting 9 in the copy must leave the manager's 3 alone.
    std::vector<area_limit> copy = buildings().get_area_limits();
    copy.front().limit = 9;
    EXPECT_EQ(buildings().get_area_limits().front().limit, 3);
    EXPECT_TRUE(logged("room_id 200 area 1 limit 3 used 1"));

    play(R"(response {"country": {"neighborhood_area_limits": {"$text": "not json"}}})");
    EXPECT_TRUE(buildings().get_area_limits().empty()) << "an unreadable node gives no limits";
    // An entry with a bad room_id still yields an element, with nothing used; front() depends on
    // that.
    EXPECT_TRUE(parse_area_limits("[{\"room_id\": \"x\"}]").front().used.empty());
}

} // namespace
} // namespace city::neighborhood
