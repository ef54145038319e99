/*
 * Checks the road prizes manager: how it walks the ring, reads and writes its record, answers
 * questions about time, starts the action and announces its end. Most cases feed the game's own
 * manager a record and let the clock run, while the queue cases create a fresh manager to control
 * which state it sees first. Times in a record are seconds from now, so a negative one lies in the
 * past. Two small classes at the end repeat the setup for a build without the feature and for a
 * tablet.
 */
#include "engine/model/game_state.h"
#include "engine/model/state_node.h"
#include "engine/ui/message_queue.h"
#include "road_prizes_test.h"

namespace city::chests {
namespace {

using road_prizes_manager_test = road_prizes_test;

TEST_F(road_prizes_manager_test, a_roll_walks_the_ring_and_lists_each_landing_once)
{
    // Positions here count from zero on a ring of 18 cells. From 16 a total of 5 gives 21, which
    // wraps to 3; from 13 it gives exactly 18, which wraps to 0. In the last row cell 0 has been
    // passed before and must not be listed twice.
    const struct {
        int from;
        int first, second;
        const char* passed_before;
        std::int64_t landing;
        const char* passed_after;
    } cases[] = {
        {16, 2, 3, "[]", 3, "[3]"},
        {12, 1, 4, "[4]", 17, "[4,17]"},
        {13, 4, 1, "[]", 0, "[0]"},
        {15, 1, 2, "[0,5]", 0, "[0,5]"},
    };
    play("set gold 500");
    for (const auto& [from, first, second, before, landing, after] : cases) {
        SCOPED_TRACE(from);
        dice(first, second);
        // The free roll is still 60 seconds away, so the paid roll is the permitted one; with the
        // free roll ready it would be refused.
        running(from, 60, before);
        play("schedule road_prizes_roll_dice field_number=0 free=false");
        // The manager reports positions from one, hence the added 1 here and in the query for the
        // collected cell.
        EXPECT_EQ(manager().get_current_pos(), landing + 1);
        EXPECT_EQ(saved()["pp"], *json_value::parse(after));
        EXPECT_TRUE(manager().is_collected_cell(landing + 1));
    }
}

TEST_F(road_prizes_manager_test, the_record_is_written_back_against_the_corrected_time)
{
    record(R"({"v":2,"sv":2,"fn":0,"pos":4,"stl":-3600,"etl":600.5,"ftl":86400,"cd":120.25,"ls":[6,1],"pp":[1,4]})");
    const json_value read = saved();
    EXPECT_EQ(read,
        *json_value::parse(
            R"({"v":2,"sv":2,"fn":0,"pos":4,"stl":-3600,"etl":600.5,"ftl":86400,"cd":120.25,"ls":[6,1],"pp":[1,4]})"));
    play("wait 30s");
    const json_value later = saved();
    // The moments are kept as points in time and written as what remains, so 30 seconds later each
    // is 30 lower, with fractions and negative values intact.
    for (const char* key : {"stl", "etl", "ftl", "cd"})
        EXPECT_DOUBLE_EQ(later[key].number(), read[key].number() - 30) << key;

    // Without keys: no versions, so started; all moments absent, so ended; the defaults of the dice.
    record("not json");
    EXPECT_TRUE(manager().is_action_started());
    EXPECT_TRUE(manager().is_action_finished());
    EXPECT_EQ(manager().get_last_dice(), (dice_pair{2, 5}));
    EXPECT_EQ(saved()["ls"], *json_value::parse("[2,5]"));
    // Two absent moments are written back alike.
    EXPECT_DOUBLE_EQ(saved()["cd"].number(), saved()["ftl"].number());
}

TEST_F(road_prizes_manager_test, the_clock_queries_take_their_own_clock_and_bounds)
{
    // A wait of exactly 0 already allows the free roll.
    running(0, 0);
    EXPECT_TRUE(manager().check_can_roll_free_dice());
    EXPECT_DOUBLE_EQ(manager().time_to_free_dice(), 0);
    running(0, 10);
    EXPECT_FALSE(manager().check_can_roll_free_dice());
    EXPECT_DOUBLE_EQ(manager().time_to_free_dice(), 10);
    // An end that is exactly now counts as finished, which also rules out the free roll.
    record(R"({"v":2,"sv":2,"fn":0,"ftl":0})");
    EXPECT_TRUE(manager().is_action_finished());
    EXPECT_DOUBLE_EQ(manager().get_time_remaning_sec(), 0);
    EXPECT_FALSE(manager().check_can_roll_free_dice());
    // This record has no "cd", and the answer is slightly below zero, unlike the plain 0 of a free
    // roll that is ready.
    EXPECT_DOUBLE_EQ(manager().time_to_free_dice(), -0.001);

    // The window includes its first moment and excludes its last: 0 seconds to the opening is
    // inside, 0 seconds to the close is outside.
    record(R"({"v":1,"sv":2,"stl":0,"etl":100})");
    EXPECT_TRUE(manager().check_time_interval_for_start());
    record(R"({"v":1,"sv":2,"stl":-100,"etl":0})");
    EXPECT_FALSE(manager().check_time_interval_for_start());
}

TEST_F(road_prizes_manager_test, a_start_goes_once_inside_its_window_for_the_configured_edition)
{
    // Only the first row meets every condition. The others fail by a window already closed, a
    // window not yet open, a version other than the configured 2, no "sv" at all, a level too low,
    // and an action that is already started.
    const struct {
        const char* record;
        int level;
        bool sent;
    } cases[] = {
        {R"({"v":1,"sv":2,"stl":-5,"etl":100,"pos":7,"pp":[7]})", 20, true},
        {R"({"v":1,"sv":2,"stl":-200,"etl":-100})", 20, false},
        {R"({"v":1,"sv":2,"stl":100,"etl":200})", 20, false},
        {R"({"v":1,"sv":3,"stl":-5,"etl":100})", 20, false},
        {R"({"v":1,"stl":-5,"etl":100})", 20, false},
        {R"({"v":1,"sv":2,"stl":-5,"etl":100})", 3, false},
        {R"({"v":2,"sv":2,"stl":-5,"etl":100})", 20, false},
    };
    for (const auto& [json, level, is_sent] : cases) {
        SCOPED_TRACE(json);
        play(fmt::format("set level {}", level));
        record(json);
        // Separates this case's trace from the earlier ones, so that the count below covers a
        // single record.
        mark();
        play("wait 3s");
        // Three seconds leave time for a repeated attempt, so a count of one also shows that the
        // start is not sent again.
        EXPECT_EQ(traced("sent road_prizes_start").size(), is_sent ? 1U : 0U);
        if (!is_sent)
            play("expect not log \"[start_action]\"");
        if (is_sent) {
            play("expect sent road_prizes_start version=2");
            EXPECT_TRUE(manager().is_action_started());
            // The record held position 7 and one passed cell; a start clears both.
            EXPECT_EQ(manager().get_current_pos(), 1);
            EXPECT_TRUE(manager().get_passed_positions().empty());
        }
    }

    // After a refusal the server's record, still not started, is started again.
    play("server refuse road_prizes_start");
    record(R"({"v":1,"sv":2,"stl":-5,"etl":100})");
    play("wait 3s");
    // Without this mark the start that was refused above could satisfy the last expectation.
    mark();
    record(R"({"v":1,"sv":2,"stl":-5,"etl":100})");
    play("wait 3s\nexpect sent road_prizes_start version=2");
}

TEST_F(road_prizes_manager_test, the_end_is_announced_once_and_only_when_crossed)
{
    // Starts from a running action, so that the next record, with three seconds left, reaches its
    // end during the wait. The wait goes on for three more seconds to catch a second announcement.
    running(0, 60);
    record(R"({"v":2,"sv":2,"fn":0,"ftl":3})");
    play("mark\nwait 6s\nexpect notified city_road_prizes_action_expired_event_id");
    EXPECT_EQ(traced("notified city_road_prizes_provider_id city_road_prizes_action_expired_event_id").size(), 1U);
    // Here the end already lies in the past when the record arrives, so it is not crossed and
    // nothing is announced.
    record(R"({"v":2,"sv":2,"fn":0,"ftl":-3})");
    play("mark\nwait 3s\nexpect not notified city_road_prizes_action_expired_event_id");
}

TEST_F(road_prizes_manager_test, without_configuration_or_record_every_query_has_its_default)
{
    play("config road_prizes {}");
    play(R"(state {"country": {"$road_prizes": null}})");
    // Drops what was read earlier; the defaults below are those of a manager with neither a board
    // nor a record. It counts as started, because both versions are absent and so equal, but not
    // as active.
    manager().reset_data();
    EXPECT_EQ(manager().get_field_size(1), 1);
    EXPECT_EQ(manager().get_reward_from_config(1, 1), std::nullopt);
    EXPECT_TRUE(manager().is_action_started());
    EXPECT_FALSE(manager().is_action_active());
    EXPECT_FALSE(manager().check_can_roll_free_dice());
    EXPECT_EQ(manager().get_version(), -1);
    EXPECT_EQ(manager().get_road_prizes_json(), "{}");
}

TEST_F(road_prizes_manager_test, the_board_is_queued_only_at_the_first_state_inside_the_start_window)
{
    // The board is queued when the start window is open, the action is running and the free roll
    // is due. Each later row spoils one of these: the window is over, "cd" is missing, "cd" is
    // still ahead, or the action has ended.
    const struct {
        const char* record;
        bool queued;
    } cases[] = {
        {R"({"v":2,"sv":2,"fn":0,"stl":-10,"etl":100,"ftl":1000,"cd":-5})", true},
        {R"({"v":2,"sv":2,"fn":0,"stl":-200,"etl":-100,"ftl":1000,"cd":-5})", false},
        {R"({"v":2,"sv":2,"fn":0,"stl":-10,"etl":100,"ftl":1000})", false},
        {R"({"v":2,"sv":2,"fn":0,"stl":-10,"etl":100,"ftl":1000,"cd":50})", false},
        {R"({"v":2,"sv":2,"fn":0,"stl":-10,"etl":100,"ftl":-1,"cd":-5})", false},
    };
    for (const auto& [json, queued] : cases) {
        SCOPED_TRACE(json);
        // A manager reacts only to the first state it parses, so each row needs its own.
        road_prizes_manager fresh;
        state_node state = state_node::from_json("", json_value::parse(R"({"country": {}})")->view());
        // Returns how many messages a parse added, not the size of the queue, because the engine's
        // queue is shared by all rows.
        const auto parse = [&, &json = json] {
            state.find("country")->set_attribute("road_prizes", json);
            const int before = m_engine.message_queue().size();
            fresh.parse_game_state(state);
            return m_engine.message_queue().size() - before;
        };
        EXPECT_EQ(parse(), queued ? 1 : 0);
        // The same state again adds nothing, although its conditions still hold.
        EXPECT_EQ(parse(), 0);
    }
}

TEST_F(road_prizes_manager_test, a_first_state_before_the_start_queues_the_board_once_the_start_completes)
{
    for (const auto& [json, queued] :
        {std::pair{R"({"v":1,"sv":2,"fn":0,"stl":-5,"etl":100,"ftl":1000,"cd":-5})", true},
            std::pair{R"({"v":1,"sv":2,"fn":0,"stl":-5,"etl":100,"ftl":1000})", false}}) {
        SCOPED_TRACE(json);
        // Too low a level keeps the game's own manager from starting the edition first.
        play("set level 3");
        record(json);
        road_prizes_manager fresh;
        // The fresh manager has to see the state before the start, while "v" is still behind "sv".
        // Only then does the later start_action have a board to queue. The level goes back up in
        // between, since level 3 would not allow the start.
        fresh.parse_game_state(framework().game_state().save());
        play("set level 20");
        fresh.start_action(2, 0);
        settle();
        EXPECT_TRUE(manager().is_action_started());
        // Closes the board as well, because the second row expects that no window is open.
        play(queued ? "expect window ui_road_prizes_dlg\ntap ui_road_prizes_dlg/dialog.close_button"
                    : "expect not window");
    }
}

// The feature is switched off through the base constructor, so it is already off when the test
// body begins.
class road_prizes_locked_test : public road_prizes_test {
protected:
    road_prizes_locked_test() : road_prizes_test("version class road_prizes false") {}
};

TEST_F(road_prizes_locked_test, a_build_without_the_feature_reads_no_record_and_starts_nothing)
{
    // This record would be started in a normal build, since its window is open and its version
    // matches; only the lock holds it back. It is not read either, so the manager still gives an
    // empty object.
    record(R"({"v":1,"sv":2,"stl":-5,"etl":100,"pos":4})");
    play("mark\nwait 3s\nexpect not sent road_prizes_start");
    EXPECT_TRUE(manager().are_road_prizes_locked_by_version());
    EXPECT_EQ(manager().get_road_prizes_json(), "{}");
}

class road_prizes_tablet_test : public road_prizes_test {
protected:
    road_prizes_tablet_test() : road_prizes_test("device tablet hdpi") {}
};

TEST_F(road_prizes_tablet_test, the_quest_list_icon_takes_both_suffixes_in_order)
{
    // The tablet suffix comes first and the density suffix after it; the reverse order would name
    // another image.
    EXPECT_EQ(manager().get_quest_list_button_icon(), "road_prizes_ipad@2x");
}

} // namespace
} // namespace city::chests
