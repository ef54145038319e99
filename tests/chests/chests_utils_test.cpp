/*
 * Checks the chest helpers that need no window: the flight of a dropped chest, the type tables
 * behind rareness and arrow images, and the placing of a won building. Scripts passed to play set
 * the scene and check the outcome, while the helpers themselves are called directly between them.
 */
#include "chests/city_trunk_utils.h"
#include "chests/trunk_field_animation.h"
#include "chests_test.h"

namespace city::chests {
namespace {

using chests_utils_test = chests_test;
namespace animation = trunk_field_animation;

TEST_F(chests_utils_test, the_icon_starts_where_it_appeared_unless_its_centre_leaves_the_screen)
{
    play("device pixels=1000x800");
    // The icon is 50 units wide, so its centre lies 25 from its corner. A corner at 975 puts the
    // centre on 1000, which still counts as on the screen; 976 gives 1001, and the icon starts in
    // the middle instead, at (1000 - 50) / 2 = 475. On the low side -25 is kept and -26 is not.
    const struct {
        std::optional<vector2> position;
        const char* start;
    } cases[] = {
        {vector2{975, 775}, "975,775"},
        {vector2{976, 400}, "475,375"},
        {vector2{-25, -25}, "-25,-25"},
        {vector2{100, -26}, "475,375"},
        {std::nullopt, "475,375"},
    };
    for (const auto& [position, start] : cases) {
        SCOPED_TRACE(start);
        int landed = 0;
        mark();
        // An unknown button name makes the flight end at quest_button.
        animation::on_drop_trunk_for_pos(
            position, 3301, "no_such_button", [&landed] { ++landed; }, true);
        play("expect flight chest_bronze to quest_button");
        play(fmt::format("expect widget reward_flight/*[0] rect~{},", start));
        play("wait 2s");
        EXPECT_EQ(landed, 1);
    }
}

TEST_F(chests_utils_test, nothing_flies_without_an_item_and_the_callback_still_runs)
{
    int landed = 0;
    animation::on_drop_trunk_for_pos(
        std::nullopt, std::nullopt, "quest_button", [&landed] { ++landed; }, false);
    animation::on_drop_trunk_for_pos(
        std::nullopt, 999999, "quest_button", [&landed] { ++landed; }, false);
    EXPECT_EQ(landed, 2);
    EXPECT_TRUE(logged("can't get object info by id 999999"));
    // An empty callback is accepted too, and the chest still flies.
    animation::on_drop_trunk_for_pos(std::nullopt, 3301, "quest_button", {}, false);
    play("wait 2s\nexpect flight chest_bronze");
}

TEST_F(chests_utils_test, the_centre_of_the_screen_is_the_middle_of_the_desktop_in_its_units_at_any_density)
{
    // Units are pixels divided by the scale, and halved on hdpi: 1000 pixels are then 500 units,
    // and 500 / 2 - 25 = 225.
    const struct {
        std::string_view device;
        rectangle centre;
    } cases[] = {
        {"pixels=1000x800", {475, 375, 50, 50}},
        {"scale=1.5 pixels=2048x1536", {2048 / 1.5 / 2 - 25, 487, 50, 50}},
        {"scale=1 hdpi pixels=1000x800", {225, 175, 50, 50}},
    };
    for (const auto& each : cases) {
        play(fmt::format("device {}", each.device));
        EXPECT_EQ(animation::get_center_of_screen(50), each.centre) << each.device;
    }
}

TEST_F(chests_utils_test, rareness_kinds_and_arrows_follow_the_chest_tables)
{
    play(R"(type victoria_terass_chest_action {"type_id": 3394, "rareness": 1})");
    play(R"(type chest_plain {"type_id": 3395, "item_type": "chest_with_surprise"})");
    EXPECT_EQ(city_trunk_rareness::get_rareness("victoria_terass_chest_action"), 3);
    EXPECT_EQ(city_trunk_rareness::get_rareness("no_such_type"), 0);
    EXPECT_EQ(city_trunk_rareness::get_rareness("chest_bronze"), 0);

    namespace arrows = scriptable_quests_arrow_factory;
    EXPECT_EQ(arrows::get_arrow_image_name_text(3302), "silver_chest_text");
    EXPECT_EQ(arrows::get_arrow_image_name_back(3302), "arrow_silver");
    // No id, an id without an arrow and a chest type that declares no chest_type all give empty
    // names.
    for (const std::optional<object_type_id> other :
        {std::optional<object_type_id>{}, std::optional<object_type_id>{40}, std::optional<object_type_id>{3395}}) {
        EXPECT_EQ(arrows::get_arrow_image_name_text(other), "");
        EXPECT_EQ(arrows::get_arrow_image_name_back(other), "");
    }

    const auto* silver = city_trunk_utils::trunk_type("silver");
    ASSERT_TRUE(silver);
    EXPECT_EQ(silver->chances.size(), 4U);
    EXPECT_FALSE(city_trunk_utils::trunk_type("bronze")->caption);
    EXPECT_FALSE(city_trunk_utils::trunk_type("copper"));
}

TEST_F(chests_utils_test, a_won_building_is_placed_from_the_storage_or_its_location_is_named)
{
    // The building may stand in rooms 3 and 1. Until the room is set to 1, the call names those
    // places in a window and moves nothing out of the storage.
    play(R"(type chest_pavilion {"type_id": 3396, "kind": "vorn_building_base", "accessible_rooms": [3, 1]})");
    play("set barn chest_pavilion 1");
    city_trunk_utils::build_object("chest_pavilion");
    play("expect text \"Available in\"");
    play("back\nset room 1");
    city_trunk_utils::build_object("chest_pavilion");
    play("wait 10ms\nexpect sent move_from_barn klass=chest_pavilion\nexpect barn chest_pavilion 0");
    city_trunk_utils::build_object("no_such_type");
    play("expect not window");
}

} // namespace
} // namespace city::chests
