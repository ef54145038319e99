/*
 * Plays quests and tutorial steps through a running game and checks what the player gains, what is
 * saved and what the scripts hear. Game events are fired directly or inside native commands, which
 * take effect locally at once and are answered later by the test. A refused command has to take
 * back what it did, while changes made outside it or brought by a server answer stay. The fixture
 * defines the quests first, then loads an empty game, then starts two of them. The tests call
 * settle before they look at what a command or an answer led to.
 */
#include "engine/bare_game.h"
#include "engine/events.h"
#include "engine/quests/quest_windows.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"

namespace city {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

/// Two quests of an event, an achievement that the first unlocks and two tutorial steps, with nothing in hand.
class quests : public bare_game {
protected:
    // Goals listen for their class and action joined by a colon, so 901 waits for "stall:pick" and
    // 902 for "gate:open" and "gate:close". Quest 901 pays 10 coins when its reward is taken. Goal
    // 0 of 902 pays 3 coins, and goal 1 has a reward of minus one gold, which is a price. Tutorial
    // step 910 needs two picks and leads on to 911.
    quests()
    {
        const json_value document = json_of(R"({"quests": {
              "901": {"auto_complete": false, "rewards": {"complete": {"coins": 10}}, "event": "fair", "unlocks": ["tent"],
                      "list_cell": "test_cell", "reward_window": "cheer",
                      "goals": [{"object_klass": "stall", "object_action": "pick"}]},
              "902": {"hidden": true, "goal_rewards": {"complete_0": {"coins": 3}, "complete_1": {"gold": -1}},
                      "goals": [{"object_klass": "gate", "object_action": "open", "complete_all_ready": true},
                                {"object_klass": "gate", "object_action": "close"}]}},
              "events": {"fair": {"quest_event_base": 902}},
              "achievements": {"trader": [901]},
              "tutorial": {"910": {"script": "test_script", "event": "stall:pick", "count": 2, "next": 911},
                           "911": {"script": "test_script", "after": [910]}}})");
        tutorial().add_quests(document["tutorial"]);
        quests_processor().add_definitions(document);
        // Coins and gold start at zero, so an amount found later comes from rewards or from the
        // test itself.
        load(R"("user_id": "1001", "coins": 0, "gold": 0)");
        quests_processor().start_quest(901);
        quests_processor().start_quest(902);
    }

    static const vorn_quest& quest(vorn_quest_id id) { return *quests_processor().get_quest_by(id); }

    // Runs a command by name through the processor and settles, so that its local effect or its
    // refusal can be seen on the next line.
    void schedule_native(std::string name, command_params params = {})
    {
        schedule(vorn_command::native(std::move(name), std::move(params)));
        settle();
    }

    // Saves the game and loads it from that save, so only what reaches the saved state survives.
    void reload() { m_engine.game_state().load(m_engine.game_state().save()); }

    // Gives an event the form in which m_notified holds it: provider, space, event.
    static std::string heard(event_name name) { return fmt::format("{} {}", name.provider, name.event); }
};

TEST_F(quests, events_and_achievements_list_their_quests)
{
    const quest_service& service = quests_processor();
    EXPECT_EQ(service.get_event_by_name("fair")->get_main_event_quest_id(), 902);
    // Quest 901 belongs to the event by its own "event" entry, while 902 has none and is listed
    // because it is the event's main quest.
    EXPECT_EQ(service.get_event_by_name("fair")->quests_list, (std::vector{&quest(901), &quest(902)}));
    EXPECT_EQ(service.get_achivement_by_unlock("tent"), &quest(901));
    EXPECT_EQ(service.get_achivement_quest("trader", 901), &quest(901));
    EXPECT_EQ(service.get_achivement_quest("trader", 902), nullptr);
}

TEST_F(quests, a_reward_that_is_taken_in_every_way_at_once_is_paid_once)
{
    // The opener below stores its box here, so that the test can close the reward window itself
    // later.
    window cheer;
    quest_windows().add_window(
        "cheer", [&](const vorn_quest&) { return cheer = framework().dialogs().show_message_box({}); });
    // This fills the only goal of 901, but the quest has auto_complete off and waits for its
    // reward to be taken.
    quests_processor().fire_event("stall:pick");

    // The reward is asked for by a command due after 100, by the direct call and by an update. The
    // direct call wins; the wait of 200 lets the delayed command come due, and it has to vanish
    // without being sent, refused or paid.
    processor().schedule(quests_processor().create_quest_complete_command(quest(901)), 100);
    quests_processor().end_non_auto_complete_quest(901);
    EXPECT_TRUE(quest(901).completed);
    quests_processor().update();
    wait(200);

    EXPECT_THAT(sent_names(), ElementsAre("quest_complete"));
    EXPECT_EQ(m_last_refusal, "");
    EXPECT_EQ(game().coins, 10);
    EXPECT_TRUE(game().get_unlocker("tent"));

    // The reward counts as finished only once its window is closed, though the coins are there
    // already.
    EXPECT_THAT(m_notified, Not(Contains(heard(events::quests_new_reward_finished))));
    cheer.end_dialog();
    settle();
    EXPECT_THAT(m_notified, Contains(heard(events::quests_new_reward_finished)));
}

TEST_F(quests, a_failed_command_leaves_no_trace)
{
    // The event is counted while the command runs, and the error it returns afterwards must undo
    // that count and hold back the notification.
    processor().add_native_command("doomed", "", [](auto&, auto&, delegate_obj_info& services) {
        services.get_quests_processor().fire_event("stall:pick");
        return cmd_local_error_processing;
    });
    schedule_native("doomed");
    EXPECT_THAT(m_notified, Not(Contains(heard(events::quests_goal_auto_complete))));
    EXPECT_EQ(saved_node("country/quests/901").get_attribute("quest_ready"), "false");
    EXPECT_EQ(saved_node("country/quests/901").get_attribute("goal_0"), "0");

    // Makes goal 0 of 902 ready. Goal 1 waits for "gate:close", which this test does not fire.
    quests_processor().fire_event("gate:open", 1);
    // The parameters are a list and may repeat a key, so one command names both goals. Goal 1
    // costs a gold that the player does not have, which refuses the whole command: the 3 coins of
    // goal 0 are not paid either.
    schedule_native("quest_goal_complete", {{"quest_id", 902}, {"goal", 0}, {"goal", 1}});
    EXPECT_TRUE(m_last_refusal.starts_with("refused quest_goal_complete")) << m_last_refusal;
    EXPECT_EQ(game().coins, 0);
    EXPECT_EQ(saved_node("country/quests/902").get_attribute("goal_0_complete"), "false");
    EXPECT_EQ(saved_node("country/quests/902").get_attribute("goal_1"), "0");

    game().gold = 1;
    // With one gold the command goes through. Goal 0 is named twice but pays once, so the coins
    // are 3 and not 6. With both goals done, the completion of the quest is sent as well.
    schedule_native("quest_goal_complete", {{"quest_id", 902}, {"goal", 0}, {"goal", 1}, {"goal", 0}});
    EXPECT_EQ(last_sent("quest_complete").params.find_integer("quest_id"), 902);
    EXPECT_EQ(game().coins, 3);
}

/// The command counts for both quests; while it is unanswered an answer brings 901 as the server has it. Refused, the
/// command takes back its count of 902 alone: 901 is the server's word.
TEST_F(quests, a_refusal_takes_back_its_own_quests_and_leaves_one_that_an_answer_brought)
{
    // One command touches two quests, so its refusal has to be settled for each of them
    // separately.
    processor().add_native_command("pick", "", [](auto&, auto&, delegate_obj_info& services) {
        services.get_quests_processor().fire_event("stall:pick");
        services.get_quests_processor().fire_event("gate:open");
        return cmd_local_processed;
    });
    schedule_native("pick");
    EXPECT_TRUE(quest(901).quest_ready);
    EXPECT_TRUE(quest(902).goals[0].is_ready);

    // This answer belongs to no refusal: it sets 901 to completed and rewarded while "pick" is
    // still waiting for its own answer.
    m_engine.game_state().apply_response(
        country_of(R"("quests": {"901": {"completed": true, "rewarded": true, "completed_at_time": 1700000000}})"));
    answer("pick", false);
    settle();
    EXPECT_EQ(saved_node("country/quests/901").get_attribute("completed"), "true");
    EXPECT_EQ(saved_node("country/quests/901").get_attribute("rewarded"), "true");
    EXPECT_EQ(saved_node("country/quests/902").get_attribute("goal_0"), "0");
    EXPECT_FALSE(quest(902).goals[0].is_ready);
}

/// 903 starts by itself on the turn after 901 is completed, while the completion is unanswered: refused, the completion
/// takes the start with it.
TEST_F(quests, a_quest_that_the_turn_started_behind_a_refused_completion_has_not_started)
{
    // Quest 903 is defined only in this test, and no line here starts it: it is active below
    // because 901 was completed.
    quests_processor().add_definitions(json_of(R"({"quests": {
          "903": {"auto_start": true, "after": [901], "goals": [{"object_klass": "stall", "object_action": "sell"}]}}})"));
    quests_processor().fire_event("stall:pick");
    schedule_native("quest_complete", {{"quest_id", 901}});
    EXPECT_EQ(game().coins, 10);
    EXPECT_TRUE(quest(903).is_active());

    // The refusal has to undo both effects, the 10 coins paid and the start of 903, which came on
    // a turn and not from the command itself.
    answer("quest_complete", false);
    settle();
    EXPECT_FALSE(quest(901).completed);
    EXPECT_FALSE(quest(903).started);
    EXPECT_EQ(game().coins, 0);
}

// A cell whose tag tells which entry it was made for: entry 0 with the info "extra_" becomes
// "cell_extra_0", and quest 901 becomes "cell_901". The caption changes only on a timer tick,
// which shows that the list passes ticks on to its cells.
struct test_cell : quest_list_cell {
    void create_cell() override
    {
        view().set_tag("cell_" + info_data + to_text(quest_id)).set_action(quest_pressed_callback);
    }
    void on_timer_tick(millis) override { view().set_caption("ticked"); }
};

TEST_F(quests, the_list_hosts_named_cells_and_asks_the_hook_first)
{
    m_engine.modules().add<test_cell>("test_cell");
    quest_windows().add_list_entries([] { return std::vector<quest_list_entry>{{"test_cell", 0, "extra_"}}; });
    // The hook holds this variable by reference, so changing it later changes what the hook
    // replies.
    auto answer = quest_press_result::processed_success;
    quest_windows().quest_button_pressed = [&](vorn_quest_id) { return answer; };

    ASSERT_TRUE(m_engine.dialogs().use_opener("show_quest_list", {}));
    settle();
    const widget list = desktop().find_child("quests_table");
    // Two cells are the extra entry and 901; quest 902 is hidden and gets none.
    EXPECT_EQ(list_widget(list).cell_count(), 2);
    EXPECT_EQ(list.find_child("cell_extra_0").caption(), "ticked");
    ASSERT_TRUE(list.find_child("cell_901"));
    // The hook says that it has dealt with the tap, so the quest window must stay closed. With
    // not_processed, the same tap below opens it.
    tap(list.find_child("cell_901"));
    EXPECT_FALSE(m_engine.windows().find_window("quest_dlg"));

    answer = quest_press_result::not_processed;
    tap(list.find_child("cell_901"));
    EXPECT_TRUE(m_engine.windows().find_window("quest_dlg"));
}

// Notes each hook with its step's number, as "start:910 ". All scripts of a test append to one
// string that the test owns, so the order between two steps can be read from it too.
struct test_script : tutorial_script {
    explicit test_script(std::string* calls) : m_calls(calls) {}

    void custom_start() override { note("start"); }
    void custom_show() override { note("show"); }
    void custom_next() override { note("next"); }
    void custom_hide() override { note("hide"); }
    void note(std::string_view hook) { *m_calls += fmt::format("{}:{} ", hook, quest_id); }

    std::string* m_calls;
};

TEST_F(quests, a_tutorial_advances_on_its_events_and_outlasts_a_reload)
{
    std::string calls;
    m_engine.modules().add<test_script>("test_script", &calls);
    // Step 911 comes after 910, which has not been done yet.
    EXPECT_FALSE(tutorial().check_can_start_quest(911));

    tutorial().start_tutorial_quest(910, false, true);
    // The first of two picks. The "put" that follows is another event and counts for nothing, and
    // the count of one has to survive the reload.
    tutorial().fire_event("stall:pick");
    tutorial().fire_event("stall:put");
    reload();
    EXPECT_TRUE(tutorial().is_active_quest(910));

    tutorial().fire_event("stall:pick");
    settle();
    // 910 is started once in this list, so the reload in the middle did not run its start hook
    // again.
    EXPECT_EQ(calls, "start:910 show:910 next:910 hide:910 start:911 show:911 ");

    // Step 911 has no event of its own, and this general one ends it. With no next step the
    // tutorial is over, and after a reload 910 may not be started again.
    tutorial().fire_event("tutorial:next");
    settle();
    reload();
    EXPECT_FALSE(is_tutorial_mode() || tutorial().check_can_start_quest(910));
}

/// The step of 910 waits for two picks, made by the command "pick" or by a tap outside any command; the command
/// "toll" counts for nothing. The commands are answered in the order they were sent, one of them refused, and the
/// tutorial must stand as if that one had never been sent.
TEST_F(quests, a_tutorial_step_follows_the_refusal_of_a_command_in_flight)
{
    struct refusal_case {
        std::vector<std::string> steps;
        std::size_t refused; ///< Of the steps.
        vorn_quest_id current;
        // The progress saved for step 910 once everything is answered.
        amount picks;
        std::string_view scripts; ///< What the scripts hear from the refusal on.
    };
    // Two picks end 910 and start 911. Where one of them is refused a single pick is left, so 911
    // is hidden and 910 starts again. In the fourth case the refused "toll" leaves both picks
    // standing, so 911 goes on. In the last, 910 had one pick and never ended: it falls to 0 picks
    // and no script hears a thing.
    const refusal_case cases[] = {
        {{"pick", "pick"}, 0, 910, 1, "hide:911 start:910 show:910 "},
        {{"pick", "pick"}, 1, 910, 1, "hide:911 start:910 show:910 "},
        {{"pick", "tap"}, 0, 910, 1, "hide:911 start:910 show:910 "},
        {{"tap", "toll", "pick"}, 1, 911, 2, ""},
        {{"pick", "toll"}, 0, 910, 0, ""},
    };
    std::string calls;
    m_engine.modules().add<test_script>("test_script", &calls);
    processor().add_native_command("pick", "", [](auto&, auto&, auto&) {
        tutorial().fire_event("stall:pick");
        return cmd_local_processed;
    });
    // Changes the coins and leaves the tutorial alone, so its refusal is one that the tutorial has
    // to ignore.
    processor().add_native_command("toll", "", [](auto&, local_state& state, auto&) {
        state.coins += 1;
        return cmd_local_processed;
    });
    for (const refusal_case& each : cases) {
        SCOPED_TRACE(fmt::format("{}, step {} refused", join(each.steps, " "), each.refused));
        // Each case begins from an empty game; otherwise the steps done in the case before would
        // still count.
        load(R"("user_id": "1001", "coins": 0, "gold": 0)");
        tutorial().start_tutorial_quest(910, false, true);
        // The refused command's error callback already sees the tutorial where it stands without that command.
        std::optional<vorn_quest_id> at_refusal;
        // A tap fires the event outside any command and has no answer to wait for. Each other step
        // is a command whose error callback notes the active step; only the refused one runs it.
        for (const std::string& step : each.steps)
            if (step == "tap")
                tutorial().fire_event("stall:pick");
            else
                schedule(vorn_command::native(step).append_error_callback(
                    [&at_refusal] { at_refusal = tutorial().get_active_quest()->id; }));
        settle();
        // Drops what the scripts heard on the way, so that the comparison covers the answers
        // alone.
        calls.clear();

        // Answers come in the order of sending and skip taps. Only the step at the refused index
        // gets false.
        for (std::size_t index = 0; index < each.steps.size(); ++index)
            if (each.steps[index] != "tap")
                answer(each.steps[index], index != each.refused);
        settle();
        EXPECT_TRUE(tutorial().is_active_quest(each.current));
        EXPECT_EQ(at_refusal, each.current);
        const state_node saved = saved_node("country/tutorial");
        ASSERT_TRUE(saved.find("910"));
        EXPECT_EQ(saved.find("910")->get_number("progress"), each.picks);
        // The saved node of 910 is marked completed exactly when the tutorial has moved on, and
        // the node of 911 exists only then.
        EXPECT_EQ(saved.find("910")->get_flag("completed"), each.current != 910);
        EXPECT_EQ(saved.find("911") != nullptr, each.current == 911);
        EXPECT_EQ(calls, each.scripts);
    }
}

/// Step 910 ends on a pick that a command counted, and the tutorial ends with 911; while the command is unanswered a
/// window starts step 912. Refused, the command never counted: 910 runs still, and the window's start stands as it
/// would have then, refused as 910 runs, or taking over from it where it is forced.
TEST_F(quests, a_step_started_behind_a_refused_end_stands_as_it_would_have_without_the_refused_command)
{
    std::string calls;
    m_engine.modules().add<test_script>("test_script", &calls);
    // Step 912 follows no other step and waits for an event that is not fired here, so it ends
    // neither by itself nor by chance.
    tutorial().add_quests(json_of(R"({"912": {"script": "test_script", "event": "gate:open"}})").view());
    processor().add_native_command("pick", "", [](auto&, auto&, auto&) {
        tutorial().fire_event("stall:pick");
        return cmd_local_processed;
    });
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force ? "forced" : "when it may start");
        load(R"("user_id": "1001", "coins": 0, "gold": 0)");
        // A step's runs are counted over the game's life.
        const unsigned next_runs = tutorial().get_quest_by(911)->run;
        const unsigned window_runs = tutorial().get_quest_by(912)->run;
        tutorial().start_tutorial_quest(910, false, true);
        // This pick is outside any command and stays whatever the answer is. The second one comes
        // from the command, ends 910 and is the one taken back.
        tutorial().fire_event("stall:pick");
        schedule(vorn_command::native("pick"));
        settle();
        tutorial().fire_event("tutorial:next");
        settle();
        ASSERT_FALSE(is_tutorial_mode());
        tutorial().start_tutorial_quest(912, force, true);
        settle();
        calls.clear();

        // Now 910 stands at one pick of two, and what came after its end, the whole of 911 and the
        // start of 912, has to be judged again.
        answer("pick", false);
        settle();
        settle();
        const tutorial_quest& ended = *tutorial().get_quest_by(910);
        const tutorial_quest& next = *tutorial().get_quest_by(911);
        const tutorial_quest& window = *tutorial().get_quest_by(912);
        EXPECT_TRUE(tutorial().is_active_quest(force ? 912 : 910));
        // Progress is 1 in both passes, from the tap. Without force 910 runs again; with force 912
        // has taken its place, so 910 is neither started nor completed.
        EXPECT_EQ(std::tuple(ended.started, ended.completed, tutorial().progress(910)), std::tuple(!force, false, 1));
        // A start that was taken back leaves the run counter of 911 where it was. The same goes
        // for 912 below unless its start was forced, which counts as one more run.
        EXPECT_EQ(std::tuple(next.started, next.completed, next.run), std::tuple(false, false, next_runs));
        EXPECT_EQ(std::tuple(window.started, window.run), std::tuple(force, window_runs + (force ? 1 : 0)));
        // Forced, 912 simply runs on and its script hears nothing. Otherwise it is hidden and 910
        // starts once more.
        EXPECT_EQ(calls, force ? "" : "hide:912 start:910 show:910 ");
    }
}

/// The server's word on a step, brought by an answer while a command that started the step is unanswered, stays when
/// that command is refused.
TEST_F(quests, an_answers_word_on_a_step_outlasts_the_refusal_of_the_command_that_started_it)
{
    processor().add_native_command("open_tent", "", [](auto&, auto&, auto&) {
        // Forced, because 910 has not been done and 911 could not start by the rules.
        tutorial().start_tutorial_quest(911, true, false);
        return cmd_local_processed;
    });
    schedule(vorn_command::native("open_tent"));
    settle();
    ASSERT_TRUE(tutorial().is_active_quest(911));
    m_engine.game_state().apply_response(country_of(R"("tutorial": {"911": {"completed": true}})"));
    ASSERT_TRUE(tutorial().get_quest_by(911)->completed);

    answer("open_tent", false);
    settle();
    // Taking back the command's start must not overwrite the completion that the server reported
    // in between, and the tutorial has to end up with no active step.
    EXPECT_TRUE(tutorial().get_quest_by(911)->completed);
    EXPECT_FALSE(tutorial().is_active());
}

TEST_F(quests, a_tutorial_step_begun_anew_behind_a_command_in_flight_is_begun_once)
{
    std::string calls;
    m_engine.modules().add<test_script>("test_script", &calls);
    processor().add_native_command("toll", "", [](auto&, local_state& state, auto&) {
        state.coins += 1;
        return cmd_local_processed;
    });
    tutorial().start_tutorial_quest(910, false, true);
    // This command stays unanswered through all that follows, though it has nothing to do with the
    // tutorial.
    schedule(vorn_command::native("toll"));
    // Counts two picks in one event, which is enough to end 910.
    tutorial().fire_event("stall:pick", 2);
    settle();
    calls.clear();

    // The start hooks run here. The answer that follows settles older work and must not run them
    // again, so the string holds one start and one show.
    tutorial().start_tutorial_quest(910, true, true);
    answer("toll");
    settle();
    EXPECT_TRUE(tutorial().is_active_quest(910));
    EXPECT_EQ(calls, "start:910 show:910 ");
}

TEST_F(quests, a_refusal_takes_nothing_from_a_step_begun_anew_since_its_command_counted)
{
    processor().add_native_command("pick", "", [](auto&, auto&, auto&) {
        tutorial().fire_event("stall:pick");
        return cmd_local_processed;
    });
    tutorial().start_tutorial_quest(910, false, true);
    schedule(vorn_command::native("pick"));
    settle();

    // Begun anew, the step counts from nothing: the tap counts in it, the refused pick did not.
    tutorial().start_tutorial_quest(910, true, true);
    tutorial().fire_event("stall:pick");
    answer("pick", false);
    settle();
    EXPECT_TRUE(tutorial().is_active_quest(910));
    // The count is 1, the tap alone: 2 would mean that the earlier pick was carried into the new
    // run, and 0 that the refusal took a pick from a run it did not belong to.
    EXPECT_EQ(tutorial().progress(910), 1);
}

} // namespace
} // namespace city
