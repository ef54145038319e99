#include "engine/events.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/rooms_api.h"
#include "engine/model/sales.h"
#include "harness/game_test.h"

namespace city {
namespace {

using travel = game_test;

TEST_F(travel, a_trip_loads_the_field_announces_the_room_and_then_calls_back)
{
    std::vector<std::string> heard;
    const lifetime listening;
    framework().notify_center().subscribe(listening, [&](const notification& event) {
        if (event.is(events::country_room_changed))
            heard.push_back("room changed to " + std::to_string(game().room_id));
    });
    const auto home_objects = field().get_objects().size();

    framework().rooms_api().enter_room(
        3, [&] { heard.push_back("arrived"); }, [&] { heard.push_back("failed"); });
    EXPECT_EQ(game().room_id, 0) << "a travel takes at least a turn";
    settle();
    EXPECT_EQ(heard, (std::vector<std::string>{"room changed to 3", "arrived"}));
    EXPECT_TRUE(field().get_objects().empty());

    framework().rooms_api().enter_room(0);
    settle();
    EXPECT_EQ(field().get_objects().size(), home_objects) << "the server keeps the field that the player left";
}

TEST_F(travel, a_refused_or_offline_trip_changes_nothing_and_calls_the_error)
{
    int failures = 0;
    play("server refuse travel");
    framework().rooms_api().enter_room(
        200, [] { FAIL(); }, [&] { ++failures; });
    settle();
    play("device offline");
    framework().rooms_api().visit_to_friend_and_activate_object(
        "2002", 0, 0, 0, [] { FAIL(); }, [&] { ++failures; });
    settle();
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(game().room_id, 0);
    EXPECT_TRUE(game().is_own_field());
    EXPECT_EQ(traced("travel failed").size(), 2U);
}

TEST_F(travel, a_visit_puts_the_player_on_the_friends_field)
{
    framework().rooms_api().visit_to_friend_and_activate_object("2002", 0, 0);
    settle();
    EXPECT_EQ(game().owner_id, "2002");
    EXPECT_FALSE(game().is_own_field());
    framework().rooms_api().leave_friend_field(0);
    settle();
    EXPECT_TRUE(game().is_own_field());
}

} // namespace
} // namespace city
