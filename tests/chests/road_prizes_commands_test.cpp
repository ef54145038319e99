/*
 * Sends the two commands of the road prizes, the start and the dice roll, and checks what they
 * refuse, give and store. The refusals begin from a state in which a free roll would succeed and
 * spoil one condition at a time, so that the message shows which check stopped the command. The
 * accepted rolls are followed through the position, the money and the saved record. A roll refused
 * by the server must leave the manager as it was before.
 */
#include "road_prizes_test.h"

namespace city::chests {
namespace {

using road_prizes_commands_test = road_prizes_test;

TEST_F(road_prizes_commands_test, each_refusal_names_its_check_and_changes_nothing)
{
    // The setup is empty, one of the keywords handled in the loop below, or a script line for
    // play. Where two conditions fail together, the expected message also fixes the order of the
    // checks: with 4 gold and a free roll at hand, a paid roll is refused for the money and not
    // for the free roll.
    const struct {
        const char* setup;
        const char* command;
        const char* refusal;
    } cases[] = {
        {"", "road_prizes_start version=2", "[road_prizes_start_cmd] road_prizes are already started"},
        {"", "road_prizes_start version=x", "version=x is not a whole number from 0 (N)"},
        {"", "road_prizes_roll_dice free=true", "[road_prizes_roll_dice_cmd] invalid param field_number"},
        {"", "road_prizes_roll_dice field_number=0 free=TRUE", "free=TRUE is not true or false (true|false)"},
        {"", "road_prizes_roll_dice field_number=0 free=1", "free=1 is not true or false (true|false)"},
        {"", "road_prizes_roll_dice field_number=0", "[road_prizes_roll_dice_cmd] invalid param free"},
        {"", "road_prizes_roll_dice field_number=1 free=true", "[road_prizes_roll_dice_cmd] wrong field_number"},
        {"", "road_prizes_roll_dice field_number=0 free=false",
            "[road_prizes_roll_dice_cmd] not need buy roll, available free drop"},
        {"set gold 4", "road_prizes_roll_dice field_number=0 free=false",
            "[road_prizes_roll_dice_cmd] not enough tarvbucks to pay for roll"},
        {"dice 0 1", "road_prizes_roll_dice field_number=0 free=true",
            "[road_prizes_roll_dice_cmd] wrong dice roll result"},
        {"dice 6 7", "road_prizes_roll_dice field_number=0 free=true",
            "[road_prizes_roll_dice_cmd] wrong dice roll result"},
        {"later", "road_prizes_roll_dice field_number=0 free=true",
            "[road_prizes_roll_dice_cmd] it's early to roll free dice"},
        {"ended", "road_prizes_roll_dice field_number=0 free=true",
            "[road_prizes_roll_dice_cmd] road_prizes action is expired"},
        {"not started", "road_prizes_roll_dice field_number=0 free=true",
            "[road_prizes_roll_dice_cmd] road_prizes action is not started"},
        {"free of charge", "road_prizes_roll_dice field_number=0 free=false",
            "[road_prizes_roll_dice_cmd] get_dice_cost is 0"},
        {"missing board", "road_prizes_roll_dice field_number=1 free=true",
            "[road_prizes_roll_dice_cmd] there is no reward for field: 1 pos: 1"},
        {"empty board", "road_prizes_roll_dice field_number=0 free=true",
            "[road_prizes_roll_dice_cmd] there is no reward for field: 0 pos: 16"},
        // The empty cell keeps its place in the ring: a total of 2 from the first cell lands on it.
        {"empty cell", "road_prizes_roll_dice field_number=0 free=true",
            "[road_prizes_roll_dice_cmd] there is no reward for field: 0 pos: 3"},
    };
    for (const auto& [setup, command, refusal] : cases) {
        SCOPED_TRACE(command);
        const std::string_view step = setup;
        // Puts back the money, the dice and the running action before every case. The
        // configuration is not put back, so the cases that replace it stand at the end of the
        // table, and a new case that needs the usual board belongs before them.
        play("set gold 50");
        dice(1, 2);
        running(15, 0);
        // The two dice are read as single digits at fixed places, so "dice 6 7" gives 6 and 7.
        // Further down, the comma between play and running keeps both calls in one branch without
        // braces; a semicolon there would cut the chain of else branches.
        if (step.starts_with("dice "))
            dice(step[5] - '0', step[7] - '0');
        else if (step == "later")
            running(15, 30);
        else if (step == "ended")
            record(R"({"v":2,"sv":2,"fn":0,"pos":15,"cd":-5,"ftl":0})");
        else if (step == "not started")
            record(R"({"v":1,"sv":2,"fn":0,"pos":15,"cd":-5,"ftl":100})");
        else if (step == "free of charge")
            play(
                R"(config road_prizes {"version": 2, "accessible_rooms": [0], "fields": [[{"coins": 1}]], "roll_dice": {"a": 1, "b": 2}})"),
                running(0, 60);
        else if (step == "missing board")
            record(R"({"v":2,"sv":2,"fn":1,"pos":4,"cd":-5,"ftl":100})");
        else if (step == "empty board")
            play(
                R"(config road_prizes {"version": 2, "accessible_rooms": [0], "fields": [[]], "roll_dice": {"a": 1, "b": 2}})");
        else if (step == "empty cell")
            play(
                R"(config road_prizes {"version": 2, "accessible_rooms": [0], "fields": [[{"coins": 1}, {"coins": 2}, {}]],
                "roll_dice": {"a": 1, "b": 1}})"),
                running(0, 0);
        else if (!step.empty())
            play(setup);
        expect_refused(command, refusal);
    }
    // The board's button stands only in the action's rooms and while the game's version has it.
    running(15, 0);
    play("set room 120");
    expect_refused(
        "road_prizes_roll_dice field_number=0 free=true", "[road_prizes_roll_dice_cmd] road_prizes are not shown here");
    // Goes back to a permitted room first, so that the next refusal can come only from the version
    // flag.
    play("set room 0");
    manager().on_load(road_prizes{.is_avaialable_by_version = false});
    expect_refused(
        "road_prizes_roll_dice field_number=0 free=true", "[road_prizes_roll_dice_cmd] road_prizes are not shown here");
    // Restores the default settings; with the flag still off, the manager would carry it into the
    // steps below.
    manager().on_load(road_prizes{});

    dice(1, 2);
    // The start window opens in 100 seconds. The next record opens it five seconds ago, which
    // leaves the wrong version, and then the low level, as the reason for the refusals that
    // follow.
    record(R"({"v":1,"sv":2,"stl":100,"etl":200})");
    expect_refused("road_prizes_start version=2", "[road_prizes_start_cmd] time for start road_prizes not come");
    record(R"({"v":1,"sv":2,"stl":-5,"etl":200})");
    expect_refused("road_prizes_start version=3", "[road_prizes_start_cmd] wrong version");
    play("set level 3");
    expect_refused("road_prizes_start version=2", "[road_prizes_start_cmd] road_prizes are not available");
}

TEST_F(road_prizes_commands_test, a_free_roll_gives_the_landing_prize_and_restarts_the_cooldown)
{
    dice(1, 2);
    // The token stands on index 15 of a ring of 18 cells with the free roll ready. A total of 3
    // takes it past the end to index 0, which get_current_pos reports as 1 because it counts from
    // one. Index 0 is already among the passed cells, so that list must come out unchanged.
    running(15, 0, "[0,3]");
    play("set coins 1000\nset gold 7");
    play("schedule road_prizes_roll_dice field_number=0 free=true\nexpect sent road_prizes_roll_dice free=true");
    play("expect coins 1500\nexpect gold 7");
    EXPECT_EQ(manager().get_current_pos(), 1);
    // The free roll sets the next one 14400 seconds, or four hours, ahead.
    EXPECT_DOUBLE_EQ(saved()["cd"].number(), 14400);
    EXPECT_EQ(saved()["pp"], *json_value::parse("[0,3]"));
    // The dice kept are those that moved the token, not the ones stored before the roll.
    EXPECT_EQ(saved()["ls"], *json_value::parse("[1,2]"));
    EXPECT_FALSE(manager().check_can_roll_free_dice());

    // A paid roll leaves the free roll's moment as it was, and a price equal to the money is enough.
    dice(6, 6);
    play("set gold 5\nschedule road_prizes_roll_dice field_number=0 free=false\nexpect gold 0\nexpect coins 1500");
    EXPECT_EQ(manager().get_current_pos(), 13);
    EXPECT_DOUBLE_EQ(saved()["cd"].number(), 14400);
    EXPECT_EQ(saved()["ls"], *json_value::parse("[6,6]"));
}

TEST_F(road_prizes_commands_test, a_roll_that_the_server_refuses_is_taken_back)
{
    // The move and the free roll's cooldown are as before: the free roll is still there to take.
    dice(1, 2);
    running(15, 0, "[0,3]");
    // Kept from before the roll, since the command may move the token at once and the refusal
    // arrives later.
    const std::int64_t start = manager().get_current_pos();
    play("server refuse road_prizes_roll_dice\nschedule road_prizes_roll_dice field_number=0 free=true");
    // Lets the server's answer come in. Checked earlier, the position could still be that of the
    // roll in progress.
    settle();
    EXPECT_EQ(manager().get_current_pos(), start);
    EXPECT_TRUE(manager().check_can_roll_free_dice());
    // The same dice are rolled again, now accepted, and the token reaches the cell that the first
    // attempt had to give up.
    play("schedule road_prizes_roll_dice field_number=0 free=true\nexpect not refused");
    EXPECT_EQ(manager().get_current_pos(), 1);
}

} // namespace
} // namespace city::chests
