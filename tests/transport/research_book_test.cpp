/*
 * Checks transport research by playing text commands and then looking at refusal messages, the
 * saved state text and the unlockers. A table of refusals runs through one parameterised test, in
 * which a set-up brings the game into the state that the command must be refused in. The other
 * tests run a research against the game clock with wait: through a reload, through a late refusal
 * by the server and while another owner's field is shown. They share the start command of
 * car_mover, whose run takes 90 seconds, and the expected times are worked out from that. The last
 * test feeds in damaged state and checks what survives the reading.
 */
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "harness/game_test.h"

namespace city {
namespace {

// One refused command: set_up is played first and may be empty, command is then issued, and
// message is the reason expected for it.
struct refusal {
    std::string set_up;
    std::string command;
    std::string message;
};

// Kept without the word schedule, so that the same text can be refused as a direct command or be
// started after "schedule ". It must be defined above the table, because objects of one source
// file are initialised in order of definition and the table's rows copy it.
const std::string start_mover = "transport_research_start contract_name=car_mover";

// A row that needs a special state builds it in set_up. For example, car_wheels is refused for a
// running bus research only because car_mover was scheduled first, and the speed-up of car_mover
// gets as far as the price only when that research runs and the gold is 0.
const refusal refusals[] = {
    {"", "transport_research_start contract_name=nothing", "there is no research nothing"},
    {R"(state {"country": {"transport_research": {"$text": {"levels": {"car_mover": 3}}}}})", start_mover,
        "the research car_mover is complete"},
    {"schedule " + start_mover, "transport_research_start contract_name=car_wheels", "another research of bus runs"},
    {"", "transport_research_start contract_name=auto_electrics", "the research auto_electrics needs bus_licence"},
    {"", "transport_research_start contract_name=car_engine", "the research car_engine needs technical_university"},
    {"", "transport_research_start contract_name=train_electric_motor",
        "the research train_electric_motor needs train_chassis_unlock1"},
    {"", "transport_research_force contract_name=car_mover", "the research car_mover does not run"},
    {"set gold 0\nschedule " + start_mover, "transport_research_force contract_name=car_mover",
        "not enough tarvbucks to finish car_mover"},
    {"", "transport_produce_craft klass=train_transport1", "there is no drawing train_transport1"},
    {"set unlocker drawing_train_transport1 true", "transport_produce_craft klass=drawing_train_transport1",
        "the drawing drawing_train_transport1 is made already"},
    {"", "transport_produce_craft klass=drawing_train_transport1",
        "the drawing drawing_train_transport1 needs train_chassis_unlock1"},
    {"", "transport_research_tick", "no research has ended"},
    {"", "produce_bus klass=bus_contract_city item_id=1 level=0 specialists=1", "object 1 is no depot"},
};

class transport_refusals : public game_test, public testing::WithParamInterface<refusal> {};

TEST_P(transport_refusals, name_the_reason_and_change_nothing)
{
    play(GetParam().set_up);
    // The scheduled start from set_up has to take effect before the command is tried, or the rows
    // that rely on a running research would meet an idle one.
    settle();
    expect_refused(GetParam().command, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(all, transport_refusals, testing::ValuesIn(refusals));

class research_book_test : public game_test {};

TEST_F(research_book_test, a_research_finishes_when_its_time_runs_out_and_keeps_its_time_through_a_reload)
{
    play("schedule " + start_mover);
    wait(30'000);
    // 30 of the 90 seconds have passed, so the state must still show 60 after the reload.
    play(R"(reload
            expect state country/transport_research text~"time_left\":60")");
    wait(60'000);
    settle();
    // Level 1 is stored and the running list holds no entry, so the research has moved from one
    // part of the state to the other.
    play(R"(expect state country/transport_research text~"car_mover\":1"
            expect not state country/transport_research text~"running\":[{")");
    EXPECT_TRUE(game().get_unlocker("car_mover_unlock1"));
    // The next level starts from where the first left off.
    play("schedule " + start_mover);
    EXPECT_EQ(last_refusal(), "");
}

TEST_F(research_book_test, a_speed_up_refused_late_gives_back_the_research_with_the_time_that_has_passed_since)
{
    // The gold pays for the speed-up; with none it would be refused at once, as the table shows,
    // and the server's late answer would not be reached.
    play("set gold 100\nschedule " + start_mover);
    wait(10'000);
    // The speed-up goes out at second 10 and the server's refusal is due 60 seconds later, at
    // second 70.
    play("server refuse transport_research_force after 60s\nschedule transport_research_force contract_name=car_mover");
    ASSERT_EQ(last_refusal(), "");
    wait(30'000);
    // This falls at second 40, between the speed-up and its refusal.
    play("schedule transport_research_tick");
    wait(30'500);
    settle();
    // Makes sure that the refusal has come by now, since the time checked next is that of a
    // research given back.
    ASSERT_EQ(traced("server refused transport_research_force").size(), 1U);
    // 10 + 30 + 30.5 seconds have passed since the start, and 90 - 70.5 leaves 19.5. The wait for
    // the answer counts as research time.
    play(R"(expect state country/transport_research text~"time_left\":19.5")");
    EXPECT_FALSE(game().get_unlocker("car_mover_unlock1"));
    // Second 90.5 is just past the end of the 90, so the research now finishes in the ordinary
    // way.
    wait(20'000);
    settle();
    EXPECT_TRUE(game().get_unlocker("car_mover_unlock1"));
}

TEST_F(research_book_test, a_research_ends_while_the_player_is_on_a_friends_field)
{
    // The owner changes only after the start, so the whole run of 90 seconds passes on the other
    // field.
    play("schedule " + start_mover + "\nset owner 5");
    wait(90'000);
    settle();
    EXPECT_TRUE(game().get_unlocker("car_mover_unlock1"));
}

TEST_F(research_book_test, damaged_research_state_is_logged_and_read_as_far_as_it_goes)
{
    play(R"(state {"country": {"transport_research": {"$text": "{broken"}}})");
    EXPECT_TRUE(logged("[transport_research] the node is no JSON"));
    // Each entry is judged alone: the level "x" is no number and is dropped while car_body keeps
    // its 2, and the unknown contract goes while car_tires stays. The entry of car_tires has no
    // time_left, which counts as no time remaining.
    play(R"(state {"country": {"transport_research": {"$text": {"levels": {"car_mover": "x", "car_body": 2},
            "running": [{"contract_name": "unknown", "time_left": 5}, {"contract_name": "car_tires", "level": 1}]}}}}
            expect state country/transport_research text~"car_body\":2"
            expect not state country/transport_research text~car_mover
            expect not state country/transport_research text~unknown)");
    // A research whose time is gone by the time it is read finishes at once.
    settle();
    play(R"(expect state country/transport_research text~"car_tires\":1")");
}

} // namespace
} // namespace city
