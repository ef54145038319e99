#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/model/game.h"
#include "engine/model/rooms_api.h"
#include "harness/game_test.h"
#include "headless/game_driver.h"

#include <gmock/gmock.h>

namespace city {
namespace {

using testing::ElementsAre;

/// The stone yard, object 3 of the main city, takes a contract; the server's answer, late, gives the yard's true
/// time. Meanwhile the player travels, and the tourist island has an object 3 of its own, a reed cottage.
class travel_answers : public game_test {
protected:
    travel_answers()
    {
        play("set coins 120");
        play(
            R"(server answer put {"country": {"field": {"object": [{"id": 3, "state": 3, "process_end": 590000}]}}} after 3s)");
        play("action stone_yard action_put\nexpect sent put klass=dress_fieldstone");
    }

    void travel_to(int room_id)
    {
        framework().rooms_api().enter_room(room_id);
        settle();
        ASSERT_EQ(game().room_id, room_id);
    }

    /// The yard keeps the server's time, not the local one of ten minutes.
    void expect_the_yard_as_the_server_says() { play("expect object 3 type=stone_yard state=3 time_left<595000"); }
};

TEST_F(travel_answers, an_answer_changes_the_field_it_was_sent_from_and_no_other)
{
    travel_to(vorn_city_tourist_island_room_id);
    play("place reed_cottage id=3\nwait 3s\nexpect trace server confirmed put room_id=0");
    play("expect object 3 type=reed_cottage state=2 !process_end");
    // The server has kept the main city's field with the answer in it.
    travel_to(vorn_city_tarvelund_room_id);
    expect_the_yard_as_the_server_says();
    travel_to(vorn_city_tourist_island_room_id);
    play("expect object 3 type=reed_cottage state=2 !process_end");
}

TEST_F(travel_answers, an_answer_that_finds_the_player_back_in_its_room_lands_there)
{
    travel_to(vorn_city_tourist_island_room_id);
    travel_to(vorn_city_tarvelund_room_id);
    play("wait 3s\nexpect trace server confirmed put room_id=0");
    expect_the_yard_as_the_server_says();
}

/// The server's state of the island is the game's own, which must not carry a contract that the server refuses: the
/// refusal is read at home first, and the coins that the contract took come back.
class travel_refusal : public game_test {};

TEST_F(travel_refusal, a_refusal_in_flight_is_read_before_the_player_arrives)
{
    play("set coins 120\nserver refuse put after 3s\naction stone_yard action_put");
    play("expect sent put klass=dress_fieldstone");
    ASSERT_LT(game().coins, 120);
    framework().rooms_api().enter_room(vorn_city_tourist_island_room_id);
    play("wait 3s\nexpect trace server refused put room_id=0\nexpect coins 120");
    EXPECT_EQ(game().room_id, vorn_city_tourist_island_room_id);
}

/// Of two commands sent at home, the server refuses the first and confirms the second; the player sets out for the
/// island before either answer. The refusal comes before the field, as the state that the island brings is the game's
/// own; the confirmation behind it may come after, and finds the player on the island.
TEST_F(travel_refusal, an_answer_behind_a_refusal_comes_after_the_field)
{
    framework().cmd_processor().add_native_command(
        "ping", "", [](const auto&, auto&, auto&) { return cmd_local_processed; });
    play("server refuse ping after 3s");
    int refused_in = -1;
    int confirmed_in = -1;
    schedule(vorn_command::native("ping"), {}, [&] { refused_in = game().room_id; });
    schedule(vorn_command::native("ping"), [&] { confirmed_in = game().room_id; });
    framework().rooms_api().enter_room(vorn_city_tourist_island_room_id);
    play("wait 3s");
    EXPECT_EQ(refused_in, vorn_city_tarvelund_room_id);
    EXPECT_EQ(confirmed_in, vorn_city_tourist_island_room_id);
}

/// Two travels set out behind the same refusal: both fields come after it, in the order asked for.
TEST_F(travel_refusal, travels_behind_one_refusal_each_arrive_in_turn)
{
    play("set coins 120\nserver refuse put after 3s\naction stone_yard action_put");
    std::vector<int> arrivals;
    for (const int room : {vorn_city_tourist_island_room_id, vorn_city_tarvelund_room_id})
        framework().rooms_api().enter_room(room, [&] { arrivals.push_back(game().room_id); });
    play("wait 3s\nexpect coins 120");
    EXPECT_THAT(arrivals, ElementsAre(vorn_city_tourist_island_room_id, vorn_city_tarvelund_room_id));
}

/// On arrival the game places a cottage by a command, which the server refuses: its copy of the island cannot tell
/// what the command's rules did, so it has none to hold the field to, before or after the refusal.
TEST_F(travel_refusal, a_field_changed_by_a_command_sent_on_arrival_has_no_copy_of_the_server_to_be_held_to)
{
    framework().cmd_processor().add_native_command("plant", "", [](const auto&, local_state& state, auto&) {
        state.create_object_on_field("reed_cottage", vector2{4, 8});
        return cmd_local_processed;
    });
    play("server refuse plant after 1s");
    framework().rooms_api().enter_room(
        vorn_city_tourist_island_room_id, [] { schedule(vorn_command::native("plant")); });
    play("wait 100ms\nexpect object reed_cottage state=2");
    EXPECT_FALSE(m_driver->server().field_kept_here());
    play("wait 1s\nexpect not object reed_cottage");
    EXPECT_FALSE(m_driver->server().field_kept_here());
}

/// A command that the game keeps here, as it sends nothing, places a cottage on the island: the server's copy of it
/// cannot tell that either.
TEST_F(travel_refusal, a_field_changed_by_a_command_kept_here_has_no_copy_of_the_server_to_be_held_to)
{
    framework().cmd_processor().add_native_command("plant_here", "", [](const auto&, local_state& state, auto&) {
        state.create_object_on_field("reed_cottage", vector2{4, 8});
        return cmd_local_processed_not_need_send;
    });
    play("travel 1\nwait 100ms");
    ASSERT_TRUE(m_driver->server().field_kept_here());
    play("schedule plant_here\nexpect object reed_cottage state=2\nexpect not sent plant_here");
    EXPECT_FALSE(m_driver->server().field_kept_here());
}

/// A scenario's own steps write the island's field as no answer of the server does: the server's copy of it has no
/// word on the field then.
TEST_F(travel_refusal, a_field_that_a_step_writes_has_no_copy_of_the_server_to_be_held_to)
{
    const std::pair<const char*, const char*> steps[] = {
        {"response {\"country\": {\"field\": {\"object\": [{\"id\": 77, \"type\": \"reed_cottage\"}]}}}", "a response"},
        {"place reed_cottage id=78", "a placed object"},
        {"set object 21200 state=3", "a changed object"},
        {"remove 21201", "a removed object"},
    };
    for (const auto& [step, what] : steps) {
        play("travel 1\nwait 100ms");
        ASSERT_TRUE(m_driver->server().field_kept_here()) << what;
        play(step);
        EXPECT_FALSE(m_driver->server().field_kept_here()) << what;
        play("travel 0\nwait 100ms");
    }
}

} // namespace
} // namespace city
