/*
 * Plays quests, the quest list and tutorials in a headless game and checks what is paid, sent,
 * shown and notified. The fixture loads one set of definitions and starts quests 901 and 902 with
 * coins and gold at 0, so a balance read later is the exact sum of the rewards paid. Progress
 * comes in as named events such as stall:pick, made of a goal's class and action. The cell and
 * script types are found by the module names in the definitions, so a test registers them before
 * it opens the list or starts a tutorial.
 */
#include "engine/commands/command_processor.h"
#include "engine/model/game.h"
#include "engine/quests/quest_windows.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "engine/ui/dialogs.h"
#include "harness/game_test.h"

namespace city {
namespace {

class quests : public game_test {
protected:
    quests()
    {
        // The definitions come before start-quest, which refers to them by id. The reward of -1
        // gold on the second goal of 902 is a price: that goal cannot be completed while gold is
        // 0.
        play(R"(
            quests {"quests": {
              "901": {"auto_complete": false, "rewards": {"complete": {"coins": 10}}, "event": "fair", "unlocks": ["tent"],
                      "list_cell": "test_cell", "reward_window": "cheer",
                      "goals": [{"object_klass": "stall", "object_action": "pick"}]},
              "902": {"hidden": true, "goal_rewards": {"complete_0": {"coins": 3}, "complete_1": {"gold": -1}},
                      "goals": [{"object_klass": "gate", "object_action": "open", "complete_all_ready": true},
                                {"object_klass": "gate", "object_action": "close"}]}},
              "events": {"fair": {"quest_event_base": 902}},
              "achievements": {"trader": [901]},
              "tutorial": {"910": {"script": "test_script", "event": "stall:pick", "count": 2, "next": 911},
                           "911": {"script": "test_script", "after": [910]}}}
            set coins 0
            set gold 0
            start-quest 901
            start-quest 902
        )");
    }

    // Gives the service's own object, not a copy, so its address can be compared with the pointers
    // that lookups return. The id must be a defined one, as the pointer is dereferenced at once.
    static const vorn_quest& quest(vorn_quest_id id) { return *quests_processor().get_quest_by(id); }
};

TEST_F(quests, events_and_achievements_list_their_quests)
{
    const quest_service& service = quests_processor();
    EXPECT_EQ(service.get_event_by_name("fair")->get_main_event_quest_id(), 902);
    // Quest 901 joins the event by its own "event" key, 902 by being the event's quest_event_base.
    EXPECT_EQ(service.get_event_by_name("fair")->quests_list, (std::vector{&quest(901), &quest(902)}));
    EXPECT_EQ(service.get_achivement_by_unlock("tent"), &quest(901));
    EXPECT_EQ(service.get_achivement_quest("trader", 901), &quest(901));
    // Quest 902 exists, but the achievement lists only 901, so the lookup gives null.
    EXPECT_EQ(service.get_achivement_quest("trader", 902), nullptr);
}

TEST_F(quests, a_reward_that_is_taken_in_every_way_at_once_is_paid_once)
{
    window cheer;
    quest_windows().add_window(
        "cheer", [&](const vorn_quest&) { return cheer = framework().dialogs().show_message_box({}); });
    // This meets the only goal of 901, which then waits for its reward to be taken because
    // auto_complete is false.
    quests_processor().fire_event("stall:pick");

    framework().cmd_processor().schedule(quests_processor().create_quest_complete_command(quest(901)), 100);
    quests_processor().end_non_auto_complete_quest(901);
    EXPECT_TRUE(quest(901).completed);
    quests_processor().update();
    // Waits past the delay of 100, so that the scheduled command has had its turn after the direct
    // call has already completed the quest.
    wait(200);

    EXPECT_EQ(sent(), std::vector<std::string>{"quest_complete"});
    EXPECT_EQ(game().coins, 10);
    EXPECT_TRUE(game().get_unlocker("tent"));

    play("expect not notified quests_new_reward_finished");
    // The notification is held back until the reward window closes.
    cheer.end_dialog();
    settle();
    play("expect notified quests_new_reward_finished");
}

TEST_F(quests, a_failed_command_leaves_no_trace)
{
    // The command moves the goal of 901 forward and then fails, so its progress has to be undone
    // with it.
    framework().cmd_processor().add_native_command("doomed", [](auto&, auto&, delegate_obj_info& services) {
        services.get_quests_processor().fire_event("stall:pick");
        return cmd_local_error_processing;
    });
    // Completing both goals at once needs 1 gold. With 0 the whole command is refused, and even
    // the 3 coins of goal 0 are not paid. With 1 gold it passes, and goal 0, named twice, still
    // pays 3 coins and not 6.
    play(R"(
        schedule doomed
        expect not notified quests_goal_auto_complete
        expect state country/quests/901 quest_ready=false goal_0=0

        quest-event gate:open 1
        schedule quest_goal_complete quest_id=902 goal=0 goal=1
        expect refused quest_goal_complete
        expect coins 0
        expect state country/quests/902 goal_0_complete=false goal_1=0

        set gold 1
        schedule quest_goal_complete quest_id=902 goal=0 goal=1 goal=0
        expect sent quest_complete quest_id=902
        expect coins 3
    )");
}

struct test_cell : quest_list_cell {
    void create_cell() override
    {
        // The tag joins the entry's text and id: the extra entry gives cell_extra_0, quest 901
        // gives cell_901.
        view().set_tag("cell_" + info_data + to_text(quest_id)).set_action(quest_pressed_callback);
    }
    // The caption is set nowhere else, so seeing it proves that the list passes timer ticks on to
    // its cells.
    void on_timer_tick(millis) override { view().set_caption("ticked"); }
};

TEST_F(quests, the_list_hosts_named_cells_and_asks_the_hook_first)
{
    framework().modules().add<test_cell>("test_cell");
    quest_windows().add_list_entries([] { return std::vector<quest_list_entry>{{"test_cell", 0, "extra_"}}; });
    // The hook captures this by reference, so a later assignment changes its answer without
    // installing it again.
    auto answer = quest_press_result::processed_success;
    quest_windows().quest_button_pressed = [&](vorn_quest_id) { return answer; };

    // The two cells are quest 901 and the extra entry; 902 is hidden and gets none.
    play(R"(
        open show_quest_list
        expect widget quests_table cell_count=2
        expect widget cell_extra_0 caption=ticked
        tap cell_901
        expect closed quest_dlg
    )");
    answer = quest_press_result::not_processed;
    play("tap cell_901\nexpect window quest_dlg");
}

// Logs each hook with its quest id into a string that the test owns, so the record does not depend
// on the life of a script object. The string must outlive the scripts.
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
    framework().modules().add<test_script>("test_script", &calls);
    EXPECT_FALSE(tutorial().check_can_start_quest(911));

    tutorial().start_tutorial_quest(910, false, true);
    // Quest 910 needs two picks. This is the first; the put that follows is another event and does
    // not count.
    tutorial().fire_event("stall:pick");
    tutorial().fire_event("stall:put");
    play("reload");
    EXPECT_TRUE(tutorial().is_active_quest(910));

    tutorial().fire_event("stall:pick");
    settle();
    // A single start:910 shows that the reload resumed the quest, and one more pick was enough, so
    // the first was kept.
    EXPECT_EQ(calls, "start:910 show:910 next:910 hide:910 start:911 show:911 ");

    // Quest 911 has no event of its own in the definitions and is moved on by this general one.
    tutorial().fire_event("tutorial:next");
    settle();
    play("reload");
    EXPECT_FALSE(is_tutorial_mode() || tutorial().check_can_start_quest(910));
}

} // namespace
} // namespace city
