/*
 * Drives the clickers of the field through scripted states, configurations and commands, and
 * checks what the manager then holds, logs and sends. A test usually puts a configuration in
 * place, loads a state node as JSON text, and then taps, schedules a command or calls the manager
 * directly. The order matters: a new configuration takes effect through re_init, which comes
 * before the node is loaded, and the marker is set just before the step whose sent commands are
 * counted. The two command kinds under test are gen_click_object, which announces a new clicker,
 * and get_click_reward, which takes a tap. Refusals are checked both for their message and for
 * what they leave unchanged.
 */
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/new_year_2019/new_year_2019.h"
#include "events/new_year_2019/clickers/clicker_tutorial_custom_script.h"
#include "events/new_year_2019/clickers/ny_2019_clickers.h"
#include "events/new_year_2019/clickers/ny_2019_clickers_config.h"
#include "harness/game_test.h"

namespace city::new_year {
namespace {

/// The location's field with its first glade cleared.
class clickers_test : public game_test {
protected:
    // The room is the number under which the tests' own configurations list their zones, and the
    // unlocker is the name of the zone that most nodes fill. Both are set before a node is loaded,
    // since outside the room a loaded field keeps no clickers.
    clickers_test() { play("set room 115\nset unlocker ny2019_glade_1 true"); }

    /// The tutorial clicker with three stars on its glade, under a tutorial step that counts two taps.
    void show_tutorial_clicker_of_a_two_tap_step()
    {
        // The shed gets room for the stars that the taps pay, and the step is started before the
        // clicker arrives. The clicker has three stars while the step counts two taps, so it is
        // the step and not the slots that runs out first.
        play(R"(quests {"tutorial": {"59190": {"event": "tutorial:click", "count": 2}}}
            set resource bali_shed_capacity 10
            start-tutorial 59190)");
        load_node(R"({"tutorial": 1, "z": {"ny2019_glade_1": {"12_7": {"t": "tutorial",
            "r": ["star", "star", "star"], "s": 1}}}})");
        // The lookup gives a pointer that is dereferenced unchecked, so the node above must have
        // produced a clicker at exactly 12, 7.
        clickers().activate_clicker(*clickers().get_clicker_exists_in_zone("ny2019_glade_1", 12, 7));
        // Marked last, so that what the tests count as sent starts with their own taps and not
        // with this preparation.
        mark();
    }
    /// As a full state's reset does it, also behind commands unanswered.
    void reset_clickers()
    {
        // The door is a named local, so it stays open until the function returns and covers the
        // reset below. A temporary would close before reset_data runs.
        const journal_door reset(game(), allowed_writer::full_state);
        clickers().reset_data();
    }
    /// A full state whose node `clickers` is this JSON.
    void load_node(std::string_view node)
    {
        // The node travels as a string inside the state and not as nested JSON, so dump() adds the
        // quotes and escapes those within it. The node {"tutorial": 2} becomes state {"clickers":
        // {"$text": "{\"tutorial\": 2}"}}. The doubled braces are how fmt writes a single one.
        play(fmt::format("state {{\"clickers\": {{\"$text\": {}}}}}", json_value(std::string(node)).dump()));
    }

    ny_2019_clickers_manager& clickers() { return clickers_manager(); }

    /// A snowdrift at 40, 20 on the first glade, shown, whose next taps pay a star and a bear, with room for both.
    void shown_clicker_of_star_and_bear()
    {
        play("set resource bali_shed_capacity 10");
        // The slots are listed in the order in which taps use them: the star goes first, then the
        // bear.
        load_node(R"({"tutorial": 2, "z": {"ny2019_glade_1": {"40_20": {"t": "snowdrift", "r": ["star", "bear"],
            "s": 1}}}})");
        clickers().activate_clicker(*clickers().get_clicker_exists_in_zone("ny2019_glade_1", 40, 20));
    }
};

using clickers_config_test = game_test;

// Loads one room, 7, with three clicker types and two zones, and varies the tutorial type and the
// filter. The tutorial's zone is the one that has points for the tutorial type, so it is found by
// search and may be absent.
TEST_F(clickers_config_test, derives_the_tutorial_type_its_zone_and_the_filter)
{
    struct row {
        std::string_view name;
        std::string_view tutorial_type;
        std::string_view filter;
        std::string_view expected_tutorial;
        std::optional<std::string> expected_zone;
        std::vector<std::string> expected_filter;
    };
    for (const row& each : {
             // Without a named type the default is tutorial, and g1 is the zone that lists a point
             // for it. The type first_flake of the next row has points in neither zone, so its
             // zone stays unset. The filter ",a,,b," splits into a and b, its empty pieces
             // dropped.
             row{"a missing type is the default", "", "", "tutorial", "g1", {}},
             row{"a named type has its own points", R"("tutorial_type": "first_flake",)", "", "first_flake", {}, {}},
             row{"doubled commas count once", "", ",a,,b,", "tutorial", "g1", {"a", "b"}},
             row{"the tutorial type and unknown types are no filter", "", "tutorial,zz", "tutorial", "g1", {}},
         }) {
        SCOPED_TRACE(each.name);
        // The tutorial type is inserted as a whole member with its trailing comma, so that a row
        // with an empty text still gives valid JSON.
        play(fmt::format(R"(config ini {{"test": {{"clickers_filter": "{}"}}}}
            config clickers_config {{"7": {{{} "clickers_by_type": {{"a": {{}}, "b": {{}}, "tutorial": {{}}}},
              "zones_by_unlock": {{"g1": {{"accessible_points": {{"tutorial": [[1, 2]]}}}}, "g2": {{}}}}}}}})",
            each.filter, each.tutorial_type));
        ny_2019_clickers_config& config = clickers_config_module();
        ASSERT_TRUE(config.re_init());
        const auto room = config.get_clicker_config_for_room(7);
        ASSERT_TRUE(room);
        EXPECT_EQ(room->tutorial_typename, each.expected_tutorial);
        EXPECT_EQ(room->unlock_for_tutorial, each.expected_zone);
        std::vector<std::string> filter;
        // An absent filter is replaced by an empty map, so the loop simply makes no turn. The
        // names are compared as a list, which also fixes their order.
        for (const auto& [type, entry] : room->clickers_filter.value_or(clicker_types{}))
            filter.push_back(type);
        EXPECT_EQ(filter, each.expected_filter);
        // A filter from which no usable type remains has to be absent, not present and empty. A
        // text such as "tutorial,zz" therefore gives no filter at all.
        EXPECT_EQ(room->clickers_filter.has_value(), !each.expected_filter.empty());
        // Room 8 is not in the configuration. Asking for it gives an empty result and no access,
        // although the configuration as a whole has loaded.
        EXPECT_FALSE(config.get_clicker_config_for_room(8));
        EXPECT_FALSE(config.check_is_room_accessible(8));
    }
}

// A room needs both its table of types and its table of zones. The first row has no room, and the
// other two leave out one table each, so the log line tells which check stopped the load.
TEST_F(clickers_config_test, a_broken_configuration_loads_nothing)
{
    struct row {
        std::string_view source;
        std::string_view log;
    };
    for (const row& each : {
             row{"{}", "[init] no one room successfull configured"},
             row{R"({"7": {"zones_by_unlock": {}}})", "[init] not found clickers_by_type"},
             row{R"({"7": {"clickers_by_type": {}}})", "[init] not found zones_by_unlock"},
         }) {
        SCOPED_TRACE(each.source);
        play(fmt::format("config clickers_config {}", each.source));
        ny_2019_clickers_config& config = clickers_config_module();
        // The failure shows in three places that must agree: the result of re_init, the flag that
        // stays readable afterwards, and the lookup of the room.
        EXPECT_FALSE(config.re_init());
        EXPECT_FALSE(config.successfull_load);
        EXPECT_FALSE(config.get_clicker_config_for_room(7));
        EXPECT_TRUE(logged(each.log));
    }
}

// The node gives seconds and the manager holds milliseconds. last_gen_time acts as the time
// already passed since the last generation: with cd 120 and 30 passed, 90 s remain, held as 90000.
TEST_F(clickers_test, the_wait_runs_from_the_last_generation)
{
    struct row {
        std::string_view node;
        std::optional<millis> process_end;
        millis cooldown;
    };
    for (const row& each : {
             // With 150 s passed of 120 the wait is not negative but starts over in full, at
             // 120000. While the tutorial is at 1 there is no wait, yet the cooldown is still
             // read. Numbers as large as 1e300 end at largest_quantity instead of overflowing.
             row{R"({"tutorial": 2})", 120000, 120000},
             row{R"({"tutorial": 2, "cd": 120, "last_gen_time": 30})", 90000, 120000},
             row{R"({"tutorial": 2, "cd": 120, "last_gen_time": 150})", 120000, 120000},
             row{R"({"tutorial": 2, "cd": 60})", 60000, 60000},
             row{R"({"tutorial": 1, "cd": 60})", std::nullopt, 60000},
             row{R"({"tutorial": 2, "cd": 1e300, "last_gen_time": 1e300})", largest_quantity, largest_quantity},
         }) {
        SCOPED_TRACE(each.node);
        // Clears what the row before has left, so that a value which a node leaves out comes from
        // the defaults and not from an earlier cooldown.
        reset_clickers();
        load_node(each.node);
        EXPECT_EQ(*clickers().process_end, each.process_end);
        EXPECT_EQ(*clickers().current_cooldown, each.cooldown);
    }
}

// A response that says nothing of the clickers must not be taken for an empty field, while a
// change of the field's owner must not carry the player's clickers along.
TEST_F(clickers_test, a_server_response_leaves_them_and_a_friends_field_clears_them)
{
    load_node(R"({"tutorial": 2, "z": {"ny2019_glade_1": {"40_20": {"t": "snowdrift", "r": ["bear"], "s": 1}}}})");
    ASSERT_EQ(clickers().clickers_count(), 1);
    const ny_clicker_entry* entry = clickers().get_clicker_exists_in_zone("ny2019_glade_1", "40", "20");
    ASSERT_TRUE(entry);
    // The node holds no number of taps. It follows from the slots left: a snowdrift takes three
    // taps, so one slot left means 2 taken.
    EXPECT_EQ(entry->current_num_click, 2);
    // A clicker read from a state is known to the server already, so it must not be marked as one
    // still to be announced.
    EXPECT_FALSE(entry->need_sync_cause_newborn);

    play(R"(response {"country": {"coins": 5}})");
    EXPECT_EQ(clickers().clickers_count(), 1);
    // The commands of these tests carry user 1001, so owner 2002 makes this someone else's field.
    // The response names just the coins, as the one before did, and the change of owner is what
    // empties the clickers.
    play("set owner 2002\nresponse {\"country\": {\"coins\": 6}}");
    EXPECT_EQ(clickers().clickers_count(), 0);
    EXPECT_TRUE(clickers().clickers_by_zone.empty());
}

TEST_F(clickers_test, once_a_full_state_is_drawn_its_clickers_are_shown_in_the_room_and_elsewhere_only_logged)
{
    // Writes each shown picture as its zone and point, for example "ny2019_glade_1 40_20", so that
    // a failed comparison names the clicker.
    const auto shown = [] {
        std::vector<std::string> points;
        for (const clicker_picture& each : get_new_year_2019()->get_shown_clickers())
            points.push_back(fmt::format("{} {}_{}", each.zone_name, each.x, each.y));
        return points;
    };
    constexpr std::string_view node =
        R"({"tutorial": 2, "z": {"ny2019_glade_1": {"40_20": {"t": "snowdrift", "r": ["bear"], "s": 1}}}})";

    load_node(node);
    EXPECT_EQ(shown(), std::vector<std::string>{"ny2019_glade_1 40_20"});
    // Checked before the room changes, so that the same line found further down can come only from
    // the second load.
    EXPECT_FALSE(logged("the field is drawn outside the clicker room"));

    // The same node is loaded again outside the clicker room. It leaves no picture and no entry,
    // so the count falls to 0 and a log line is the one thing that tells of it.
    play("set room 0");
    load_node(node);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(clickers().clickers_count(), 0);
    EXPECT_TRUE(logged("[new_year_2019] [ny_2019_clickers] [on_notification_received] the field is drawn outside the "
                       "clicker room"));
}

TEST_F(clickers_test, the_sync_drops_a_stale_clicker_and_a_dropped_tutorial_clicker_ends_the_tutorial)
{
    // Three entries, of which one is sound: bad_key is not a point of the form x_y, and 1_1 has a
    // type that the configuration does not know. A bad entry is skipped with a log line and does
    // not stop the others from loading.
    load_node(R"({"tutorial": 1, "z": {"ny2019_glade_1": {"12_7": {"t": "tutorial", "r": ["star"], "s": 1},
        "bad_key": {"t": "snowdrift"}, "1_1": {"t": "unknown"}}}})");
    EXPECT_TRUE(logged("skipped the clicker bad_key of zone ny2019_glade_1"));
    EXPECT_TRUE(logged("skipped the clicker 1_1 of zone ny2019_glade_1"));
    ASSERT_TRUE(clickers().one_of_clickers_is_tutorial());
    EXPECT_EQ(*clickers().tutorial_state, ny_2019_clickers_manager::clicker_tutorial_active);

    // The zone is now empty and the node gives no tutorial value. The completed state below thus
    // comes from the tutorial clicker having gone, not from a number in the node.
    load_node(R"({"z": {"ny2019_glade_1": {}}})");
    EXPECT_FALSE(clickers().one_of_clickers_is_tutorial());
    EXPECT_EQ(clickers().clickers_count(), 0);
    EXPECT_EQ(*clickers().tutorial_state, ny_2019_clickers_manager::clicker_tutorial_completed);
}

TEST_F(clickers_test, the_countdown_stays_at_1_once_due_and_the_timer_passes_once_a_second)
{
    load_node(R"({"tutorial": 2, "cd": 10})");
    // The argument is the time passed since the last update. Of the 10 s wait, 20 s are taken, and
    // the countdown is held at 1 instead of falling to 0 or below.
    clickers().process_end_update(20000);
    EXPECT_EQ(*clickers().process_end, 1);

    int runs = 0;
    // The queue is emptied by the timer. The second call comes 500 ms after the first and does
    // nothing, and the third comes 1001 ms after it and passes. The total of 2 also shows that the
    // first entry was removed once run, as it would otherwise have counted again.
    clickers().promise_queue.push_back([&runs] { ++runs; });
    clickers().on_timer(1000000000);
    clickers().promise_queue.push_back([&runs] { ++runs; });
    clickers().on_timer(1000000500);
    EXPECT_EQ(runs, 1);
    clickers().on_timer(1000001001);
    EXPECT_EQ(runs, 2);
}

// The stored countdown and get_process_end differ once the wait is over: the first is held at 1,
// the second gives the time overrun as a negative number.
TEST_F(clickers_test, a_countdown_held_at_1_tells_its_handler_how_long_ago_it_ended)
{
    load_node(R"({"tutorial": 2, "cd": 10})");
    clickers().process_end_update(4000);
    EXPECT_EQ(clickers().get_process_end(), 6000);
    // Updates add up: 10000 less 4000 leaves 6000, and a further 16000 gives -10000. A handler
    // that read the held 1 would lose these ten seconds.
    clickers().process_end_update(16000);
    EXPECT_EQ(*clickers().process_end, 1);
    EXPECT_EQ(clickers().get_process_end(), -10000);
    // Ended at the update itself: a moment before it, as 0 would mean that nothing is pending.
    load_node(R"({"tutorial": 2, "cd": 10})");
    clickers().process_end_update(10000);
    EXPECT_EQ(clickers().get_process_end(), -1);
}

// Each row takes away something that a generation needs. The step must then end with no wait set,
// no clicker and nothing sent, instead of trying again on every tick.
TEST_F(clickers_test, without_a_place_or_a_weight_a_timed_step_makes_nothing_and_rests)
{
    struct row {
        std::string_view name;
        std::string_view config;
    };
    // In the last row neither a nor b can be placed, because the zone built below has its one
    // point under the type c.
    for (const row& each : {
             row{"all places taken", R"("max_clickers_count": 0, "clickers_by_type": {"a": {"max_clicks": 1,
                 "probability": 5, "anim_states": 1, "slots": ["x"]}})"},
             row{"all weights 0", R"("max_clickers_count": 3, "clickers_by_type": {"a": {"max_clicks": 1,
                 "probability": 0, "anim_states": 1, "slots": ["x"]}})"},
             row{"no animation states", R"("max_clickers_count": 3, "clickers_by_type": {"a": {"max_clicks": 1,
                 "probability": 5, "anim_states": 0, "slots": ["x"]}})"},
             row{"no free point", R"("max_clickers_count": 3, "clickers_by_type": {"a": {"max_clicks": 1,
                 "probability": 5, "anim_states": 1, "slots": ["x"]}, "b": {"max_clicks": 1, "probability": 5,
                 "anim_states": 1, "slots": ["x"]}})"},
         }) {
        SCOPED_TRACE(each.name);
        play(fmt::format(R"(config clickers_config {{"115": {{{}, "zones_by_unlock": {{"ny2019_glade_1": {{
            "max_clickers_count": 2, "accessible_points": {{"c": [[1, 1]]}}}}}}}}}})",
            each.config));
        // The configuration is read first, then the old clickers are dropped, then the node starts
        // a wait of 10 s. Without that wait the check for an unset process_end would prove
        // nothing.
        clickers_config_module().re_init();
        reset_clickers();
        load_node(R"({"tutorial": 2, "cd": 10})");
        mark();
        clickers().run_tick_command(0);
        settle();
        EXPECT_FALSE(*clickers().process_end);
        EXPECT_EQ(clickers().clickers_count(), 0);
        EXPECT_TRUE(logged("[run_tick_command] reset process_end and run fake command"));
        EXPECT_TRUE(sent().empty());
    }
}

// Slots are permuted for regular clickers only. The tutorial clicker must keep the configured
// order, so its slots are compared as an exact list.
TEST_F(clickers_test, the_tutorial_clicker_keeps_its_slots_in_order_and_others_are_permuted)
{
    play(R"(config clickers_config {"115": {"max_clickers_count": 3, "clickers_by_type": {
          "tutorial": {"max_clicks": 4, "anim_states": 1, "slots": ["a", "b", "c", "d"]},
          "a": {"max_clicks": 4, "probability": 1, "anim_states": 1, "slots": ["a", "b", "c", "d"]}},
        "zones_by_unlock": {"ny2019_glade_1": {"max_clickers_count": 3,
          "accessible_points": {"tutorial": [[1, 1]], "a": [[2, 2], [3, 3]]}}}}})");
    clickers_config_module().re_init();
    load_node(R"({"tutorial": 2})");
    // The last argument asks for the tutorial clicker. The result is only generated here and not
    // committed, so the field stays empty for the loop below.
    const auto tutorial = clickers().generate_new_clicker_complexity_based(std::nullopt, std::nullopt, true);
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->type, "tutorial");
    EXPECT_EQ(tutorial->reward_slots, (std::vector<std::string>{"a", "b", "c", "d"}));

    std::set<std::vector<std::string>> orders;
    // Each seed gives one order out of the 24 possible for four slots. The test asks just for more
    // than one distinct order, so it does not depend on which order a seed leads to.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        m_engine.cmd_processor().get_objects_checks().set_seed(seed);
        const auto regular = clickers().generate_new_clicker_complexity_based(std::nullopt, std::nullopt, false);
        ASSERT_TRUE(regular);
        EXPECT_EQ(regular->type, "a");
        orders.insert(regular->reward_slots);
    }
    EXPECT_GT(orders.size(), 1U);
}

// Placing a clicker adds increase_timeout to a cooldown above 0 and starts a wait of that new
// length, provided that the room can take another clicker.
TEST_F(clickers_test, a_placed_clicker_raises_the_cooldown_and_restarts_the_wait)
{
    struct row {
        std::string_view name;
        millis cooldown;
        int max_count;
        std::optional<millis> process_end;
        millis raised;
    };
    for (const row& each : {
             // 400 and the increase of 200 give 600 for both values. Where the clicker takes the
             // last place the cooldown still rises but no wait runs. A cooldown of 0 or -1 is left
             // as it is, without a wait.
             row{"room for more", 400, 4, 600, 600},
             row{"the last place", 400, 1, std::nullopt, 600},
             row{"no cooldown", 0, 4, std::nullopt, 0},
             row{"an unset cooldown", -1, 4, std::nullopt, -1},
         }) {
        SCOPED_TRACE(each.name);
        play(fmt::format(R"(config clickers_config {{"115": {{"max_clickers_count": {}, "increase_timeout": 200,
            "clickers_by_type": {{"a": {{"max_clicks": 1, "probability": 1, "anim_states": 1, "slots": ["x"]}}}},
            "zones_by_unlock": {{"ny2019_glade_1": {{"max_clickers_count": 4,
              "accessible_points": {{"a": [[1, 1], [2, 2]]}}}}}}}}}})",
            each.max_count));
        clickers_config_module().re_init();
        reset_clickers();
        load_node(R"({"tutorial": 2})");
        // Set after the node is loaded, because loading writes the cooldown itself and would
        // replace the row's value.
        clickers().current_cooldown.set(each.cooldown);
        ASSERT_TRUE(clickers().commit_new_clicker(
            clickers().generate_new_clicker_complexity_based(std::nullopt, std::nullopt, false), false, false, {}));
        EXPECT_EQ(*clickers().current_cooldown, each.raised);
        EXPECT_EQ(*clickers().process_end, each.process_end);
        // The type has a single slot, so the permutation cannot change the text that is sent.
        EXPECT_EQ(last_sent("gen_click_object").text("slots"), "x");
    }
}

TEST_F(clickers_test, the_tutorial_clicker_turns_the_tutorial_active_and_leaves_the_cooldown)
{
    load_node(R"({"tutorial": 0, "cd": 50})");
    // Puts the state back to none by hand, so that the change to active below can come only from
    // the commit.
    clickers().tutorial_state.set(ny_2019_clickers_manager::clicker_tutorial_none);
    // Copied before the commit, since the check compares the wait with what it was and does not
    // rely on a fixed number.
    const std::optional<millis> wait = *clickers().process_end;
    ASSERT_TRUE(clickers().commit_new_clicker(
        clickers().generate_new_clicker_complexity_based(std::nullopt, std::nullopt, true), false, false, {}));
    EXPECT_EQ(*clickers().tutorial_state, ny_2019_clickers_manager::clicker_tutorial_active);
    EXPECT_EQ(*clickers().current_cooldown, 50000);
    EXPECT_EQ(*clickers().process_end, wait);
    // 12 is the x of the tutorial's point on the first glade, the same 12_7 that the nodes of the
    // other tests use.
    EXPECT_EQ(last_sent("gen_click_object").text("x_coord"), "12");
}

TEST_F(clickers_test, a_command_for_a_missing_clicker_is_refused_without_a_trace)
{
    // The clicker's slot is one that its type pays nothing for.
    load_node(R"({"tutorial": 2, "z": {"ny2019_glade_1": {"40_20": {"t": "snowdrift", "r": ["acorn"], "s": 1}}}})");
    // Every case names something that the field does not hold in that form: a free point, a broken
    // coordinate, missing coordinates or another type. The refusal must come before the clicker is
    // touched.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"get_click_reward user_id=1001 zone=ny2019_glade_1 x_coord=1 y_coord=1", "clicker is nil"},
        // A point is whole: 40.5 is not the clicker at 40.
        {"get_click_reward user_id=1001 zone=ny2019_glade_1 x_coord=40.5 y_coord=20",
            "x_coord=40.5 is not a whole number (INT)"},
        {"gen_click_object user_id=1001 first_clicker=0 zone=ny2019_glade_1 x_coord=1 y_coord=2",
            "clicker_entry for zone = ny2019_glade_1, x = 1, y = 2 not found"},
        {"gen_click_object user_id=1001 first_clicker=0 zone=ny2019_glade_1", "incorrect params"},
        {"gen_click_object user_id=1001 first_clicker=0 zone=ny2019_glade_1 clicker=snowman x_coord=40 y_coord=20",
            "clicker_entry for zone = ny2019_glade_1, x = 40, y = 20 is snowdrift not snowman"},
    };
    for (const auto& [command, message] : cases) {
        // A copy and not a pointer, because a refusal may replace the stored entry. The entry is
        // looked up again afterwards and compared field by field.
        const ny_clicker_entry before = *clickers().get_clicker_exists_in_zone("ny2019_glade_1", "40", "20");
        expect_refused(command, message);
        const ny_clicker_entry* after = clickers().get_clicker_exists_in_zone("ny2019_glade_1", "40", "20");
        ASSERT_TRUE(after);
        EXPECT_EQ(after->current_num_click, before.current_num_click) << command;
        EXPECT_EQ(after->reward_slots, before.reward_slots) << command;
        EXPECT_EQ(after->need_sync_cause_newborn, before.need_sync_cause_newborn) << command;
    }

    // A tap whose reward is to be applied but has none is refused, and the count stays.
    const ny_clicker_entry* entry = clickers().get_clicker_exists_in_zone("ny2019_glade_1", "40", "20");
    ASSERT_TRUE(entry);
    // Marks the clicker so that its reward is to be applied at the tap, which leads to the slot
    // acorn being looked up and found to pay nothing.
    clickers().write_clicker(*entry).can_apply_and_fly = true;
    expect_refused(
        "get_click_reward user_id=1001 zone=ny2019_glade_1 x_coord=40 y_coord=20", "no rewards for the slot acorn");
    entry = clickers().get_clicker_exists_in_zone("ny2019_glade_1", "40", "20");
    EXPECT_EQ(entry->current_num_click, 2);
    EXPECT_EQ(entry->reward_slots, std::vector<std::string>{"acorn"});
}

/// The clickers announce a clicker as they have just entered it, once; a tap takes a slot that pays a reward.
TEST_F(clickers_test, a_command_names_a_clicker_as_the_clickers_hold_it)
{
    // The clicker at 30, 32 is one that the clickers have just entered, not yet in a state.
    load_node(R"({"tutorial": 2, "z": {"ny2019_glade_1": {"40_20": {"t": "snowdrift", "r": ["star", "acorn"],
        "s": 1}, "30_32": {"t": "snowdrift", "r": ["star", "bear"], "s": 1}}}})");
    // This flag separates the two clickers: 30, 32 may still be announced, while 40, 20 came with
    // the state and may not.
    clickers().write_clicker(*clickers().get_clicker_exists_in_zone("ny2019_glade_1", 30, 32)).need_sync_cause_newborn = true;
    constexpr std::string_view announce = "gen_click_object user_id=1001 zone=ny2019_glade_1 clicker=snowdrift";
    // Each announcement differs from the held clicker in one respect, or leaves one out, so that
    // its message can come from one check. The text after "not" is what the command gave, and it
    // is empty where the parameter is missing.
    const std::pair<std::string, std::string_view> cases[] = {
        {fmt::format("{} slots=star,acorn x_coord=40 y_coord=20 state=1", announce),
            "clicker_entry for zone = ny2019_glade_1, x = 40, y = 20 is known to the server already"},
        {fmt::format("{} slots=bear,star x_coord=30 y_coord=32 state=1", announce),
            "clicker_entry for zone = ny2019_glade_1, x = 30, y = 32 has the slots star,bear not bear,star"},
        {fmt::format("{} x_coord=30 y_coord=32 state=1", announce),
            "clicker_entry for zone = ny2019_glade_1, x = 30, y = 32 has the slots star,bear not "},
        {fmt::format("{} slots=star,bear x_coord=30 y_coord=32 state=2", announce),
            "clicker_entry for zone = ny2019_glade_1, x = 30, y = 32 has the state 1 not 2"},
        {fmt::format("{} slots=star,bear x_coord=30 y_coord=32", announce),
            "clicker_entry for zone = ny2019_glade_1, x = 30, y = 32 has the state 1 not "},
        // The first glade names no first clicker.
        {fmt::format("{} slots=star,bear x_coord=30 y_coord=32 state=1 first_clicker=1", announce),
            "zone ny2019_glade_1 brings no first clicker snowdrift"},
        {fmt::format("{} slots=star,bear x_coord=30 y_coord=32 state=1 first_clicker=2", announce),
            "first_clicker 2 is neither 0 nor 1"},
        // The tap sends nothing for a slot that pays nothing, even where no reward would be applied.
        {"get_click_reward user_id=1001 zone=ny2019_glade_1 x_coord=40 y_coord=20", "no rewards for the slot acorn"},
    };
    // Leaves acorn as the next slot of 40, 20 for the last case. The first case still names
    // star,acorn, but a clicker already known is refused before its slots are compared.
    clickers().write_clicker(*clickers().get_clicker_exists_in_zone("ny2019_glade_1", 40, 20)).reward_slots = {"acorn"};
    const int clicks = clickers().get_clicker_exists_in_zone("ny2019_glade_1", 40, 20)->current_num_click;
    for (const auto& [command, message] : cases)
        expect_refused(command, message);
    EXPECT_EQ(clickers().get_clicker_exists_in_zone("ny2019_glade_1", 40, 20)->current_num_click, clicks);

    const std::string sound = fmt::format("{} slots=star,bear x_coord=30 y_coord=32 state=1 first_clicker=0", announce);
    // The answer is held back for 2 s, so the repeated command meets an announcement still under
    // way. Its message therefore differs from the one for a clicker that the server knows.
    play(fmt::format("server delay 2s\nmark\nschedule {}\nexpect not refused\nexpect sent gen_click_object", sound));
    expect_refused(sound, "clicker_entry for zone = ny2019_glade_1, x = 30, y = 32 is announced already");
}

/// A zone brings its first clicker once: the announcement of a second one is refused, and a refused one leaves the
/// zone still waiting for its first.
TEST_F(clickers_test, a_zone_announces_its_first_clicker_once)
{
    play("set unlocker ny2019_glade_2 true");
    // The table fc names the first glade as having had its first clicker. The second glade is not
    // in it and so is still waiting, with two candidates on its field.
    load_node(R"({"tutorial": 2, "fc": {"ny2019_glade_1": 1}, "z": {"ny2019_glade_2": {"10_10": {"t": "snowdrift",
        "r": ["star", "bear"], "s": 1}, "26_14": {"t": "snowdrift", "r": ["bear", "star"], "s": 1}}}})");
    // Clickers from a node count as known, so both must be marked as new before either can be
    // announced.
    for (const char* point : {"10_10", "26_14"})
        clickers().clickers_by_zone.write("ny2019_glade_2")[point].need_sync_cause_newborn = true;
    constexpr std::string_view first =
        "gen_click_object user_id=1001 zone=ny2019_glade_2 clicker=snowdrift state=1 first_clicker=1";
    const std::string one = fmt::format("{} slots=star,bear x_coord=10 y_coord=10", first);
    const std::string other = fmt::format("{} slots=bear,star x_coord=26 y_coord=14", first);

    // The refused announcement must not leave the zone in the table, or the other clicker could no
    // longer be its first. Once that one is accepted, the first candidate is refused in its turn.
    play(fmt::format("server refuse gen_click_object\nmark\nschedule {}\nexpect sent gen_click_object", one));
    EXPECT_FALSE(clickers().first_clicker_created_table.contains("ny2019_glade_2"));
    play(fmt::format("mark\nschedule {}\nexpect not refused\nexpect sent gen_click_object", other));
    EXPECT_TRUE(clickers().first_clicker_created_table.contains("ny2019_glade_2"));
    expect_refused(one, "zone ny2019_glade_2 has had its first clicker");
}

TEST_F(clickers_test, a_used_up_clicker_takes_no_further_tap)
{
    // Until its completion removes it, a clicker whose last slot is taken is still on the field: one more tap would
    // count beyond its clicks.
    load_node(R"({"tutorial": 2, "z": {"ny2019_glade_1": {"40_20": {"t": "snowdrift", "r": ["bear"], "s": 1}}}})");
    const ny_clicker_entry* entry = clickers().get_clicker_exists_in_zone("ny2019_glade_1", "40", "20");
    ASSERT_TRUE(entry);
    // Copied out before the entry is changed, because the pointer may no longer be valid after the
    // refusal.
    const int clicks = entry->maximal_num_click;
    ny_clicker_entry& used_up = clickers().write_clicker(*entry);
    used_up.reward_slots.clear();
    used_up.current_num_click = clicks;
    // The refusal puts the clickers back as they were: the entry is read afresh.
    expect_refused(
        "get_click_reward user_id=1001 zone=ny2019_glade_1 x_coord=40 y_coord=20", "clickers's reward_slots is nil");
    EXPECT_EQ(clickers().get_clicker_exists_in_zone("ny2019_glade_1", "40", "20")->current_num_click, clicks);
}

TEST_F(clickers_test, a_tap_pays_the_slot_that_it_uses)
{
    // The reward is the one of the slot that the tap takes, whatever the clicker's last tap was paid.
    shown_clicker_of_star_and_bear();
    // The star slot pays 2 stars. The command that follows takes the bear slot, so the stars must
    // stay at 2 while one bear is added. Paying the last reward again would give 4 stars and no
    // bear.
    play("tap-clicker ny2019_glade_1 40 20\nexpect barn ny_toy_star 2");
    play("schedule get_click_reward user_id=1001 zone=ny2019_glade_1 x_coord=40 y_coord=20");
    play("expect barn ny_toy_star 2\nexpect barn ny_toy_bear 1");
}

TEST_F(clickers_test, a_tap_that_the_server_refuses_is_taken_back)
{
    shown_clicker_of_star_and_bear();
    play("server refuse get_click_reward\ntap-clicker ny2019_glade_1 40 20");
    // Lets the refusal arrive before the entry is read. The star slot is then back in its place at
    // the front, and the count is again 1, which is three taps less two slots.
    settle();
    const ny_clicker_entry* entry = clickers().get_clicker_exists_in_zone("ny2019_glade_1", 40, 20);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->reward_slots, (std::vector<std::string>{"star", "bear"}));
    EXPECT_EQ(entry->current_num_click, 1);
}

TEST_F(clickers_test, the_fake_generation_only_marks_the_field)
{
    mark();
    // The command goes through without a refusal and without anything being sent, which is what a
    // timed step with nothing to place relies on.
    play("schedule scriptable fake_gen_click_object");
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(last_refusal().empty());
}

TEST_F(clickers_test, before_the_tutorial_a_state_queues_the_tutorial_clicker_once_and_reads_no_clickers)
{
    // The quest is defined and completed before the node arrives, so the state of the tutorial is
    // settled when the clickers are read.
    play(R"(quests {"tutorial": {"20209204": {"event": "tutorial:touch"}}}
        state {"country": {"tutorial": {"20209204": {"completed": true}}}})");
    const std::string_view node =
        R"({"tutorial": 0, "cd": 50, "z": {"ny2019_glade_1": {"40_20": {"t": "snowdrift", "r": ["bear"], "s": 1}}}})";
    // Loaded twice on purpose: a repeated state must not queue a second tutorial clicker. The
    // snowdrift in the node is passed over while the tutorial is at 0, hence the count of 0.
    load_node(node);
    load_node(node);
    EXPECT_EQ(clickers().clickers_count(), 0);
    ASSERT_EQ(clickers().tutorial_promise_queue.size(), 1U);
    mark();
    // A little more than the second that the timer leaves between two passes, so the queued
    // clicker is made within it. It becomes the one clicker on the field and leaves the cooldown
    // at 50 s.
    wait(1100);
    EXPECT_EQ(last_sent("gen_click_object").text("clicker"), "tutorial");
    EXPECT_EQ(clickers().clickers_count(), 1);
    EXPECT_EQ(*clickers().current_cooldown, 50000);
    EXPECT_EQ(*clickers().tutorial_state, ny_2019_clickers_manager::clicker_tutorial_active);
}

// The script sends one tutorial:click for every tap already taken. The tutorial clicker has four
// slots, so one left means 3 events and four left means none.
TEST_F(clickers_test, the_tutorial_script_catches_up_with_the_taps_taken)
{
    struct row {
        vorn_quest_id quest;
        std::vector<std::string> slots_left;
        std::size_t events;
    };
    // The last row has the same three taps taken but another quest, for which the script sends
    // nothing.
    for (const row& each : {
             row{59102, {"star"}, 3},
             row{59102, {"star", "star", "star", "star"}, 0},
             row{59100, {"star"}, 0},
         }) {
        SCOPED_TRACE(each.quest);
        reset_clickers();
        load_node(R"({"tutorial": 1, "z": {"ny2019_glade_1": {"12_7": {"t": "tutorial", "r": ["star"], "s": 1}}}})");
        clickers().write_clicker(*clickers().get_clicker_exists_in_zone("ny2019_glade_1", 12, 7)).reward_slots = each.slots_left;
        mark();
        clicker_tutorial_custom_script script;
        script.quest_id = each.quest;
        script.custom_hide();
        EXPECT_EQ(traced("tutorial_event tutorial:click").size(), each.events);
    }
    // A script without a quest id logs an error instead of sending events.
    clicker_tutorial_custom_script script;
    script.custom_hide();
    EXPECT_TRUE(logged("[clicker_tutorial_custom_script] error: can't get quest id "));
}

TEST_F(clickers_test, the_tutorial_step_that_names_the_script_runs_it_as_it_hides)
{
    play(
        R"(quests {"tutorial": {"59102": {"script": "clicker_tutorial_custom_script", "event": "ny2019:tutorial_shown"}}}
        start-tutorial 59102)");
    load_node(R"({"tutorial": 1, "z": {"ny2019_glade_1": {"12_7": {"t": "tutorial", "r": ["star"], "s": 1}}}})");
    mark();
    // The event ends the step, and hiding it runs the script named in the quest. The clicker has
    // one of its four slots left, so three clicks are made up for.
    play("tutorial-event ny2019:tutorial_shown");
    EXPECT_EQ(traced("tutorial_event tutorial:click").size(), 3U);
}

TEST_F(clickers_test, the_tutorial_clicker_takes_no_more_taps_than_its_step_counts)
{
    show_tutorial_clicker_of_a_two_tap_step();
    // Three taps on a clicker with three stars, yet two commands go out. The third tap is held
    // back by the step's count, and with no tap left the clicker is no longer offered for focus.
    for (int tap = 0; tap < 3; ++tap)
        play("tap-clicker ny2019_glade_1 12 7");
    EXPECT_EQ(std::ranges::count(sent(), "get_click_reward"), 2);
    EXPECT_FALSE(clickers().focus_on_active_clicker());
}

TEST_F(clickers_test, a_refused_tutorial_tap_gives_its_tap_back_to_the_step)
{
    show_tutorial_clicker_of_a_two_tap_step();
    // The wait lets the refusal come in before the next taps. The total of 3 is the refused
    // command and two more: had the step kept the refused tap as counted, only one more would have
    // gone out.
    play(R"(server refuse get_click_reward
        tap-clicker ny2019_glade_1 12 7
        wait 1s
        expect trace server refused get_click_reward)");
    for (int tap = 0; tap < 2; ++tap)
        play("tap-clicker ny2019_glade_1 12 7");
    EXPECT_EQ(std::ranges::count(sent(), "get_click_reward"), 3);
}

} // namespace
} // namespace city::new_year
