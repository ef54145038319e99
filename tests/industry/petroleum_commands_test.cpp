/*
 * Plays the put and force_pump commands of a petroleum station as script lines, then checks what
 * was sent, what the stores, the gold and the station hold, and which message a refused command
 * gives. The fixture sets the price of forcing and the gold, and the command strings shared by the
 * tests are completed with a pump_data where they are used. Two tests need no game: they call
 * get_pump_sources directly, one for its reading rules and one for its running time.
 */
#include "harness/game_test.h"
#include "harness/growth.h"
#include "industry/petroleum/petroleum_pump_cmds.h"

#include <gmock/gmock.h>

namespace city::industry {
namespace {

class petroleum_commands : public game_test {
protected:
    void SetUp() override
    {
        // Forcing costs one gold for each 1000 of time left. A pumping of 30 at throughput 10 has
        // 3000 left at its start, so forcing it at once costs 3, and a second later 2.
        play(R"(config cost_algorithms {"contract_force": {"step": 1000, "step_cost": 1}}
                set gold 20)");
    }
};

// One row of the table below: set_up is a script played first, empty when the sample field will
// do, and command must then be refused with message.
struct refusal {
    std::string set_up;
    std::string command;
    std::string message;
};

// Ends in a space because each use appends its own pump_data. These strings are built in the order
// they are defined, so start has to stay above running, and both above the table that joins them.
const std::string start = "scriptable put item_id=8401 throughput=10 ";
const std::string running = start + "pump_data=drill_oil_res:0,oil_res:30";
const std::string force = "scriptable force_pump item_id=8401";

// Several rows sit one step past a limit. The stock is 200 oil_res and 40 drill_oil_res, so 201
// and 41 are refused, and when both are short the message names drill_oil_res. The storage ends at
// 600, so 571 + 30 does not fit. For the force, 100 stored and 30 on the way need 130, one more
// than the capacity of 129.
const refusal refusals[] = {
    {"set owner 77", start + "pump_data=oil_res:5", "not allowed on a friend's field"},
    {"", "scriptable put item_id=8401 throughput=0 pump_data=oil_res:5", "Current throughput is zero"},
    {"", "scriptable put item_id=8401 throughput=fast pump_data=oil_res:5",
        "throughput=fast is not a whole number from 0 (N)"},
    {"", "scriptable put item_id=8401 throughput=-2 pump_data=oil_res:5",
        "throughput=-2 is not a whole number from 0 (N)"},
    // The rate is the page's: the station's own, or the pipeline's where that is lower.
    {"", "scriptable put item_id=8401 throughput=1000000 pump_data=oil_res:25", "Wrong throughput 1000000"},
    {"", "scriptable put item_id=8401 throughput=9 pump_data=oil_res:25", "Wrong throughput 9"},
    // A put that names no object of the field is refused by its key, whichever rule would take it.
    {"", "scriptable put item_id=9999 throughput=10 pump_data=oil_res:5",
        "item_id=9999 is not an object of the command's room (room_object)"},
    {"", "scriptable put item_id=8402 throughput=10 pump_data=oil_res:5", "pipe_part_1 has no contract "},
    {"schedule " + running, running, "Wrong object state 3"},
    // A second station of the type is not the one that the page and the bubble act on.
    {"place pumping_station_1 id=8490", "scriptable put item_id=8490 throughput=10 pump_data=oil_res:5",
        "Object not found on field"},
    {"schedule " + running + "\nplace pumping_station_1 id=8490", "scriptable force_pump item_id=8490",
        "Object not found on field"},
    {"", start + "pump_data=oil_res:201", "Not enought resource oil_res"},
    {"", start + "pump_data=drill_oil_res:41,oil_res:201", "Not enought resource drill_oil_res"},
    {"", start + "pump_data=oil_res:-5", "Wrong resource count oil_res"},
    {"", start + "pump_data=oil_res:2.5", "Wrong resource count oil_res"},
    {"", "scriptable put item_id=8401.5 throughput=10 pump_data=oil_res:5",
        "item_id=8401.5 is not a whole number from 0 (ID)"},
    {"", start + "pump_data=drill_oil_res:0,oil_res:0", "Resource count is 0 for"},
    {"set resource coal_res 30", start + "pump_data=coal_res:30", "Wrong pump source coal_res"},
    {"", start + "pump_data=oil_res:5,gas_res:0", "Wrong pump source gas_res"},
    // The page names each source once.
    {"", start + "pump_data=oil_res:5,drill_oil_res:1,oil_res:20", "Pump source named twice oil_res"},
    {"set resource petroleum_res 571", start + "pump_data=oil_res:30", "Not enought resource capacity petroleum_res"},
    {"", force, "Wrong object state 2"},
    {"schedule " + running + "\nset gold 2", force, "Not enought gold. Have: 2. need: 3"},
    {"schedule " + running + "\nconfig cost_algorithms {}", force, "Have no info about cost of force action"},
    {"schedule " + running + "\nset resource petroleum_storage_capacity 129", force,
        "Not enought resource capacity petroleum_res"},
};

// Gives each row a test of its own with a new run of SetUp, so a row may replace the price or the
// gold that the fixture has just set.
class petroleum_refusals : public petroleum_commands, public testing::WithParamInterface<refusal> {};

TEST_P(petroleum_refusals, name_the_reason_and_change_nothing)
{
    // The order matters for the force rows: their set_up starts the pumping and then takes away
    // the gold, the price or the storage room that the force needs.
    play(GetParam().set_up);
    expect_refused(GetParam().command, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(all, petroleum_refusals, testing::ValuesIn(refusals));

TEST(pump_sources, read_in_order_with_later_entries_replacing_earlier_ones)
{
    using testing::ElementsAre;
    using testing::FieldsAre;
    EXPECT_THAT(get_pump_sources("drill_oil_res:40,oil_res:0"),
        ElementsAre(FieldsAre("drill_oil_res", "40"), FieldsAre("oil_res", "0")));
    // The second oil_res replaces the count 1 with 7 but keeps the first place. An entry without a
    // colon is dropped, as is the empty one after the last comma, and of 2:9 only the 2 is kept.
    EXPECT_THAT(get_pump_sources("oil_res:1,broken,drill_oil_res:2:9,oil_res:7,"),
        ElementsAre(FieldsAre("oil_res", "7"), FieldsAre("drill_oil_res", "2")));
    EXPECT_THAT(get_pump_sources(""), ElementsAre());
    // A zero is written out too, and the drilled oil comes first.
    EXPECT_EQ(make_pump_data(40, 0), "drill_oil_res:40,oil_res:0");
}

TEST(pump_sources, a_long_pump_data_reads_in_proportion_to_its_entries)
{
    // Only the reading is timed, not the building of the string. All names but the last differ, so
    // a reader that searched the whole list for each entry would get slower per entry as the list
    // grows.
    const double growth = growth_per_item(20'000, [](int entries) {
        std::string data;
        for (int entry = 0; entry < entries; ++entry)
            data += fmt::format("source_{}:{},", entry, entry);
        // Repeats the first name: the list must not get longer, and its first source must take the
        // new count.
        data += "source_0:last";
        std::vector<pump_source> sources;
        const double seconds = seconds_of([&] { sources = get_pump_sources(data); });
        EXPECT_EQ(sources.size(), static_cast<std::size_t>(entries));
        EXPECT_EQ(sources.front().count, "last");
        EXPECT_EQ(sources.back().name, fmt::format("source_{}", entries - 1));
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

TEST_F(petroleum_commands, put_takes_the_oil_and_pumps_for_whole_seconds)
{
    // The 25 oil leave the stock at once, 200 to 175. At 10 a second they need 2.5 seconds, cut to
    // 2000. After one second the 1000 left stand for 10 units, so 15 count as pumped.
    play("schedule " + start + R"(pump_data=drill_oil_res:0,oil_res:25
        expect sent put item_id=8401 throughput=10 pump_data=drill_oil_res:0,oil_res:25
        expect trace server confirmed put room_id=0
        expect resource oil_res 175
        expect resource drill_oil_res 40
        expect resource petroleum_res 100
        expect object 8401 state=3 time_left=2000 oil_count=25 throughput=10)");

    // Oil reaches the storage as the time runs out, and the station stands by again.
    play("wait 1s\nexpect object 8401 pumped_oil=15\nwait 1.1s");
    // All 25 arrive, 100 to 125, although two seconds at 10 make only 20: cutting the time loses
    // no oil.
    play("expect resource petroleum_res 125\nexpect object 8401 state=2 oil_count=0 throughput=0");
}

TEST_F(petroleum_commands, a_pumping_shorter_than_a_second_ends_at_once)
{
    // Nine units at 10 a second take 0.9 seconds, which is no whole second, so the nine are stored
    // at once and the station never shows as working.
    play("schedule " + start + "pump_data=drill_oil_res:9,oil_res:0");
    play(
        "expect sent put\nexpect resource drill_oil_res 31\nexpect resource petroleum_res 109\nexpect object 8401 state=2");
}

TEST_F(petroleum_commands, the_storage_may_fill_exactly)
{
    // 570 + 30 is exactly 600; one unit more is refused in the table above.
    play("set resource petroleum_res 570\nschedule " + start + "pump_data=oil_res:30\nexpect object 8401 state=3");
}

TEST_F(petroleum_commands, the_tutorial_override_replaces_the_time_only_in_the_tutorial)
{
    // The override of 7000 has no effect here: the time is still the 2000 that 25 units at 10 a
    // second give.
    play("set object 8401 put_override=7000\nschedule " + start +
        "pump_data=oil_res:25\nexpect object 8401 time_left=2000");
}

TEST_F(petroleum_commands, force_lands_the_whole_quantity_and_fires_an_event_per_tag)
{
    // With 10 of 30 pumped, 2000 is left and the force costs 2, so 20 gold become 18. The storage
    // still gets all 30, and each event carries the 30, not the 20 that were outstanding.
    play("schedule " + running + "\nwait 1s\nexpect object 8401 pumped_oil=10");
    play("schedule " + force + R"(
        expect sent force_pump item_id=8401
        expect trace server confirmed force_pump room_id=0
        expect resource petroleum_res 130
        expect gold 18
        expect object 8401 state=2 time_left=0 oil_count=0 throughput=0
        expect quest_event pumping_station_buildsite:picked_petroleum_res 30
        expect then quest_event pumping_station_stage1:picked_petroleum_res 30)");
}

TEST_F(petroleum_commands, force_may_spend_the_last_tarvbuck)
{
    // The full 3000 is left, so the price of 3 equals the gold; with 2 the table expects a
    // refusal.
    play("schedule " + running + "\nset gold 3\nschedule " + force + "\nexpect gold 0");
}

} // namespace
} // namespace city::industry
