/*
 * Follows an action from the time it may be started, through its end and the buffer after it, to
 * the finish that empties the slots. Records give their times in seconds from now, and the tests
 * let the scripted clock pass those moments, then look at the commands sent and the events told. A
 * mark before a wait limits the later expectations to what happened after it.
 */
#include "chests_test.h"

namespace city::chests {
namespace {

using chests_lifecycle_test = chests_test;

// A start needs all of this at once: v 2, stl passed, etl still ahead, sv equal to the configured
// version and a sufficient level. Each case after the first breaks one of them.
TEST_F(chests_lifecycle_test, a_start_is_sent_only_inside_the_window_for_the_configured_edition)
{
    const struct {
        const char* record;
        const char* preparation;
        bool sent;
    } cases[] = {
        {R"({"v":2,"sv":3,"stl":-5,"etl":100})", "", true},
        {R"({"v":2,"sv":3,"stl":-200,"etl":-100})", "", false},
        {R"({"v":2,"sv":3,"stl":100,"etl":200})", "", false},
        {R"({"v":2,"sv":4,"stl":-5,"etl":100})", "", false},
        {R"({"v":2,"sv":3,"stl":-5,"etl":100})", "set level 3", false},
        {R"({"v":3,"sv":3,"stl":-5,"etl":100})", "", false},
    };
    for (const auto& [json, preparation, is_sent] : cases) {
        SCOPED_TRACE(json);
        // The level is set again for every case, because one of them lowers it to 3. The
        // preparation comes after it and so has the last word.
        play(std::string("set level 20\n") + preparation);
        record(json);
        // Without the mark, the start sent in the first case would be found in the later ones.
        mark();
        play("wait 2s");
        EXPECT_EQ(!traced("sent chest_with_surprise_start").empty(), is_sent);
    }
}

// The start is sent in both rounds, but the events wait for the server's consent.
TEST_F(chests_lifecycle_test, a_start_is_announced_with_its_chests_only_when_the_server_agrees)
{
    play("server refuse chest_with_surprise_start");
    record(R"({"v":2,"sv":3,"stl":-5,"etl":100})");
    play("wait 2s\nexpect sent chest_with_surprise_start\nexpect not notified city_trunk_action_started_event_id");

    play("set level 20");
    // Loads the unstarted record again, since the first round has used up its attempt.
    record(R"({"v":2,"sv":3,"stl":-5,"etl":100})");
    play("wait 2s\nexpect sent chest_with_surprise_start version=3");
    play(
        "expect notified city_trunk_action_started_event_id\nexpect notified city_trunk_new_trunk_dropped_event_id 3301");
    EXPECT_EQ(manager().get_slots_count(), 1);
}

// Without a buffer the end of the action is also its finish, so one event stands for both.
TEST_F(chests_lifecycle_test, without_a_buffer_the_finish_gives_out_the_opened_chests_and_no_expiry_is_told)
{
    play("config trunks {\"level\": 4, \"version\": 3, \"max_drop_chests\": 4, \"time_buffer\": 0}");
    // One opened and one closed chest, with the end of the action 5 seconds away.
    record(R"({"v":3,"sv":3,"ftl":5,"chests":[{"n":"chest_bronze","pe":0},{"n":"chest_bronze"}]})");
    play("mark\nwait 7s");
    play("expect sent chest_with_surprise_give_opened_chests\nexpect notified city_trunk_action_finished_event_id");
    // 10400 coins is what a single bronze chest brings, so the closed one pays nothing although
    // its slot is emptied as well.
    play("expect not notified city_trunk_action_expired_event_id\nexpect coins 10400\nexpect barn fieldstone >2");
    EXPECT_EQ(manager().get_slots_count(), 0);
}

TEST_F(chests_lifecycle_test, with_a_buffer_taking_the_last_opened_chest_ends_the_action_at_once)
{
    record(R"({"v":3,"sv":3,"ftl":5,"chests":[{"n":"chest_bronze","pe":0},{"n":"chest_bronze"}]})");
    // Two seconds past the end and well inside the hour's buffer, so the action is expired but
    // still active.
    play("mark\nwait 7s\nexpect notified city_trunk_action_expired_event_id\nexpect not sent");
    EXPECT_TRUE(manager().is_action_active());
    // A closed chest cannot be opened in the buffer, so once the opened one is taken there is
    // nothing left to wait for.
    EXPECT_FALSE(manager().can_open_the_trunk(2, "chest_bronze"));

    EXPECT_TRUE(manager().give_trunk_rewards(1, "chest_bronze"));
    play("wait 10ms\nexpect sent chest_with_surprise_give_reward index=0 chest_name=chest_bronze");
    EXPECT_FALSE(manager().is_action_active());
    EXPECT_TRUE(manager().is_action_finished());
    // The finish is moved to a millisecond ago, where nearly an hour of buffer would otherwise
    // remain.
    EXPECT_DOUBLE_EQ(manager().get_time_remaning_sec(), -0.001);

    // The original finish time passes during this hour. The closed chest must not trigger a
    // give-out command.
    play("mark\nwait 1h\nexpect notified city_trunk_action_finished_event_id\nexpect not sent");
}

TEST_F(chests_lifecycle_test, a_start_made_outside_the_city_is_told_again_when_the_player_is_back)
{
    play("set room 110");
    record(R"({"v":2,"sv":3,"stl":-5,"etl":100,"ftl":1000})");
    play("wait 2s\nexpect notified city_trunk_action_started_event_id");
    play("set room 0");
    // Loading the saved text again stands for the next state read, now with the player in the
    // city.
    record(saved().dump());
    play("expect notified city_trunk_action_started_event_id");
    play("mark");
    // A second reading in the city must stay silent, so the event is repeated once and not on
    // every load.
    record(saved().dump());
    play("expect not notified city_trunk_action_started_event_id");
}

TEST_F(chests_lifecycle_test, after_a_reset_a_server_response_is_read)
{
    running(R"([{"n":"chest_bronze"}])");
    // This text has no chests, yet the slot stays: a response is not read over a record that is
    // already held.
    play(R"(response {"country": {"$chest_with_surprise": "{\"v\":3,\"sv\":3,\"ftl\":100}"}})");
    EXPECT_EQ(manager().get_slots_count(), 1);
    // Clears the held record, after which the same response is taken and its missing chests leave
    // no slots.
    manager().reset_data();
    EXPECT_FALSE(manager().record());
    play(R"(response {"country": {"$chest_with_surprise": "{\"v\":3,\"sv\":3,\"ftl\":100}"}})");
    EXPECT_EQ(manager().get_slots_count(), 0);
    EXPECT_TRUE(manager().is_action_started());
}

TEST_F(chests_lifecycle_test, the_quest_panel_icon_follows_the_device)
{
    EXPECT_EQ(manager().get_quest_list_button_icon(), "chest_main");
    play("device tablet hdpi");
    EXPECT_EQ(manager().get_quest_list_button_icon(), "chest_main_ipad@2x");
}

} // namespace
} // namespace city::chests
