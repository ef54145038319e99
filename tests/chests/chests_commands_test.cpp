/*
 * Drives the chest commands through scripted play steps and checks the text of each refusal, the
 * gold and coins that result and the slots that remain. A test loads a record through the fixture,
 * then either schedules a command or calls the manager, and both work on the chests read from that
 * record. Commands take an index counted from 0, while the manager's methods and most refusal
 * texts count chests from 1. Gold, level, room and configuration carry over from step to step
 * within a test, so reordering steps can change which check refuses first.
 */
#include "chests/trunk_commands.h"
#include "chests_test.h"

namespace city::chests {
namespace {

using chests_commands_test = chests_test;

// An event whose drop cannot go through must leave nothing behind: no command, no running
// animation and no chance that a later drop command could use up.
TEST_F(chests_commands_test, a_chest_that_the_chance_gave_drops_only_for_that_play_action)
{
    // One chest against a maximum of four leaves free slots, so full slots cannot be what holds
    // the drop back.
    running(R"([{"n":"chest_bronze"}])");
    // The roll of minus a million gold is the one difference from the configuration loaded further
    // down, so that roll is what keeps the drop from being sent.
    play(R"(config trunks {"level": 4, "version": 3, "max_drop_chests": 4, "time_buffer": 3600000,
        "actions": {"pick": {"percent_drop": 20, "rolls": {"chest_bronze": 1, "gold": -1000000}}}})");
    // The fixture sets this mechanic to -1, which blocks drops; 1 makes the chance come up
    // whatever percent_drop says.
    play("open set_mechanics_probability mechanic=new_chest value=1");
    manager().on_trunk_event_callback("pick=3", "");
    play("wait 10ms\nexpect not sent chest_with_surprise_drop");
    settle();
    EXPECT_FALSE(manager().is_drop_animation_in_progress());

    // With the impossible roll gone the same action could be paid for, so the refusal that follows
    // shows the earlier chance was not kept.
    play(R"(config trunks {"level": 4, "version": 3, "max_drop_chests": 4, "time_buffer": 3600000,
        "actions": {"pick": {"percent_drop": 20, "rolls": {"chest_bronze": 1}}}})");
    expect_refused(
        "chest_with_surprise_drop action=pick", "[chest_with_surprise_drop] no chest has dropped for action = pick");
}

// The cases run in order on one set of slots without reloading the record, so a refused command
// that did alter a chest could upset the cases after it.
TEST_F(chests_commands_test, each_refusal_names_the_command_and_changes_nothing)
{
    // The three chests cover the three states: no pe is closed, pe 0 is opened, and pe 60 is still
    // opening with a minute to go.
    running(R"([{"n":"chest_bronze"},{"n":"chest_bronze","pe":0},{"n":"chest_silver","pe":60}])");
    // Most refusals give the position counted from 1, so index=1 is reported as index=2. Refusals
    // about the index argument itself repeat it as it was sent. The two huge indexes check that a
    // value too wide for a 32-bit integer is not cut down to a valid place: 4294967296 would
    // become 0.
    const std::pair<const char*, const char*> cases[] = {
        {"chest_with_surprise_start version=3", "[chest_with_surprise_start] trunks is already started"},
        {"chest_with_surprise_open chest_name=chest_bronze",
            "index is left out: it names a chest of the slots (chest_slot)"},
        {"chest_with_surprise_open index=x chest_name=chest_bronze", "index=x is not a whole number from 0 (N)"},
        // Three chests: a place past them is refused by the key, the last one goes to the rules.
        {"chest_with_surprise_open index=3 chest_name=chest_bronze",
            "index=3 is not a chest of the slots (chest_slot)"},
        {"chest_with_surprise_open index=1 chest_name=chest_bronze",
            "[chest_with_surprise_open] chest state is not closed, chest with index=2, and chest_name=chest_bronze"},
        {"chest_with_surprise_open index=0 chest_name=chest_nothing",
            "[chest_with_surprise_open] Invalid chest_object, type_name: chest_nothing"},
        {"chest_with_surprise_force_open index=0 chest_name=chest_bronze",
            "[chest_with_surprise_force_open] can't open trunk. trunk is not in progress"},
        {"chest_with_surprise_give_reward index=0 chest_name=chest_bronze",
            "[chest_with_surprise_give_reward] chest state is not opened, chest with index=1, and chest_name=chest_bronze"},
        // The name must be the chest's own: a bronze chest neither opens nor pays as a gold one.
        {"chest_with_surprise_give_reward index=1 chest_name=chest_gold",
            "[chest_with_surprise_give_reward] chest with index=2, and chest_name=chest_gold is chest_bronze"},
        {"chest_with_surprise_open index=0 chest_name=chest_gold",
            "[chest_with_surprise_open] chest with index=1, and chest_name=chest_gold is chest_bronze"},
        {"chest_with_surprise_force_open index=2 chest_name=chest_bronze",
            "[chest_with_surprise_force_open] chest with index=3, and chest_name=chest_bronze is chest_silver"},
        {"chest_with_surprise_give_reward index=9223372036854775807 chest_name=chest_bronze",
            "index=9223372036854775807 is not a chest of the slots (chest_slot)"},
        {"chest_with_surprise_force_open index=4294967296 chest_name=chest_bronze",
            "index=4294967296 is not a chest of the slots (chest_slot)"},
        {"chest_with_surprise_give_opened_chests",
            "[chest_with_surprise_give_opened_chests] trunk action is not finished"},
        {"chest_with_surprise_drop action=pick", "[chest_with_surprise_drop] can't drop the trunk"},
    };
    // A maximum of three equals the chests held, so the drop case at the end of the table meets
    // full slots.
    play("config trunks {\"level\": 4, \"version\": 3, \"max_drop_chests\": 3}");
    for (const auto& [command, refusal] : cases)
        expect_refused(command, refusal);

    // The silver chest has at most 60 seconds left, which is one started block of 10 minutes, so
    // forcing it costs 2 and a balance of 0 falls short.
    play("set gold 0");
    expect_refused("chest_with_surprise_force_open index=2 chest_name=chest_silver",
        "[chest_with_surprise_force_open] Not enought gold. Have: 0. need: 2");
    // Listing the bronze chest in shop_items takes the purchase past the shop check. Gold is still
    // 0 from the step above when the rolls are applied.
    play("config trunks {\"level\": 4, \"version\": 4, \"shop_items\": [\"chest_bronze\"]}");
    running("[]");
    expect_refused(
        "chest_with_surprise_buy chest_name=chest_bronze", "[chest_with_surprise_buy] apply_drop_rolls failed");
    // A record with v 2 has not been started yet, and its sv matches the configured version 4, so
    // the level is what fails first here.
    record(R"({"v":2,"sv":4})");
    // One below the level of 4 that the configuration asks for.
    play("set level 3");
    expect_refused("chest_with_surprise_start version=4", "[chest_with_surprise_start] trunks is not avaialable");
    // The level has to pass now, or the refusal below would be about the level again and not about
    // the version.
    play("set level 20");
    expect_refused("chest_with_surprise_start version=3", "[chest_with_surprise_start] wrong version");
    // An edition starts within its start time only: not before it, nor once it has passed.
    for (const std::string_view times : {R"("stl":600,"etl":3600)", R"("stl":-7200,"etl":-3600)"}) {
        // Times are seconds from now: the first pair opens in ten minutes, the second opened two
        // hours ago and closed one hour ago. Doubled braces are literal ones in the format string.
        record(fmt::format(R"({{"v":2,"sv":4,{}}})", times));
        expect_refused(
            "chest_with_surprise_start version=4", "[chest_with_surprise_start] time for start trunks not come");
    }
}

// Each block breaks one rule and keeps the others satisfied, so the refusal text tells which check
// answered.
TEST_F(chests_commands_test, what_the_chests_window_does_not_offer_is_refused)
{
    // One chest opens at a time.
    running(R"([{"n":"chest_silver","pe":60},{"n":"chest_bronze"}])");
    // The bronze chest is closed and could be opened by itself; the silver one with a minute left
    // is what stands in the way.
    expect_refused("chest_with_surprise_open index=1 chest_name=chest_bronze",
        "[chest_with_surprise_open] can't open trunk. another trunk is in progress");
    // Away from the city the action is not running.
    play("set room 120");
    // The silver chest is in progress and its name matches, so the room is what makes this forcing
    // fail.
    expect_refused("chest_with_surprise_force_open index=0 chest_name=chest_silver",
        "[chest_with_surprise_force_open] can't open trunk. action is not active");
    // Back in the city, since the later checks would otherwise be refused for the room.
    play("set room 0");

    // A chest drops where the manager's chance came up for a play action, once for each time it did.
    expect_refused(
        "chest_with_surprise_drop action=pick", "[chest_with_surprise_drop] no chest has dropped for action = pick");
    // Replaces the fixture's -1, under which the event below would not give a chest.
    play("open set_mechanics_probability mechanic=new_chest value=1");
    // One event gives one chance, and the manager sends the drop command that uses it up.
    manager().on_trunk_event_callback("pick=3", "");
    play("wait 10ms\nexpect sent chest_with_surprise_drop action=pick");
    // The two loaded chests and the dropped one. The same command is refused right after, because
    // its chance is spent.
    EXPECT_EQ(manager().get_slots_count(), 3);
    expect_refused(
        "chest_with_surprise_drop action=pick", "[chest_with_surprise_drop] no chest has dropped for action = pick");

    // Past the action's time no chest is bought; past its buffer none is forced.
    record(R"({"v":3,"sv":3,"ftl":-1,"chests":[]})");
    // With ftl at -1 the action's time ended a second ago. The hour's buffer is still running, yet
    // buying already stops.
    expect_refused("chest_with_surprise_buy chest_name=chest_bronze", "[chest_with_surprise_buy] action is expired");
    // The shop sells only its own chests: the bronze one has a price and rolls, but no panel offers it.
    running("[]");
    expect_refused(
        "chest_with_surprise_buy chest_name=chest_bronze", "[chest_with_surprise_buy] chest_bronze is not in the shop");
    // The counterpart of the refusal above: the shop does offer the silver chest. The mark keeps
    // the earlier refusals out of the check.
    play("mark\nschedule chest_with_surprise_buy chest_name=chest_silver\nexpect not refused");
    // 4000 seconds past the end is 400 more than the buffer of 3600, so even a chest that is still
    // opening can no longer be forced.
    record(R"({"v":3,"sv":3,"ftl":-4000,"chests":[{"n":"chest_silver","pe":60}]})");
    expect_refused("chest_with_surprise_force_open index=0 chest_name=chest_silver",
        "[chest_with_surprise_force_open] can't open trunk. action is not active");
}

// Slots are addressed by position and not by a fixed id, so an index held from before a reward was
// taken may point at another chest afterwards.
TEST_F(chests_commands_test, taking_a_middle_chest_moves_the_later_ones_up)
{
    // The opened chest sits between two closed ones, so its removal has to close a gap.
    running(R"([{"n":"chest_bronze"},{"n":"chest_gold","pe":0},{"n":"chest_silver"}])");
    play("schedule chest_with_surprise_give_reward index=1 chest_name=chest_gold\nexpect gold 110\nexpect coins 12000");
    // An assertion that stops the test, because the next line dereferences the chest at position
    // 2.
    ASSERT_EQ(manager().get_slots_count(), 2);
    // The silver chest was at position 3 before the gold one left.
    EXPECT_EQ(manager().get_chest_by_id(2)->n, "chest_silver");
}

// Opening sets an end time ahead of now, and forcing replaces it with 0, which reads as opened.
TEST_F(chests_commands_test, opening_and_forcing_set_the_end_time_and_take_the_cost)
{
    running(R"([{"n":"chest_bronze"}])");
    play("schedule chest_with_surprise_open index=0 chest_name=chest_bronze");
    // The whole hour of a bronze chest is still left.
    EXPECT_DOUBLE_EQ(manager().get_progress_time_remaining_sec(), 3600);
    // An hour holds six blocks of 10 minutes at 2 gold each, so 12 gold is exactly enough and
    // nothing remains.
    play("set gold 12\nschedule chest_with_surprise_force_open index=0 chest_name=chest_bronze\nexpect gold 0");
    // The end time is present and 0. An absent one would mean that the chest is closed again.
    EXPECT_EQ(manager().get_chest_by_id(1)->process_end, 0);

    // One second past the action's time a closed chest can no longer start opening, although the
    // buffer has not run out.
    record(R"({"v":3,"sv":3,"ftl":-1,"chests":[{"n":"chest_bronze"}]})");
    expect_refused("chest_with_surprise_open index=0 chest_name=chest_bronze",
        "[chest_with_surprise_open] can't open trunk. action is expired");
}

// A command changes the chests locally before the server answers, so a refusal has to undo that
// command's change and leave the others in place.
TEST_F(chests_commands_test, what_the_server_refuses_is_taken_back)
{
    running(R"([{"n":"chest_bronze"},{"n":"chest_gold","pe":0}])");
    // The refusal is set up before the command is scheduled, so that it meets this command's
    // request.
    play("server refuse chest_with_surprise_open\nschedule chest_with_surprise_open index=0 chest_name=chest_bronze");
    // The undoing happens when the answer arrives, so the chest is looked at after that.
    settle();
    EXPECT_FALSE(manager().get_chest_by_id(1)->process_end) << "the chest is closed again";
    // The same command passes this time: the chest went back to a state from which it can be
    // opened, with its full hour.
    play("schedule chest_with_surprise_open index=0 chest_name=chest_bronze\nexpect not refused");
    EXPECT_DOUBLE_EQ(manager().get_progress_time_remaining_sec(), 3600);

    // A command that follows keeps its own change.
    play("server refuse chest_with_surprise_force_open\nset gold 12\n"
         "schedule chest_with_surprise_force_open index=0 chest_name=chest_bronze\n"
         "schedule chest_with_surprise_give_reward index=1 chest_name=chest_gold");
    // Both commands have been run and answered by now, the refused forcing and the reward taken
    // after it.
    settle();
    // The refused forcing must not bring back the gold chest. Restoring a copy of the slots from
    // before the forcing would make this 2.
    EXPECT_EQ(manager().get_slots_count(), 1);
}

// A start changes the action and its slots together, so taking it back touches both but should
// redraw the chests a single time.
TEST_F(chests_commands_test, a_refused_start_redraws_the_chests_once_for_the_action_and_its_slots)
{
    int redrawn = 0;
    // Stands in for the view and counts how often the manager asks for the chests to be drawn.
    manager().what_shows_chests = [&redrawn] { ++redrawn; };
    // Delaying the refusal by 3 seconds leaves time to look at the slots while the local start
    // still holds.
    play("set level 20\nserver refuse chest_with_surprise_start after 3s");
    record(R"({"v":2,"sv":3,"stl":-5,"etl":100})");
    play("wait 2s\nexpect sent chest_with_surprise_start");
    ASSERT_EQ(manager().get_slots_count(), 1) << "the start has filled the slots as it ran";
    // Drops the redraws that the start itself caused, so the count covers the taking back alone.
    redrawn = 0;
    play("wait 3s");
    settle();
    EXPECT_EQ(redrawn, 1);
}

// Giving out is all or nothing: a failure on the second chest must also hold back what the first
// one would have paid.
TEST_F(chests_commands_test, a_give_out_that_fails_on_a_later_chest_gives_nothing)
{
    // This type has no drops, so there are no rolls to pay out for it.
    play(R"(type chest_empty {"type_id": 3393, "item_type": "chest_with_surprise", "chest_type": "bronze"})");
    // Past the buffer: the parse itself tries to give them out.
    record(R"({"v":3,"sv":3,"ftl":-4000,"chests":[{"n":"chest_gold","pe":0},{"n":"chest_empty","pe":0}]})");
    // The gold chest comes first and brings gold to 110 when it is taken alone, so 100 shows that
    // its share was not paid.
    play("expect refused chest_with_surprise_give_opened_chests\nexpect gold 100");
    expect_refused("chest_with_surprise_give_opened_chests", "[chest_with_surprise_give_opened_chests] rolls is null");
    EXPECT_EQ(manager().get_slots_count(), 2);

    // A chest without pe is closed, so the list of opened chests is empty even though a slot is
    // taken.
    record(R"({"v":3,"sv":3,"ftl":-4000,"chests":[{"n":"chest_bronze"}]})");
    expect_refused("chest_with_surprise_give_opened_chests",
        "[chest_with_surprise_give_opened_chests] trunk action opened chests list is empty");
    // A closed chest lies between two opened ones, so the payout has to skip it and go on to the
    // last.
    record(
        R"({"v":3,"sv":3,"ftl":-4000,"chests":[{"n":"chest_gold","pe":0},{"n":"chest_bronze"},{"n":"chest_silver","pe":0}]})");
    play("expect sent chest_with_surprise_give_opened_chests\nexpect coins 12900");
    // The slots are emptied completely: the closed bronze chest goes too, along with the two that
    // were opened.
    EXPECT_EQ(manager().get_slots_count(), 0);
}

// Each call leaves out one argument, an empty name or an absent index, and must report through its
// error callback without sending a command.
TEST_F(chests_commands_test, senders_refuse_missing_arguments_before_building)
{
    int errors = 0;
    const auto count = [&errors] { ++errors; };
    trunk_commands::send_drop_command("", {}, count);
    trunk_commands::send_open_command(std::nullopt, "chest_bronze", {}, count);
    // The index is valid here, so the empty name alone has to stop the command.
    trunk_commands::send_open_command(1, "", {}, count);
    trunk_commands::send_buy_command("", {}, count);
    trunk_commands::send_create_command(std::nullopt, {}, count);
    trunk_commands::send_give_reward_command(std::nullopt, "chest_bronze", {}, count);
    play("wait 10ms\nexpect not sent");
    // Six calls and six errors.
    EXPECT_EQ(errors, 6);
    EXPECT_TRUE(logged("send_open_command invalid index param"));
}

} // namespace
} // namespace city::chests
