/*
 * Runs clan quest commands against the engine of the test harness and checks what they change,
 * what they refuse and what they count. Each test starts from the shared scenario, then adjusts
 * records through write_quest() or replaces state through play(). Commands enter either as
 * scheduled text or through the manager's senders, and settle() or a wait lets the server's answer
 * arrive before the results are read. Where a test inspects sent commands or their parameters,
 * mark() comes first so that earlier traffic is left out. A derived fixture reuses quest 40 to
 * compare the goal-counting text that commands carry.
 */
#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/model/game.h"
#include "engine/model/object_info.h"
#include "engine/platform/http.h"
#include "engine/platform/versions.h"
#include "harness/game_test.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/chest_bank/chest_bank_utils.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/quests/generated_quests_manager.h"
#include "neighborhood/quests/generated_quests_processor.h"
#include "neighborhood/quests/order_slots_manager.h"

#include <functional>

namespace city::neighborhood {
namespace {

// Supplies quest 21, an order quest without cooldown, and quest 22, a buildsite quest with one.
// Both wait with 1800 seconds left, which is why a jump of 31 minutes expires them. Quest 40
// exists only after one_goal_quest() has been called.
class clan_quest_commands : public game_test {
protected:
    // Loading the scenario in the constructor means that a test body can name quests 21 and 22 at
    // once. A test that includes the same steps again returns to this starting point.
    clan_quest_commands() { play("include ../../../scenarios/neighborhood/clan_quests.steps"); }

    generated_quests_manager& quests() { return *get_generated_quests_manager(); }
    // Looks the quest up anew on each call, so an expectation written after a command sees the
    // record that the manager holds then. Changes go through write_quest() instead.
    shared_quest quest(std::int64_t id) { return quests().get_generated_quest_by_id(id); }

    /// A running chest of the clan at 60 points of 400, 10 of them the player's.
    chest_bank::chest_bank_manager& running_chest()
    {
        // The 10 and 60 points are the baselines that the chest tests compare with. The gains they
        // use stay under the first reward at 100, for example 60 + 25 = 85, so no chest reward
        // comes into play.
        play(R"(state {"country": {"neighborhood_chests": {"$nd_chest_number": "1", "$neighborhood_id": "7", "$text": {
            "chests": {"1": {"start_date": -3600000, "end_date": 86400000, "settings": {"rewards": {
              "100": [{"coins": 50}], "400": [{"coins": 100}]}}}},
            "data": {"1": {"neighborhood_id": 7, "user_points": 10, "total_points": 60, "enabled": true}},
            "config": {"timer_before": 3600, "auto_complete_time": 7200}}}}})");
        return *chest_bank_utils::get_chest_bank_manager();
    }

    /// One order quest 40 with the goal given, as JSON, and time left.
    void one_goal_quest(std::string_view goal)
    {
        // The goal text goes inside the brackets of "g" unchanged, so a caller can pass two goals
        // separated by a comma and get goal indexes 0 and 1.
        const std::string data = R"({"g": [)" + std::string(goal) +
            R"(], "r": [{"9061": 1}], "d": {"item_id": 9500, "order_index": 1, "order_version": 1}})";
        // The quest's data is a JSON text stored as a string inside the outer JSON. Its quotes
        // therefore need a backslash, and line breaks, which a JSON string cannot hold, are
        // dropped. Nothing else is escaped, so a goal must not contain a backslash of its own.
        std::string escaped;
        for (const char letter : data)
            if (letter == '"')
                escaped += "\\\"";
            else if (letter != '\n')
                escaped += letter;
        // State 0 is quest_state::wait, which lets the quest be worked on at once. A second call
        // puts another goal under the same id 40, and the table tests rely on this to reuse one
        // quest for every row.
        play("state {\"country\": {\"generated_quests\": {\"generated_quest_order\": [{\"id\": 40, \"state\": 0, "
             "\"time_left\": 600, \"data\": \"" +
            escaped + "\"}]}}}");
    }
};

TEST_F(clan_quest_commands, refusals_change_nothing)
{
    // The refusal prints the state as a number: completed shows as 1 here, and complete_pending as
    // 99 further down.
    quests().write_quest(21)->state = static_cast<int>(quest_state::completed);
    expect_refused("generated_quest_complete user_id=1001 neighborhood_id=7 quest_id=21", "not correct quest state1");
    expect_refused("generated_quest_complete user_id=1001 neighborhood_id=7",
        "quest_id is left out: it names a clan quest that the player holds (clan_quest)");
    quests().write_quest(22)->state = static_cast<int>(quest_state::complete_pending);
    expect_refused("generated_quest_cancel neighborhood_id=7 quest_id=22", " not correct quest state99");
    expect_refused("generated_quest_clean user_id=1001 neighborhood_id=7 quest_id=22", "not correct quest state99");
    // Back in the waiting state, quest 22 passes the state check, so cleaning now gets as far as
    // the expiry check and fails there because time is left.
    quests().write_quest(22)->state = static_cast<int>(quest_state::wait);
    expect_refused("generated_quest_clean user_id=1001 neighborhood_id=7 quest_id=22", "quest is not expired");
    expect_refused("generated_quest_goal_force_complete user_id=1001 neighborhood_id=7 quest_id=22",
        "goal_index is left out: it names a goal of the quest that quest_id names (quest_goal)");
    // With no gold the command passes the checks of quest and goal and stops at the price, which
    // is 1 for this goal of quest 22.
    play("set gold 0");
    expect_refused("generated_quest_goal_force_complete user_id=1001 neighborhood_id=7 quest_id=22 goal_index=0",
        "not enought gold. Have: 0. need: 1");
    expect_refused("generated_quest_skip_cooldown neighborhood_id=7 quest_type=generated_quest_order", "invalid cost");
    // Emptying the order slots leaves quest 22 without the order that a cancel looks up. This
    // comes last because the emptied slots stay that way for the rest of the test.
    play("state {\"country\": {\"neighborhood_order_slots\": {\"$all\": true, \"$text\": {}}}}");
    expect_refused("generated_quest_cancel neighborhood_id=7 quest_id=22", " no order for quest with id = 22");
}

/// Every command on a clan quest names one that the player holds, checked by its key before the rules look for it.
TEST_F(clan_quest_commands, a_quest_command_naming_no_quest_of_the_player_is_refused_by_its_key)
{
    // The four commands differ in their other parameters, yet the refusal must be the same for
    // each: the key check on quest_id runs before any rule of the single command.
    constexpr std::string_view commands[] = {
        "generated_quest_complete user_id=1001 neighborhood_id=7 quest_id=77",
        "generated_quest_goal_force_complete user_id=1001 neighborhood_id=7 quest_id=77 goal_index=0",
        "generated_quest_cancel neighborhood_id=7 quest_id=77",
        "generated_quest_clean user_id=1001 neighborhood_id=7 quest_id=77",
    };
    for (const std::string_view command : commands)
        expect_refused(command, "quest_id=77 is not a clan quest that the player holds (clan_quest)");
}

TEST_F(clan_quest_commands, a_quest_command_refuses_what_names_no_goal_or_pays_less_than_nothing)
{
    // Returns a step that marks the quest's single goal as done, with -1 as the counter of a
    // finished goal. The change is deferred because the scenario is loaded again after each case,
    // which would wipe out a change made while the table is built.
    const auto ready = [this](std::int64_t id) { return [this, id] { quests().write_quest(id)->counters = {-1}; }; };
    // Each case pairs a command with the exact refusal. The optional prepare step removes an
    // earlier obstacle, so that the parameter under test is what fails: without ready(21), for
    // example, quest 21 is refused for its incomplete goals and chest_exp is not what gets
    // reported.
    const struct {
        std::string_view command;
        std::string_view refusal;
        std::function<void()> prepare = {};
    } cases[] = {
        {"generated_quest_goal_force_complete user_id=1001 neighborhood_id=7 quest_id=22 goal_index=1",
            "goal_index=1 is not a goal of the quest that quest_id names (quest_goal)"},
        {"generated_quest_goal_force_complete user_id=1001 neighborhood_id=7 quest_id=22 goal_index=0.5",
            "goal_index=0.5 is not a whole number from 0 (N)"},
        {"generated_quest_goal_force_complete user_id=1001 neighborhood_id=7 quest_id=22 goal_index=0",
            "goal is already complete", ready(22)},
        {"generated_quest_goal_force_complete user_id=1001 neighborhood_id=7 quest_id=22.5 goal_index=0",
            "quest_id=22.5 is not a whole number from 0 (ID)"},
        {"generated_quest_skip_cooldown neighborhood_id=7 quest_type=generated_quest_buildsite cost=-50",
            "cost=-50 is not a whole number from 0 (N)"},
        {"generated_quest_skip_cooldown neighborhood_id=7 quest_type=generated_quest_buildsite cost=2.5",
            "cost=2.5 is not a whole number from 0 (N)"},
        {"generated_quest_skip_cooldown neighborhood_id=7 quest_type=generated_quest_buildsite cost=0",
            "invalid cost: 0. need: 12"},
        {"generated_quest_skip_cooldown neighborhood_id=7 quest_type=generated_quest_buildsite cost=11",
            "invalid cost: 11. need: 12"},
        {"generated_quest_skip_cooldown neighborhood_id=7 quest_type=generated_quest_buildsite cost=12",
            "[generated_quest_skip_cooldown] generated_quest_buildsite is not cooling down"},
        {"generated_quest_complete user_id=1001 neighborhood_id=7 quest_id=21", "quest goals are not complete"},
        {"generated_quest_complete user_id=1001 neighborhood_id=7 quest_id=21 chest_exp=-40",
            "chest_exp=-40 is not a whole number from 0 (N)", ready(21)},
        {"generated_quest_complete user_id=1001 neighborhood_id=7 quest_id=21 chest_exp=2.5",
            "chest_exp=2.5 is not a whole number from 0 (N)", ready(21)},
        {"generated_quest_complete user_id=1001 neighborhood_id=7 quest_id=21 chest_exp=51", "invalid chest_exp",
            ready(21)},
        {"generated_quest_complete user_id=1001 neighborhood_id=7 quest_id=21 chest_exp=1000000000",
            "invalid chest_exp", ready(21)},
        {"generated_quest_complete user_id=1001 neighborhood_id=7 quest_id=22 chest_exp=2", "invalid chest_exp",
            ready(22)},
        {"generated_quest_cancel neighborhood_id=7 quest_id=21.9", "quest_id=21.9 is not a whole number from 0 (ID)"},
        {"generated_quest_clean user_id=1001 neighborhood_id=7 quest_id=22.1",
            "quest_id=22.1 is not a whole number from 0 (ID)"},
    };
    // Plenty of gold keeps the cases from being refused for lack of it, which would hide the
    // refusal that each one expects.
    play("set gold 100");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.command);
        if (each.prepare)
            each.prepare();
        // The records are copied by value after prepare has run. Holding the shared pointers
        // instead would compare each record with itself and miss a change made in place.
        const std::vector<generated_quest> before = [this] {
            std::vector<generated_quest> records;
            for (const auto& [id, record] : quests().quests())
                records.push_back(*record);
            return records;
        }();
        expect_refused(each.command, each.refusal);
        std::size_t at = 0;
        // Records are matched by position, which works as long as the refused command leaves the
        // order of the quests alone. The size test comes first so that an added quest fails the
        // expectation and does not read past the copied list.
        for (const auto& [id, record] : quests().quests())
            EXPECT_TRUE(at < before.size() && *record == before[at++]) << "quest " << id;
        // Undoes what prepare changed, so that each case starts from the same quests whatever came
        // before it in the table.
        play("include ../../../scenarios/neighborhood/clan_quests.steps");
    }
}

TEST_F(clan_quest_commands, a_refused_completion_takes_back_the_chest_points)
{
    chest_bank::chest_bank_manager& chest = running_chest();
    // The storage lacks the seals that the reward takes: neither the clan's experience nor its chest may move.
    one_goal_quest(R"({"t": "event", "a": "pick_house", "k": "event", "c": 1})");
    // One reward holds both parts: 25 of item 9060, the clan's experience, and -3 of item 9061,
    // the clan_seal, which makes the reward a price. The chest_exp of 25 is valid for it, so the
    // command fails only on the missing seals.
    quests().write_quest(40)->rewards = std::vector<order_reward>{{{"9060", 25}, {"9061", -3}}};
    expect_refused("generated_quest_complete user_id=1001 neighborhood_id=7 quest_id=40 chest_exp=25",
        "not enough clan_seal in the barn: need 3, have 0");
    EXPECT_EQ(chest.get_total_points(), 60);
    EXPECT_EQ(chest.get_user_points(), 10);
    EXPECT_TRUE(quest(40)->is(quest_state::wait));

    // The same command without the seals in the reward now goes through, 60 + 25 = 85. This shows
    // that the earlier refusal left the quest usable and that its points were not kept and added
    // on top.
    quests().write_quest(40)->rewards = std::vector<order_reward>{{{"9060", 25}}};
    play("schedule generated_quest_complete user_id=1001 neighborhood_id=7 quest_id=40 chest_exp=25");
    EXPECT_EQ(chest.get_total_points(), 85);
}

// Here the local rules accept the command and the server turns it down, so changes that were
// already applied have to be rolled back: the quest's state, the clan's experience and both point
// totals.
TEST_F(clan_quest_commands, a_completion_that_the_server_refuses_gives_the_clan_neither_experience_nor_chest_points)
{
    chest_bank::chest_bank_manager& chest = running_chest();
    const neighborhood_manager& clan = *neighborhood_utils::get_neighborhood_manager();
    // Copied before the command is scheduled, as the clan record itself may change while the
    // command runs.
    const amount exp = clan.get_own_neighborhood().exp;
    one_goal_quest(R"({"t": "event", "a": "pick_house", "k": "event", "c": 1})");
    quests().write_quest(40)->rewards = std::vector<order_reward>{{{"9060", 25}}};
    play("server refuse generated_quest_complete");
    play("schedule generated_quest_complete user_id=1001 neighborhood_id=7 quest_id=40 chest_exp=25");
    // Proves that the command left the client. Without this check a local refusal would satisfy
    // all the expectations below just as well.
    play("expect sent generated_quest_complete quest_id=40");
    settle();
    EXPECT_TRUE(quest(40)->is(quest_state::wait));
    EXPECT_EQ(clan.get_own_neighborhood().exp, exp);
    EXPECT_EQ(chest.get_total_points(), 60);
    EXPECT_EQ(chest.get_user_points(), 10);
}

// A rollback must undo only the completion's own changes. Restoring a whole saved copy of the
// clans would also wipe out what the server sent in the meantime.
TEST_F(clan_quest_commands, clans_that_the_server_sends_while_a_completion_is_unanswered_stay_after_its_refusal)
{
    neighborhood_manager& clan = *neighborhood_utils::get_neighborhood_manager();
    one_goal_quest(R"({"t": "event", "a": "pick_house", "k": "event", "c": 1})");
    quests().write_quest(40)->rewards = std::vector<order_reward>{{{"9060", 25}}};
    // The delay of one second holds the answer back, which opens the window in which the two
    // results below are processed. The wait of 1500 ms then passes it.
    play("server refuse generated_quest_complete after 1s");
    play("schedule generated_quest_complete user_id=1001 neighborhood_id=7 quest_id=40 chest_exp=25");
    play("expect sent generated_quest_complete quest_id=40");
    vorn_net_param_scripting listed;
    // The list changes clan 7, setting its experience to 150, and brings in clan 40. It says
    // nothing of the members of clan 7, so the two users known before have to survive the update.
    listed.data = R"({"data": [{"id": 7, "name": "Reed Hollow", "exp": 150}, {"id": 40, "name": "Fresh"}]})";
    EXPECT_EQ(clan.processing_result_request_neighborhoods_infos(&listed), "success");
    vorn_net_param_scripting gone;
    // An error reply for clan 9 must leave it unknown, and the later refusal must not bring it
    // back.
    gone.data = R"({"error": "gone", "error_code": "neighborhood_not_found"})";
    EXPECT_EQ(clan.processing_result_request_neighborhood_info(&gone, "9"), "error_info");
    play("wait 1500ms");
    // Confirms that the refusal has been handled before the clans are read; otherwise the
    // expectations could pass with the rollback still to come.
    play("expect trace server refused generated_quest_complete");
    EXPECT_EQ(clan.get_own_neighborhood().name, "Reed Hollow");
    // The figure stays at the server's 150: the refusal neither takes the 25 of the reward off it
    // nor puts the older value back.
    EXPECT_EQ(clan.get_own_neighborhood().exp, 150);
    EXPECT_EQ(clan.get_own_neighborhood().users.size(), 2U);
    EXPECT_TRUE(clan.get_neighborhood_info("40", true));
    EXPECT_FALSE(clan.get_neighborhood_info("9", true));
}

TEST_F(clan_quest_commands, a_completion_adds_the_chest_points_of_its_clan_experience_once)
{
    chest_bank::chest_bank_manager& chest = running_chest();
    one_goal_quest(R"({"t": "event", "a": "pick_house", "k": "event", "c": 1})");
    // Two rewards of clan experience: the points that go with the first are what the quest earns the chest.
    quests().write_quest(40)->rewards = std::vector<order_reward>{{{"9060", 5}}, {{"9060", 7}}};
    expect_refused(
        "generated_quest_complete user_id=1001 neighborhood_id=7 quest_id=40 chest_exp=6", "invalid chest_exp");
    EXPECT_EQ(chest.get_total_points(), 60);
    EXPECT_TRUE(quest(40)->is(quest_state::wait));

    // The sender works out chest_exp itself. The totals move from 60 to 65 and from 10 to 15; a
    // second addition of the 5 points would show as 70 and 20.
    quests().send_complete_quest_cmd(quest(40));
    settle();
    ASSERT_TRUE(quest(40)->is(quest_state::completed));
    EXPECT_EQ(chest.get_total_points(), 65) << "the command carries the quest's points, added once";
    EXPECT_EQ(chest.get_user_points(), 15);
}

// The event carries only a quest id and can arrive for any quest, so the handler has to look at
// the state. Quest 21 was made pending and completes, while quest 22 is still waiting and stays as
// it is.
TEST_F(clan_quest_commands, the_end_of_the_completion_animation_completes_only_a_pending_quest)
{
    quests().write_quest(21)->state = static_cast<int>(quest_state::complete_pending);
    const event_name ends{"generate_quests_provider_id", "generate_quest_complete_animation_ends"};
    // The id is passed as std::int64_t explicitly, the same type that the quest ids have elsewhere
    // in the fixture. The synchronous call runs the handler before the next line, and settle()
    // then lets the completion finish.
    framework().notify_center().fire_event(ends, call_sync, std::int64_t{21});
    framework().notify_center().fire_event(ends, call_sync, std::int64_t{22});
    settle();
    EXPECT_TRUE(quest(21)->is(quest_state::completed));
    EXPECT_TRUE(quest(22)->is(quest_state::wait));
}

TEST_F(clan_quest_commands, cancelling_starts_the_cooldown_only_of_a_running_quest)
{
    play("schedule generated_quest_cancel quest_id=22 neighborhood_id=7");
    // After a cancel, time holds the moment at which the cooldown ends, here 450 seconds from the
    // server's present time, and no longer the end of the quest.
    EXPECT_EQ(quest(22)->time, game().get_server_time_sec() + 450);
    EXPECT_TRUE(quests().is_quest_in_cooldown(quest(22).get()));
    EXPECT_EQ(quests().get_quest_cooldown_by_type(generated_quest_buildsite), 450);
    EXPECT_TRUE(get_order_slots_manager()->get_orders_by_item("9501")->empty()) << "the port's slot is freed";

    play("schedule generated_quest_cancel quest_id=21 neighborhood_id=7");
    EXPECT_EQ(quest(21)->time, 0) << "the order type has no cooldown";

    // The skip costs what the windows ask, whatever the command offers above it.
    play("set gold 15");
    // The offer of 14 is above the price of 12 and is accepted, but only the price is taken: 15 -
    // 12 = 3. Resetting time to 0 is what ends the cooldown.
    play("schedule generated_quest_skip_cooldown quest_type=generated_quest_buildsite cost=14 neighborhood_id=7");
    play("expect gold 3");
    EXPECT_EQ(quest(22)->time, 0);
}

TEST_F(clan_quest_commands, the_window_forces_the_goal_that_is_still_open)
{
    // The first of two goals is done: the gold buys the second, and the quest completes.
    generated_quest& task = *quests().write_quest(21);
    // Goals and counters run in parallel, so adding a goal calls for a second counter. In {-1, 3}
    // the first goal is done and the second is still open.
    task.goals->push_back(task.goals->front());
    task.counters = {-1, 3};
    play(
        "setting gold_warning_enabled false\nset gold 20\nopen show_quest_list\n"
        "tap neighborhood_quest_cell/clan_quest_cell\nmark\ntap ui_generated_quests_dlg/quests_table/0/complete_button");
    // The button has to name index 1, as index 0 is finished and forcing it would be refused. The
    // gold falls by the price of 9, from 20 to 11, and with no open goal left the completion
    // follows by itself.
    play("expect sent generated_quest_goal_force_complete user_id=1001 neighborhood_id=7 quest_id=21 goal_index=1");
    play("expect gold 11");
    play("expect sent generated_quest_complete user_id=1001 neighborhood_id=7 quest_id=21");
}

// Expiry alone does not change the stored state: the quest is no longer active but still counts as
// waiting until the clean command cancels it. Unlike a cancel, the clean leaves time untouched,
// and so no cooldown of 450 seconds begins.
TEST_F(clan_quest_commands, an_expired_quest_is_cleaned_without_cooldown)
{
    play("jump 31m");
    EXPECT_EQ(quests().get_time_to_expire(quest(22).get()), 0);
    EXPECT_FALSE(quests().quest_is_active(quest(22).get()));
    EXPECT_TRUE(quests().quest_is_waiting(quest(22).get()));
    const std::int64_t time = quest(22)->time;
    play("schedule generated_quest_clean user_id=1001 quest_id=22 neighborhood_id=7");
    EXPECT_TRUE(quest(22)->is(quest_state::canceled));
    EXPECT_EQ(quest(22)->time, time);
    EXPECT_FALSE(quests().is_quest_in_cooldown(quest(22).get()));
}

TEST_F(clan_quest_commands, an_expired_quest_is_neither_completed_forced_nor_cancelled)
{
    // The finished goal of quest 21 and the 100 gold remove the other grounds for refusal, so that
    // expiry is the only one left for the completion and the forced goal.
    quests().write_quest(21)->counters = {-1};
    play("set gold 100");
    play("jump 31m");
    expect_refused("generated_quest_complete user_id=1001 neighborhood_id=7 quest_id=21",
        "[generated_quest_complete] quest 21 is expired");
    expect_refused("generated_quest_goal_force_complete user_id=1001 neighborhood_id=7 quest_id=22 goal_index=0",
        "[generated_quest_goal_force_complete] quest 22 is expired");
    expect_refused(
        "generated_quest_cancel neighborhood_id=7 quest_id=22", "[generated_quest_cancel] quest 22 is expired");
    // Full gold shows that the refused force took no payment. Cleaning is the one way left to end
    // an expired quest, and it must still work after the three refusals.
    play("expect gold 100");
    play("schedule generated_quest_clean user_id=1001 quest_id=22 neighborhood_id=7");
    EXPECT_TRUE(quest(22)->is(quest_state::canceled));
}

TEST_F(clan_quest_commands, a_cancel_that_the_server_refuses_leaves_the_quest_and_its_order_as_they_were)
{
    // A copy by value, since the comparison after the rollback needs the quest as it was and not
    // the live record. The order slots are kept as well, because a cancel frees the slot of item
    // 9501 and the refusal has to restore it.
    const generated_quest before = *quest(22);
    const auto slots = get_order_slots_manager()->get_orders_by_item("9501");
    play("server refuse generated_quest_cancel");
    play("schedule generated_quest_cancel quest_id=22 neighborhood_id=7");
    play("expect sent generated_quest_cancel");
    settle();
    EXPECT_TRUE(*quest(22) == before);
    EXPECT_EQ(get_order_slots_manager()->get_orders_by_item("9501"), slots);
    // Sending the cancel again shows that the refused attempt left no mark that blocks the quest,
    // which equal records alone would not prove.
    play("schedule generated_quest_cancel quest_id=22 neighborhood_id=7");
    play("expect sent generated_quest_cancel");
}

// Each sender has its own reason to fail: quest 21 has an unfinished goal, 999 names no quest, the
// third gets no quest at all, and 2 gold is below the prices of 9 and 12. There is no settle()
// before the count, so the error callbacks must run before the senders return.
TEST_F(clan_quest_commands, senders_that_cannot_send_say_so)
{
    int errors = 0;
    const callback count = [&] { ++errors; };
    quests().send_complete_quest_cmd(quest(21), {}, count);
    quests().send_cancel_quest_cmd(999, {}, count);
    quests().send_clean_quest_cmd(std::nullopt, {}, count);
    play("set gold 2");
    quests().send_force_complete_quest_cmd(quest(21), 0, {}, count);
    quests().send_skip_cooldown(generated_quest_buildsite, {}, count);
    EXPECT_EQ(errors, 5);
    play("expect not sent");
    EXPECT_TRUE(logged("not enought gold to skip cooldown, need 12"));
}

// Tests the exact border of each price. With one gold less the sender reports an error, writes its
// log line and sends nothing; with just the price it sends, and the gold ends at 0.
TEST_F(clan_quest_commands, the_gold_senders_send_where_the_rules_find_the_gold_enough)
{
    // Needed for the second sender, since skipping is refused when the type is not cooling down.
    // It is done once before the loop, and mark() later keeps this cancel out of the sent list.
    play("schedule generated_quest_cancel quest_id=22 neighborhood_id=7"); // the buildsite quests cool down
    // The senders take different arguments, so each is wrapped to the same signature of manager
    // and error callback, which lets one loop drive both.
    const struct {
        std::function<void(generated_quests_manager&, callback)> send;
        std::string_view command;
        amount price;
        std::string_view short_line;
    } senders[] = {
        {[this](generated_quests_manager& manager, callback on_error) {
             manager.send_force_complete_quest_cmd(quest(21), 0, {}, std::move(on_error));
         },
            "generated_quest_goal_force_complete", 9, "not enought gold to force complete, need 9"},
        {[](generated_quests_manager& manager, callback on_error) {
             manager.send_skip_cooldown(generated_quest_buildsite, {}, std::move(on_error));
         },
            "generated_quest_skip_cooldown", 12, "not enought gold to skip cooldown, need 12"},
    };
    for (const auto& sender : senders) {
        SCOPED_TRACE(sender.command);
        // The callbacks hold a reference to this local counter, so it is declared anew for each
        // sender, and settle() runs before it goes out of scope.
        int errors = 0;
        play("set gold " + std::to_string(sender.price - 1));
        mark();
        sender.send(quests(), [&] { ++errors; });
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(logged(sender.short_line));
        EXPECT_TRUE(sent().empty());

        play("set gold " + std::to_string(sender.price));
        sender.send(quests(), [&] { ++errors; });
        settle();
        // The count is still 1 from the first attempt: the successful one must not call the error
        // callback, even after the server has answered.
        EXPECT_EQ(errors, 1);
        play("expect gold 0");
        ASSERT_FALSE(sent().empty());
        EXPECT_EQ(sent().front(), sender.command);
    }
}

// The natural list is filtered by room, while the lookup by type is not. A quest hidden from the
// list can therefore still be found by type, and has_waiting_generated_quests() has to follow the
// list.
TEST_F(clan_quest_commands, lists_put_order_quests_first_and_hide_them_without_a_clan)
{
    const std::vector<shared_quest> waiting = quests().get_waiting_generated_quests_natural();
    ASSERT_EQ(waiting.size(), 2U);
    EXPECT_EQ(waiting[0]->id, 21);
    EXPECT_EQ(waiting[1]->id, 22);
    // Orders are limited to room 2, which is not the current room, while the buildsite entry names
    // no rooms and stays visible. That leaves one quest of two; limiting both types empties the
    // list.
    play(
        R"(config generated_quests {"generated_quest_order": {"accessible_rooms": [2]}, "generated_quest_buildsite": {}})");
    EXPECT_EQ(quests().get_waiting_generated_quests_natural().size(), 1U) << "not in this room";
    EXPECT_TRUE(quests().get_active_quest_by_type(generated_quest_order)) << "still seen by type";
    EXPECT_TRUE(quests().has_waiting_generated_quests());
    play(
        R"(config generated_quests {"generated_quest_order": {"accessible_rooms": [2]}, "generated_quest_buildsite": {"accessible_rooms": [2]}})");
    EXPECT_TRUE(quests().get_waiting_generated_quests_natural().empty());
    EXPECT_FALSE(quests().has_waiting_generated_quests()) << "agrees with the list";
}

// The delay is the time left minus a quarter of the duration: 1800 - 900 seconds. The map is keyed
// by that delay, so the two quests share one entry.
TEST_F(clan_quest_commands, a_reminder_is_due_when_a_quarter_of_the_time_is_left)
{
    const std::map<millis, std::string> reminders = quests().get_notifications();
    ASSERT_EQ(reminders.size(), 1U) << "both quests share one delay";
    EXPECT_EQ(reminders.begin()->first, (1800 - 900) * 1000);
    EXPECT_EQ(reminders.begin()->second, "You have little time left to complete quest, hurry!");
    // A quarter of 3602 seconds is 900.5, which gives 1800 - 900.5 = 899.5 seconds or 899500 ms.
    // Dividing in whole seconds would lose the half and give 900000.
    quests().write_quest(21)->duration = 3602;
    EXPECT_TRUE(quests().get_notifications().contains(899500)) << "a quarter of an odd duration keeps its half second";
    // After 1000 seconds 800 are left, less than the quarter, so the moment for a reminder has
    // passed and none may be planned.
    play("jump 1000s");
    EXPECT_TRUE(quests().get_notifications().empty());
}

// The counting text reads goal kind, action, name of what was counted, amount, quest id and goal
// index. In event:pick_house:harbor_hall:1:40:0 one pick counts for goal 0 of quest 40.
TEST_F(clan_quest_commands, goals_count_by_action_class_room_and_group)
{
    play(R"(type harbor_hall {"type_id": 9080, "kind": "vorn_building_base", "population_increase": 4,
        "group_key_id": 70, "quest_tags": ["hall"], "contracts": ["marsh_rent"]})");
    play("place harbor_hall id=600 state=abandoned contract_output=9071");
    struct row {
        std::string goal;
        std::string expected; ///< Empty: the pick counts nothing.
    };
    // The class in "k" may match a quest tag such as "hall", and "event" matches without one. The
    // second row has a class that does not match and counts through its group 70 instead.
    // Collecting population counts 4, the type's population_increase, not 1. Rooms that leave out
    // the current one, or a goal kind of "user", count nothing.
    const row rows[] = {
        {R"({"t": "event", "a": "pick_house", "k": "hall", "c": 50})", "event:pick_house:harbor_hall:1:40:0"},
        {R"({"t": "event", "a": "pick_house", "k": "other", "g": "70", "c": 50})",
            "event:pick_house:harbor_hall:1:40:0"},
        {R"({"t": "event", "a": "house_population_collect", "k": "event", "c": 90})",
            "event:house_population_collect:harbor_hall:4:40:0"},
        {R"({"t": "event", "a": "pick_house", "k": "event", "c": 50, "r": [1, 2]})", ""},
        {R"({"t": "event", "a": "pick_house", "k": "event", "c": 50, "r": [0]})",
            "event:pick_house:harbor_hall:1:40:0"},
        {R"({"t": "user", "a": "pick_house", "k": "event", "c": 50})", ""},
    };
    for (const row& each : rows) {
        one_goal_quest(each.goal);
        // A pick uses up the finished contract, so the house is made ready again for each row. The
        // mark() after it ensures that last_sent() finds this row's pick.
        play("set object 600 state=abandoned contract_output=9071");
        mark();
        play("schedule pick item_id=600");
        // A pick that counts nothing is still sent, only without the parameter, so the missing
        // value is turned into an empty text to compare with the row.
        const std::string* events = last_sent("pick").find("generated_quests_events");
        EXPECT_EQ(events ? *events : "", each.expected) << each.goal;
    }
}

// Both picks are on their way before either is answered, so each answer could find the quest ready
// to complete. Only one completion may go out, and the reward of one seal may reach the barn once.
TEST_F(clan_quest_commands, two_commands_in_flight_complete_a_quest_once)
{
    one_goal_quest(R"({"t": "event", "a": "pick_house", "k": "event", "c": 5})");
    play("place marsh_house id=500 state=abandoned contract_output=9071");
    play("place marsh_house id=501 state=abandoned contract_output=9071");
    // One delay is scripted for each of the two picks, so that the second is sent while the first
    // still waits. The wait of two seconds later covers both answers.
    play("server delay pick 1s\nserver delay pick 1s");
    mark();
    play("schedule pick item_id=500\nschedule pick item_id=501");
    play("expect sent pick generated_quests_events=event:pick_house:marsh_house:1:40:0");
    play("expect sent pick generated_quests_events=event:pick_house:marsh_house:1:40:0");
    play("wait 2s");
    play("expect sent generated_quest_complete quest_id=40");
    play("expect not sent generated_quest_complete");
    play("expect barn clan_seal 1");
}

// The sale's item_id 9061 is the seal's type id and, through the placed house, also the id of an
// object on the map. The counting has to go by klass; looking up the object would count a
// marsh_house.
TEST_F(clan_quest_commands, a_sale_counts_by_its_name_even_when_an_object_has_that_id)
{
    one_goal_quest(R"({"t": "event", "a": "sell_barn", "k": "clan_seal", "c": 30})");
    // A warehouse page that sells the seal.
    m_engine.cmd_processor().add_storage_sale_list(
        [](const object_info& item) { return item.type_name == "clan_seal"; });
    play("place marsh_house id=9061");
    play("set barn clan_seal 2");
    mark();
    play("schedule sell_barn item_id=9061 klass=clan_seal quantity=2");
    play("expect sent sell_barn generated_quests_events~event:sell_barn:clan_seal:2:40:0");
}

// The check records where a command was processed. Two goals matching in one pass are legitimate,
// while a second pass over the same command would count its events twice and therefore throws.
TEST_F(clan_quest_commands, the_history_check_allows_two_matches_within_one_pass)
{
    framework().version_provider().set_custom_feature_enabled("stacktrace_feature", true);
    framework().version_provider().set_custom_feature_enabled("stacktrace_feature_command_history", true);
    // The classes "event" and "house" both match a marsh_house, so a single pick yields two
    // entries that differ only in the goal index, 0 and 1.
    one_goal_quest(R"({"t": "event", "a": "pick_house", "k": "event", "c": 50},
        {"t": "event", "a": "pick_house", "k": "house", "c": 50})");
    play("place marsh_house id=500 state=abandoned contract_output=9071");
    mark();
    play("schedule pick item_id=500");
    play(
        "expect sent pick generated_quests_events=event:pick_house:marsh_house:1:40:0,event:pick_house:marsh_house:1:40:1");
    EXPECT_TRUE(logged("Additional processing for command [command_addr = "));
    EXPECT_FALSE(logged("Found a logic error"));

    // The same command object through the step a second time is a fault of the caller.
    play("set object 500 state=abandoned contract_output=9071");
    command_params params;
    params.set("item_id", "500");
    // Built by hand because the check recognises the command by its address, as the log text
    // shows: both calls need the very same object, and scheduling the text twice would not give
    // that.
    vorn_command pick = vorn_command::native("pick", params, game().room_id);
    auto& processor = *framework().find_component<generated_quests_processor>();
    processor.try_add_generated_quests_processing(pick);
    EXPECT_THROW(processor.try_add_generated_quests_processing(pick), std::exception);
    EXPECT_TRUE(logged("Found prev stacktrace for command [command_addr = "));
    EXPECT_TRUE(logged("Found a logic error"));
}

} // namespace
} // namespace city::neighborhood

namespace city::neighborhood {
namespace {

class clan_quest_counting : public clan_quest_commands {
protected:
    /// The goal-counting text of the command, which the quest 40 with that goal gives; empty for none.
    std::string counted(std::string_view goal, std::string_view command)
    {
        one_goal_quest(goal);
        mark();
        play("schedule " + std::string(command));
        const std::vector<std::string> names = sent();
        if (names.empty())
            return "<refused: " + last_refusal() + ">";
        const std::string* events = last_sent(names.back()).find("generated_quests_events");
        return events ? *events : "";
    }
};

TEST_F(clan_quest_counting, leisure_factories_and_military_orders_count_what_they_collect)
{
    play(R"(type reed_park {"type_id": 9081, "kind": "vorn_leisure_base", "superclass_name": "leisure",
        "extra_coins": 100, "contracts": ["marsh_rent"]})");
    play(R"(type reed_mill {"type_id": 9082, "kind": "vorn_factory_base", "superclass_name": "factory",
        "contracts": ["marsh_rent"]})");
    // With a tax of 10 the park's 100 coins become 110, and the goal must count this taxed income.
    play(R"(state {"country": {"tax": 10}})");
    play("place reed_park id=610 state=abandoned contract_output=9071");
    play("place reed_mill id=611 state=abandoned contract_output=9071");

    EXPECT_EQ(counted(R"({"t": "event", "a": "leisure_tax_collect", "k": "event", "c": 5000})", "pick item_id=610"),
        "event:leisure_tax_collect:reed_park:110:40:0")
        << "the income with the city's tax";
    // The first pick emptied the park. Without this reset the multi-pick would find nothing to
    // collect, and its result would say nothing about how such picks count.
    play("set object 610 state=abandoned contract_output=9071");
    EXPECT_EQ(
        counted(R"({"t": "event", "a": "pick_leisure", "k": "event", "c": 5000})", "pick item_id=610 multi_pick=1"), "")
        << "a multi-pick counts elsewhere";
    EXPECT_EQ(counted(R"({"t": "event", "a": "pick_factory_coins", "k": "event", "c": 5000})", "pick item_id=611"),
        "event:pick_factory_coins:reed_mill:12:40:0");
    play("set object 611 state=abandoned contract_output=9071");
    EXPECT_EQ(counted(R"({"t": "event", "a": "pick_contract", "k": "marsh_rent", "c": 5000})", "pick item_id=611"),
        "event:pick_contract:marsh_rent:1:40:0");
    // The action of this goal includes parameters as part of its text, and the command carries the
    // same ones. The action thus fits, and the class "other" is what keeps the goal from counting.
    EXPECT_EQ(
        counted(
            R"({"t": "event", "a": "military_complete_order head_with_barn=1 military_orders=1", "k": "other", "c": 5000})",
            "military_complete_order head_with_barn=1 military_orders=1 order_index=0 buy_real=22"),
        "")
        << "a class of its own never matches the class \"event\"";

    play(R"(type reed_station {"type_id": 9083, "kind": "vorn_building_base",
        "superclass_name": "train_station_global_terrain_base", "transport_type": "train"})");
    play(R"(place reed_station id=612 {"$stations": {"3": {"coins": 40, "passengers": 6}}})");
    // The object_id selects the train within the station, so the amounts come from entry 3 of
    // $stations: 40 coins for the pick and 6 passengers for the send.
    EXPECT_EQ(counted(R"({"t": "event", "a": "pick_global_station_coins", "k": "event", "c": 5000})",
                  "pick_bus item_id=612 object_id=3"),
        "event:pick_global_station_coins:reed_station:40:40:0");
    EXPECT_EQ(counted(R"({"t": "event", "a": "send_global_station_trains_passengers", "k": "event", "c": 5000})",
                  "send_bus item_id=612 object_id=3"),
        "event:send_global_station_trains_passengers:reed_station:6:40:0");
}

TEST_F(clan_quest_counting, a_stations_collect_and_a_rapid_gather_count_what_they_take)
{
    // Takes whole steps, such as taps on the map, where several commands may be sent. It therefore
    // searches for the expected name among them instead of taking the last one, and returns the
    // refusal if that command is missing.
    const auto collected = [this](std::string_view goals, std::string_view steps, std::string_view name) {
        one_goal_quest(goals);
        mark();
        play(std::string(steps));
        const std::vector<std::string> names = sent();
        if (std::ranges::find(names, name) == names.end())
            return "<not sent: " + last_refusal() + ">";
        const std::string* events = last_sent(name).find("generated_quests_events");
        return events ? *events : "";
    };
    // The store has room for 10 of the 40 passengers, and the coins are cut alike.
    play("set resource passengers_capacity 100\nset resource passengers_store 90");
    play("place railway_station_brookfield id=901 current_collected_passenger=40 current_collected_coins=200");
    EXPECT_EQ(collected(R"({"t": "event", "a": "pick_station_trains_passengers", "k": "event", "c": 500},
                  {"t": "event", "a": "pick_station_coins", "k": "event", "c": 500})",
                  "tap-object 901\ntap collect_button", "pick"),
        "event:pick_station_trains_passengers:railway_station_brookfield:10:40:0,"
        "event:pick_station_coins:railway_station_brookfield:50:40:1");
    // The figures that a station's pick carries are what it takes, whatever its sender wrote under those names.
    play("set resource passengers_store 90");
    play("place kenroku_station_1 id=902 current_collected_passenger=40 current_collected_coins=200 x=100 y=100");
    EXPECT_EQ(
        collected(R"({"t": "event", "a": "pick_station_trains_passengers", "k": "event", "c": 500},
                  {"t": "event", "a": "pick_station_coins", "k": "event", "c": 500})",
            "schedule pick item_id=902 resources_to_pick=40 resource_name=passengers passengers=99 coins=500", "pick"),
        "event:pick_station_trains_passengers:kenroku_station_1:10:40:0");

    play("set resource max_population_with_tax_rate 1000");
    play("place pick_house_zone_size_x id=950 main_resource=30 main_resource_limit=100 objects=1,3 x=64 y=30");
    play("place clean_house_zone_size_x id=952 main_resource=40 main_resource_limit=100 objects=1,3 x=80 y=30");
    // Zone objects are collected through multi_pick_object. The amount is the zone's
    // main_resource, 30 here and 40 for the next object, and the kind of zone decides whether it
    // counts as population or as leisure tax.
    EXPECT_EQ(collected(R"({"t": "event", "a": "house_population_collect", "k": "event", "c": 500})",
                  "action 950 action_multi_pick 1,3", "multi_pick_object"),
        "event:house_population_collect:pick_house_zone_size_x:30:40:0");
    EXPECT_EQ(collected(R"({"t": "event", "a": "leisure_tax_collect", "k": "event", "c": 500})",
                  "tap-object 952\ntap active_bottom/collect_button", "multi_pick_object"),
        "event:leisure_tax_collect:clean_house_zone_size_x:40:40:0");
}

/// A global station's trains, each named by the action: the pick takes one train's coins and the send its passengers,
/// and what a train has given once it does not give again.
TEST_F(clan_quest_counting, a_global_stations_pick_and_send_count_the_train_that_the_action_names)
{
    // Puts the object_id of the sent command before the counting text, so a test sees which train
    // was acted on as well as what was counted. A result of "3 " means that the command for train
    // 3 went out without counting.
    const auto acted = [this](std::string_view goal, std::string_view action, std::string_view name) {
        one_goal_quest(goal);
        mark();
        play("action 612 " + std::string(action));
        const std::vector<std::string> names = sent();
        if (std::ranges::find(names, name) == names.end())
            return "<not sent: " + last_refusal() + ">";
        const command_params& params = last_sent(name);
        const std::string* events = params.find("generated_quests_events");
        return fmt::format("{} {}", params.text("object_id"), events ? *events : "");
    };
    play(R"(type reed_station {"type_id": 9083, "kind": "vorn_building_base",
        "superclass_name": "train_station_global_terrain_base", "transport_type": "train"})");
    play(R"(place reed_station id=612 {"$stations": {"3": {"coins": 40, "passengers": 6}, "4": {"coins": 7}}})");
    play("set coins 100");
    const std::string coins_goal = R"({"t": "event", "a": "pick_global_station_coins", "k": "event", "c": 5000})";
    const std::string passengers_goal =
        R"({"t": "event", "a": "send_global_station_trains_passengers", "k": "event", "c": 5000})";
    EXPECT_EQ(
        acted(coins_goal, R"(action_pick "" 3)", "pick_bus"), "3 event:pick_global_station_coins:reed_station:40:40:0");
    // The wallet gains exactly the counted amount, 100 + 40 = 140, so the counting text and the
    // payment agree.
    play("expect coins 140");
    // A second pick of an emptied train is refused, whereas a second send below still goes out but
    // has no passengers to count. Changing one of these must not change the other.
    EXPECT_EQ(acted(coins_goal, R"(action_pick "" 3)", "pick_bus"), "<not sent: train 3 of station 612 has no coins>");
    EXPECT_EQ(acted(passengers_goal, R"(action_send_bus "" 3)", "send_bus"),
        "3 event:send_global_station_trains_passengers:reed_station:6:40:0");
    EXPECT_EQ(acted(passengers_goal, R"(action_send_bus "" 3)", "send_bus"), "3 ");
    EXPECT_EQ(acted(passengers_goal, R"(action_send_bus "" 5)", "send_bus"),
        "<not sent: object_id=5 is not a train of the station that item_id names (station_train)>");
    // Train 4 still pays its own 7 coins after train 3 was emptied: what has been given is tracked
    // for each train, not for the station.
    EXPECT_EQ(
        acted(coins_goal, R"(action_pick "" 4)", "pick_bus"), "4 event:pick_global_station_coins:reed_station:7:40:0");
}

TEST_F(clan_quest_counting, a_regional_station_counts_its_cargo_and_coins_and_a_coast_hotel_its_own_profit)
{
    play(R"(type reed_depot {"type_id": 61520, "kind": "city_transport_regional_station",
        "data_resource_name": "wood", "contracts": ["marsh_rent"]})");
    play(R"(type reed_hotel {"type_id": 61521, "kind": "vorn_coast_hotel", "superclass_name": "factory",
        "coins_pick_profit": 250, "contracts": ["marsh_rent"]})");
    play("place reed_depot id=613");
    play("place reed_hotel id=614");

    // The station's cargo action is formed with its data_resource_name, here wood. Cargo and coins
    // come from the command's parameters, and an amount of zero or a missing one gives no entry at
    // all.
    const std::vector<std::tuple<std::string_view, std::string_view, std::string_view>> cases{
        {"pick_station_trains_wood", "pick item_id=613 wood=7 coins=30",
            "event:pick_station_trains_wood:reed_depot:7:40:0"},
        {"pick_station_coins", "pick item_id=613 wood=7 coins=30", "event:pick_station_coins:reed_depot:30:40:0"},
        {"pick_station_coins", "pick item_id=613 wood=7", ""},
        // Nothing moved is nothing counted.
        {"pick_station_trains_wood", "pick item_id=613 wood=0 coins=0", ""},
        {"pick_station_coins", "pick item_id=613 wood=0 coins=0", ""},
        {"pick_factory_coins", "pick item_id=614", "event:pick_factory_coins:reed_hotel:250:40:0"},
    };
    for (const auto& [action, command, expected] : cases) {
        // Both objects are made ready for each case, as the table mixes them and a pick uses up
        // the output. The hotel holds the same output as the mill in an earlier test, which
        // counted 12, yet it counts its own coins_pick_profit of 250.
        play("set object 613 state=abandoned contract_output=9071");
        play("set object 614 state=abandoned contract_output=9071");
        // The doubled braces are how fmt writes a literal brace; the single pair receives the
        // action.
        EXPECT_EQ(
            counted(fmt::format(R"({{"t": "event", "a": "{}", "k": "event", "c": 5000}})", action), command), expected)
            << command;
    }
}

// Which coins a contract pays depends on its kind: a passenger flight with stops gives 25 from the
// factory, a direct flight 80 + 25 = 105, and a coins flight its own 80. The cost_sell_game of 30
// is not added in either of the latter two.
TEST_F(clan_quest_counting, flights_and_slot_contracts_count_the_coins_that_they_pay)
{
    play(R"(type sky_ferry {"type_id": 9084, "kind": "vorn_airport_transport_contract_info",
        "is_passenger_contract": true, "flight": {"coins": 80, "stops": 2, "passengers": 10}})");
    play(R"(type sky_hop {"type_id": 9085, "kind": "vorn_airport_transport_contract_info", "cost_sell_game": 30,
        "flight": {"coins": 80, "stops": 0}})");
    play(R"(type sky_coin {"type_id": 9086, "kind": "vorn_coins_airport_transport_contract_info", "cost_sell_game": 30,
        "flight": {"coins": 80, "stops": 2}})");
    play(R"(type sky_port {"type_id": 9087, "kind": "vorn_airport_transport_factory_base", "superclass_name": "factory",
        "contracts": ["sky_ferry", "sky_hop", "sky_coin"],
        "transport_contract_profit": {"sky_ferry": 25, "sky_hop": 25, "sky_coin": 25}})");
    // The slot_costs are indexed by the number of friends and not summed. The three friends placed
    // in reed_loom reach the third price, 40, and neither the total of 75 nor the cost_sell_game
    // of 10 counts.
    play(R"(type loom_share {"type_id": 9088, "cost_sell_game": 10,
        "extra_params": {"type": "slots", "slot_costs": [10, 25, 40]}})");
    play(R"(type reed_loom {"type_id": 9089, "kind": "vorn_factory_base", "contracts": ["loom_share"]})");
    play("place sky_port id=620");
    play(R"(place reed_loom id=621 {"$slot_friends": ["1002", "1003", "1004"]})");

    const std::string goal = R"({"t": "event", "a": "pick_contract_coins", "k": "event", "c": 5000})";
    struct row {
        std::string_view command;
        std::string_view counted;
        std::string_view why;
    };
    // The loop variable takes the name of its type, so inside the body row means the current
    // entry. Its member counted is the expected text, while the plain call counted() is the
    // fixture's method.
    for (const row& row : std::initializer_list<row>{
             {"pick item_id=620 klass=sky_ferry", "event:pick_contract_coins:sky_ferry:25:40:0",
                 "a passenger flight with stops pays the factory's own profit"},
             {"pick item_id=620 klass=sky_hop", "event:pick_contract_coins:sky_hop:105:40:0",
                 "a direct flight pays its coins and the factory's profit"},
             {"pick item_id=620 klass=sky_coin", "event:pick_contract_coins:sky_coin:80:40:0",
                 "a coins flight pays its own coins only"},
             {"pick item_id=621 klass=loom_share", "event:pick_contract_coins:loom_share:40:40:0",
                 "three friends in the slots: the last price"},
         }) {
        // The factory is given output 9084, the sky_ferry, for every row, even where the command
        // asks for sky_hop or sky_coin. The klass in the command decides which contract is counted
        // and paid.
        play("set object 620 state=abandoned contract_output=9084");
        play("set object 621 state=abandoned contract_output=9088");
        EXPECT_EQ(counted(goal, row.command), row.counted) << row.why;
    }
}

} // namespace
} // namespace city::neighborhood
