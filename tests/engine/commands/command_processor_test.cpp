/*
 * Follows commands through the processor: hook, local rules, wire, answer and callbacks, with the
 * order of the steps as the main thing checked. The fixture's rules take one coin and return
 * whatever status the test has set, and they can run a callback from within. Answers are taken up
 * only when the engine turns, so the tests call wait before they look at callbacks. The last test
 * traces which commands count as sent because time passed.
 */
#include "engine/bare_game.h"
#include "engine/events.h"
#include "engine/ui/animation.h"
#include "engine/ui/scriptable_widget.h"

namespace city {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class command_pipeline : public bare_game {
protected:
    command_pipeline()
    {
        load(R"("user_id": "1", "room_id": 2, "coins": 100)");
        // The coin is taken before the test's callback runs, so a callback that throws leaves a
        // change to be rolled back. The exchange empties the member first, so a command scheduled
        // from within does not run it again.
        processor().hooks.local_proc = [this](const command_params& params, local_state& state, delegate_obj_info&) {
            m_steps.push_back("local " + params.text("command"));
            state.update_modify_flag(vorn_country_update_flag_field);
            state.coins -= 1;
            call_if_set(std::exchange(m_during_processing, {}));
            return m_status;
        };
    }

    // Either outcome leaves a step, so a test sees which of the two callbacks came and that the
    // other did not.
    void schedule_noted(const std::string& name)
    {
        schedule(vorn_scriptable_command(name), noting(name + " done"), noting(name + " failed"));
    }

    vorn_cmd_local_status m_status = cmd_local_processed;
    callback m_during_processing;
};

TEST_F(command_pipeline, runs_hook_rules_wire_answer_notifications_and_callbacks_in_order)
{
    processor().hooks.command_additional_processing = [&](vorn_command& command) {
        m_steps.push_back("hook " + command.get_params().to_text());
        // The added slot does not replace the first: the wire carries slot=1 and slot=9 both.
        command.add_param("slot", 9).append_complete_callback(noting("the hook's callback"));
    };
    const lifetime listening;
    m_engine.notify_center().subscribe(
        listening, [&](const notification& event) { m_steps.push_back(event.event_id); });

    vorn_scriptable_command command("buy", {{"slot", 1}});
    command.item_id = 7;
    schedule(
        command, [&] { m_steps.push_back("coins " + to_text(game().coins)); }, noting("failed"));
    EXPECT_THAT(take_steps(), ElementsAre("hook slot=1 command=buy room_id=2 item_id=7", "local buy"));
    ASSERT_EQ(m_sent.size(), 1u);
    // The command's name and room, which the hook saw among the parameters, are no longer there on
    // the wire; the room travels in a field of its own.
    EXPECT_EQ(m_sent[0].params.to_text(), "slot=1 item_id=7 slot=9");
    EXPECT_EQ(m_sent[0].room_id, 2);

    processor().on_answer({m_sent[0].serial, true, country_of(R"("coins": 55)")});
    // A second answer to the same serial has no effect: "failed" never shows among the steps.
    processor().on_answer({m_sent[0].serial, false, {}});
    EXPECT_THAT(m_steps, IsEmpty());
    wait(0);
    // The state from the answer is in place before the callbacks run: the command's own reads 55,
    // not the 99 that the rules left. The hook's callback follows it.
    EXPECT_THAT(m_steps,
        ElementsAre("country_state_changed_event", "country_game_state_changed_event", "country_field_changed_event",
            "coins 55", "the hook's callback"));
    EXPECT_EQ(game().server_cmd_id, m_sent[0].serial);
    EXPECT_EQ(processor().unanswered_count(), 0);

    take_steps();
    schedule(vorn_command::native("put", {{"item_id", 7}}));
    EXPECT_THAT(take_steps(), ElementsAre("hook item_id=7 command=put room_id=2")) << "the engine's own pass it too";
}

TEST_F(command_pipeline, the_status_decides_what_is_kept_and_sent_and_which_callback_comes)
{
    // The columns are the status, whether the local change is kept, whether the command is sent,
    // and which callback comes once the server has refused whatever was sent.
    const std::tuple<vorn_cmd_local_status, bool, bool, std::string> cases[] = {
        {cmd_local_processed, true, true, "x failed"},
        {cmd_local_processed_need_send, true, true, "x failed"},
        {cmd_local_not_processed, true, true, "x failed"},
        {cmd_local_processed_not_need_send, true, false, "x done"},
        {cmd_local_error_processing, false, false, "x failed"},
    };
    for (const auto& [status, is_kept, is_sent, outcome] : cases) {
        SCOPED_TRACE(status);
        m_status = status;
        // The coins are read anew for each case: the first three end at 100 again, but the fourth
        // is never sent, so its coin stays spent and the fifth starts from 99.
        const amount coins = game().coins;
        schedule_noted("x");
        EXPECT_THAT(take_steps(), ElementsAre("local x"));
        EXPECT_EQ(game().coins, is_kept ? coins - 1 : coins);
        EXPECT_EQ(m_sent.size(), is_sent ? 1u : 0u);
        for (const wire_command& each : std::exchange(m_sent, {}))
            processor().on_answer({each.serial, false, {}});
        wait(0);
        EXPECT_THAT(take_steps(), ElementsAre(outcome));
        EXPECT_EQ(game().coins, status == cmd_local_processed_not_need_send ? coins - 1 : coins)
            << "a refusal takes back what its command changed here";
    }
}

TEST_F(command_pipeline, a_command_waits_for_another_command_or_a_parse)
{
    // The inner command is scheduled while the outer's rules still run. It must wait until they
    // end, or two commands would change the state at the same time.
    m_during_processing = [&] {
        schedule_noted("inner");
        m_steps.push_back("outer goes on");
    };
    schedule_noted("outer");
    EXPECT_THAT(take_steps(), ElementsAre("local outer", "outer goes on", "local inner"));

    // The later command is answered first, yet the callbacks come in the order in which the
    // commands ran.
    processor().on_answer({m_sent.at(1).serial, true, {}});
    processor().on_answer({m_sent.at(0).serial, true, {}});
    wait(0);
    EXPECT_THAT(take_steps(), ElementsAre("outer done", "inner done"));

    m_engine.game_state().add_handler(
        {"late", parse_order::late, noting("reset"), [&](const state_node&) { m_steps.push_back("late"); }, {}, {}});
    // This handler schedules its command in the middle of a load. The command runs only after the
    // late handler has read its part, so its rules never see a state that is half loaded.
    m_engine.game_state().add_handler(
        {"early", parse_order::features, {}, [&](const state_node&) { schedule_noted("early"); }, {}, {}});
    load("");
    EXPECT_THAT(m_steps, ElementsAre("reset", "late", "local early"));
}

TEST_F(command_pipeline, a_friends_field_refuses_before_the_hook)
{
    load(R"("user_id": "1", "owner_id": "2")");
    // The hook allows "put" by name, but that is an engine's command, and the refusal shows that
    // the feature's permission does not reach it.
    processor().hooks.can_exec_on_friend_field = [](std::string_view name) { return name == "greet" || name == "put"; };
    processor().hooks.command_additional_processing = [&](vorn_command&) { m_steps.push_back("hook"); };

    schedule_noted("build");
    schedule_noted("greet");
    schedule(vorn_command::native("put"));
    wait(0);
    // The hook is heard once, for "greet"; "build" was refused before it. The failure of "build"
    // comes last, because its callback waits for the turn.
    EXPECT_THAT(m_steps, ElementsAre("hook", "local greet", "build failed"));
    EXPECT_EQ(m_last_refusal, "refused put: not allowed on a friend's field");
}

TEST_F(command_pipeline, a_watcher_hears_of_rules_that_fail_whichever_way_they_fail)
{
    // Both ways give the same refusal, callback and rollback. The standard exception is also
    // logged as a fault, which is taken at the end so that it does not fail the test.
    const std::pair<callback, std::string> cases[] = {
        {[] { fail("no slot 9"); }, "refused x: no slot 9"},
        {[] { throw std::logic_error("slot 9 is broken"); }, "refused x: slot 9 is broken"},
    };
    for (const auto& [failing, refusal] : cases) {
        m_last_refusal.clear();
        m_during_processing = failing;
        schedule_noted("x");
        wait(0);
        EXPECT_EQ(m_last_refusal, refusal);
        EXPECT_THAT(take_steps(), ElementsAre("local x", "x failed"));
        EXPECT_EQ(game().coins, 100);
    }
    EXPECT_TRUE(take_fault("exception in command x: slot 9 is broken"));
}

TEST_F(command_pipeline, a_command_that_the_watcher_leaves_out_is_refused_at_once)
{
    // Its rules do not run and nothing goes out; on the next turn its error callbacks run, between the steps that the
    // watcher hears of, as for a refusal.
    m_left_out.insert("x");
    schedule_noted("x");
    schedule_noted("y");
    EXPECT_THAT(take_steps(), ElementsAre("local y"));
    wait(0);
    EXPECT_THAT(take_steps(), ElementsAre("x failed"));
    EXPECT_THAT(sent_names(), ElementsAre("y"));
    // Only "y" took its coin.
    EXPECT_EQ(game().coins, 99);
    EXPECT_FALSE(processor().is_awaiting_answer("x"));
    EXPECT_TRUE(logged("refusal steps of one left out"));
    EXPECT_TRUE(logged("refusal steps of one left out done"));
    EXPECT_TRUE(m_last_refusal.empty());
}

TEST_F(command_pipeline, a_command_left_out_and_held_waits_for_the_refusal_given_to_it)
{
    m_left_out.insert("x");
    m_holds_left_out = true;
    schedule_noted("x");
    wait(0);
    EXPECT_THAT(take_steps(), IsEmpty());
    EXPECT_EQ(processor().unanswered_count(), 1);
    // The held command was never sent, so the fixture's answer would not find it. The serial comes
    // from the watcher, which noted it when it was asked to hold the command.
    processor().on_answer({m_held, false, {}});
    wait(0);
    EXPECT_THAT(take_steps(), ElementsAre("x failed"));
    EXPECT_EQ(processor().unanswered_count(), 0);
    EXPECT_THAT(sent_names(), IsEmpty());
}

TEST_F(command_pipeline, honours_the_scheduling_and_the_commit_delay)
{
    // Two delays follow each other: the rules run after 200 ms, and the command goes out 500 ms
    // after that, at 700. Each wait that stops 1 ms short proves that nothing comes early.
    m_status = cmd_local_processed_need_send_delay;
    vorn_scriptable_command command("update_room");
    command.commit_delay = 500;
    processor().schedule(command, 200);

    wait(199);
    EXPECT_THAT(m_steps, IsEmpty());
    wait(1);
    EXPECT_THAT(m_steps, ElementsAre("local update_room"));
    wait(499);
    EXPECT_THAT(m_sent, IsEmpty());
    wait(1);
    EXPECT_EQ(m_sent.size(), 1u);
}

TEST_F(command_pipeline, a_timed_handler_is_aged_and_gets_one_tick_a_turn)
{
    // The handler outlives the test's body: the fixture's last turn still asks it.
    const auto left = std::make_shared<millis>(1000);
    // The second handler of the same name takes the place of this one, so "replaced" never shows
    // among the steps.
    processor().add_lua_handler("boost", {[] { return 1; }, {}, [replaced = noting("replaced")](millis) { replaced(); }});
    // The ageing stops at 1 because 0 means that no timer is set. At 0 the handler would fall
    // silent instead of staying due.
    processor().add_lua_handler("boost",
        {[left] { return *left; }, [left](millis delta) { *left = std::max<millis>(*left - delta, 1); },
            [tick = noting("tick")](millis) { tick(); }});

    wait(400);
    schedule_noted("x");
    EXPECT_EQ(*left, 600);
    // 400 + 599 makes 999 ms, one short of the 1000 that the handler asked for.
    wait(599);
    EXPECT_THAT(take_steps(), ElementsAre("local x"));
    wait(1);
    EXPECT_THAT(take_steps(), ElementsAre("tick"));
    wait(0);
    EXPECT_THAT(take_steps(), ElementsAre("tick")) << "a record held at 1 ms stays due";
    *left = 0;
    // With 0 left no tick comes, however long the wait.
    wait(5000);
    EXPECT_THAT(m_steps, IsEmpty());
}

/// A widget whose timer runs, once, what is left for it.
struct alarm final : scriptable_widget {
    explicit alarm(std::shared_ptr<callback> due) : due(std::move(due)) {}
    void on_timer(millis) override
    {
        // The callback is taken out before it runs, so it runs once, and one that sets a new
        // callback meanwhile does not lose it.
        if (*due)
            std::exchange(*due, {})();
    }

    std::shared_ptr<callback> due;
};

TEST_F(command_pipeline, what_the_game_sends_by_itself_is_what_time_passing_began)
{
    // Rules with this status have their command sent, which the test relies on to find "ping"
    // among those sent.
    const auto taken = [](const command_params&, local_state&, delegate_obj_info&) { return cmd_local_processed; };
    processor().add_native_command("ping", "", taken);
    processor().add_native_command("ask", "", taken);
    const callback ping = [] { schedule(vorn_command::native("ping")); };
    const widget moved = desktop().create_child({0, 0, 10, 10});
    // Each way to ping, begun by the player or by a timer's tick.
    const std::pair<std::string_view, callback> ways[] = {
        {"at once", ping},
        {"in a posted task", [ping] { framework().post(ping); }},
        {"after a delay", [] { framework().cmd_processor().schedule(vorn_command::native("ping"), 100); }},
        {"in the answer to a command", [ping] { schedule(vorn_command::native("ask"), ping); }},
        {"at an animation's end",
            [moved, ping] {
                moved.add_animator(animation::sequence({animation::pause(0.1), animation::event(ping)}));
            }},
    };
    // A timed handler is due when a way is set on it, and ticks once; a widget's timer runs it on the next turn.
    const auto on_tick = std::make_shared<callback>();
    // With nothing set the handler reports 0 and stays idle. The callback is taken out before it
    // runs, so the next turn finds the handler idle again.
    processor().add_lua_handler(
        "timer", {[on_tick] { return *on_tick ? run_out : 0; }, {}, [on_tick](millis) { std::exchange(*on_tick, {})(); }});
    const auto on_widget_timer = std::make_shared<callback>();
    framework().modules().add<alarm>("alarm", on_widget_timer);
    ASSERT_NE(create_scriptable_widget<alarm>("alarm", desktop()), nullptr);
    const std::pair<std::string_view, std::shared_ptr<callback>> timers[] = {
        {"a timed handler's", on_tick}, {"a widget timer's", on_widget_timer}};
    const auto tag_of_ping = [&](const callback& begin) {
        // Earlier rounds are cleared away, so that the "ping" found below is the one that this way
        // began.
        m_sent.clear();
        begin();
        // Four turns of 100 ms leave room for the longest chain: a timer's tick, then a delay, an
        // animation or the answer to "ask", and the "ping" that follows.
        for (int turn = 0; turn < 4; ++turn) {
            if (std::ranges::find(m_unanswered, "ask", &wire_command::name) != m_unanswered.end())
                answer("ask");
            wait(100);
        }
        const bool is_sent_as_time_passed = processor().is_sent_as_time_passed(last_sent("ping").serial);
        // Nothing is left unanswered, so the next round does not mistake an old "ask" for its own.
        answer_all();
        wait(0);
        return is_sent_as_time_passed;
    };
    for (const auto& [way, begin] : ways) {
        EXPECT_FALSE(tag_of_ping(begin)) << "the player's, " << way;
        // The way is not begun here but handed to the timer, which begins it on a later turn. The
        // same five ways must then all give the opposite tag.
        for (const auto& [timer, due] : timers)
            EXPECT_TRUE(tag_of_ping([due = due, begin = begin] { *due = begin; })) << timer << ", " << way;
    }
    // The events of a repeat come as time passes, whoever began it.
    moved.add_animator(animation::repeat({animation::pause(0.1), animation::event(ping)}));
    EXPECT_TRUE(tag_of_ping([] {}));
    moved.cancel_animation();
}

} // namespace
} // namespace city
