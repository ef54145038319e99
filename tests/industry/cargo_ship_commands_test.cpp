/*
 * Takes a cargo ship, object 8420, through its round by commands and checks states, stock,
 * payments and refusals. Activation moves it from state 2 to 3, where containers are loaded from
 * the stock, with gold for what is lacking. A fully loaded ship is started into state 4; an empty
 * one may be skipped into state 5 for a new order. The time of state 3 running out, or a forced
 * end of state 5, brings it back to 2. Each test begins from the fixture's known gold, coins and
 * gas well, and the refusal table reuses the command strings of the other tests.
 */
#include "engine/industry/cargo_ship.h"
#include "engine/model/field.h"
#include "harness/game_test.h"
#include "industry/cargo/industrial_complex_utils.h"

namespace city::industry {
namespace {

class cargo_ship_commands : public game_test {
protected:
    // The cost settings price a forced wait at 1 gold for each 60000 of time left, which the tests
    // of force rely on. Coins start at 0, so that what a container pays can be read straight from
    // the balance.
    void SetUp() override
    {
        // The gas well stands at its last stage, so gold may buy the gas that the stock lacks.
        play(R"(config cost_algorithms {"contract_force": {"step": 60000, "step_cost": 1}}
                set gold 20
                set coins 0
                remove 8408
                place gas_well_2 id=8408 x=84 y=66)");
    }

    // Looks the ship up anew on each call, so a check made after a command or a reload reads the
    // present order. Object 8420 must be on the current field, as the result is dereferenced at
    // once.
    static const cargo_ship_state& order() { return *find_object(8420)->facet<cargo_ship_state>(); }
};

// One row of the table: the steps that bring the game into the refusing state, the command without
// its leading "schedule", and the reason expected. An empty set_up means that the fixture's own
// state is enough to refuse it.
struct refusal {
    std::string set_up;
    std::string command;
    std::string message;
};

// The strings below are built from one another at start-up, which within one source file runs in
// the order of definition. A string must therefore stay below those it uses, and the table below
// them all.
const std::string activate = "scriptable industrial_ship_activate item_id=8420 shipping_resources=1";
const std::string activated = "schedule " + activate;
const std::string load_0 = "scriptable shipping_resources_load ship_id=8420 slot=0 buy_real=0 shipping_resources=1";
const std::string start = "scriptable industrial_ship_start item_id=8420 shipping_resources=1";
const std::string skip = "scriptable industrial_ship_skip item_id=8420 shipping_resources=1";
const std::string force = "scriptable industrial_ship_force item_id=8420";
// Ends in a space, as callers append the slot and buy_real arguments directly.
const std::string load = "scriptable shipping_resources_load ship_id=8420 shipping_resources=1 ";
/// The stock covers the first and the last container; the second is short by two gas.
const std::string all_loaded = activated + "\nschedule " + load_0 + "\nschedule " + load +
    "slot=1 buy_real=6\nschedule " + load + "slot=2 buy_real=0";

// Most rows differ from a valid command in one thing, so that the message tells which check
// refused it. Slot 4294967296 is 2 to the power of 32: cut to 32 bits it would become 0, a real
// container, so it has to be refused before any narrowing. With 4 coal in stock the first
// container costs 12 gold, so offering 0 or 11 is a wrong price, while offering 12 with 11 gold in
// hand is a lack of gold.
const refusal refusals[] = {
    {"set owner 77", activate, "not allowed on a friend's field"},
    {"", "scriptable industrial_ship_activate item_id=9",
        "item_id=9 is not an object of the command's room (room_object)"},
    {"", "scriptable industrial_ship_activate item_id=8420.0 shipping_resources=1",
        "item_id=8420.0 is not a whole number from 0 (ID)"},
    {activated, "scriptable shipping_resources_load ship_id=8420.5 slot=0 buy_real=0",
        "ship_id=8420.5 is not a whole number from 0 (ID)"},
    {activated, activate, "Wrong object state 3"},
    {"set object 8420 has_order=false\nserver answer shipping_resources_generate {}\n"
     "schedule scriptable shipping_resources_generate shipping_resources=1 item_id=8420 ship_name=cargo_ship_1",
        activate, "Can't get ship slots:8420"},
    {"set object 8420 order_activated_time=5", activate, "Ship has no order to activate 8420"},
    {"set object 8420 has_order=false", "scriptable shipping_resources_generate item_id=8420 ship_name=cargo_ship_2",
        "Wrong ship_name: cargo_ship_2 must be:cargo_ship_1"},
    // A new order would throw away the one that is being loaded.
    {activated + "\nschedule " + load_0, "scriptable shipping_resources_generate item_id=8420",
        "Ship has an order 8420"},
    {"set object 8420 order_time=0", activate, "Order time not set:8420"},
    // Three containers: one past them is refused by the key, and so is any while the ship carries none.
    {activated, load + "slot=3 buy_real=0",
        "slot=3 is not a container of the ship that ship_id names (ship_container)"},
    {activated, load + "slot=4294967296 buy_real=0",
        "slot=4294967296 is not a container of the ship that ship_id names (ship_container)"},
    {"set object 8420 has_order=false\nserver answer shipping_resources_generate {}\n"
     "schedule scriptable shipping_resources_generate shipping_resources=1 item_id=8420 ship_name=cargo_ship_1",
        load_0, "slot=0 is not a container of the ship that ship_id names (ship_container)"},
    {activated + "\nschedule " + load + "slot=2 buy_real=0", load + "slot=2 buy_real=0",
        "Slot already loaded:2(3) ship:8420"},
    {activated, load + "slot=-1 buy_real=0", "slot=-1 is not a whole number from 0 (N)"},
    {activated, "scriptable shipping_resources_load ship_id=9 slot=0 buy_real=0",
        "ship_id=9 is not an object of the command's room (room_object)"},
    {activated, "scriptable shipping_resources_load ship_id=8408 slot=0 buy_real=0", "Object is empty"},
    {"", load_0, "Wrong object state:2 must be:3"},
    {activated + "\nset resource coal_res 4", load_0, "Wrong buy_real parameter: 0 must be:12"},
    {activated + "\nset resource coal_res 4", load + "slot=0 buy_real=11", "Wrong buy_real parameter: 11 must be:12"},
    {activated + "\nset resource coal_res 4\nset gold 11", load + "slot=0 buy_real=12",
        "Not enought gold. Have: 11 need: 12"},
    {activated + "\nschedule " + load_0, load_0, "Slot already loaded:0(3) ship:8420"},
    {activated + "\nremove 8408\nplace gas_well_1 id=8408 x=84 y=66", load + "slot=1 buy_real=6",
        "Station is not built for: gas_res"},
    {"", start, "Wrong object state 2"},
    {activated, start, "Ship slots are empty 8420"},
    // The ship window sends only a ship whose every container is loaded.
    {activated + "\nschedule " + load_0, start, "Ship slots are not all loaded 8420"},
    {activated + "\nschedule " + load_0, skip, "Ship slots are not empty 8420"},
    {"", skip, "Wrong object state 2"},
    {activated + "\nset gold 100", force, "Wrong object state 3"},
    {activated + "\nschedule " + skip + "\nset gold 0", force, "Not enought gold. Have: 0 need: 10"},
};

class cargo_ship_refusals : public cargo_ship_commands, public testing::WithParamInterface<refusal> {};

TEST_P(cargo_ship_refusals, name_the_reason_and_change_nothing)
{
    play(GetParam().set_up);
    expect_refused(GetParam().command, GetParam().message);
}

// Each row becomes a test with a fixture of its own, so no row sees what another has changed.
INSTANTIATE_TEST_SUITE_P(all, cargo_ship_refusals, testing::ValuesIn(refusals));

TEST_F(cargo_ship_commands, a_ship_is_activated_loaded_and_sent_for_its_rewards)
{
    // The hour for loading, 3600000 milliseconds, starts with the activation.
    play(activated + R"(
        expect object 8420 state=3 time_left=3600000
        expect sent industrial_ship_activate item_id=8420 shipping_resources=1)");
    EXPECT_GT(order().order_activated_time, 0);

    // The stock covers the first container; the second is short by two gas, which are bought.
    // A container loaded is a change of the ship on the field, which those who show it hear of.
    play("mark\nschedule " + load_0 + "\nexpect coins 150\nexpect resource coal_res 20");
    play("expect trace notified country_provider_id country_field_changed_event");
    // The stock is used up first and gold pays for the rest: 20 - 6 leaves 14 gold. The container
    // itself pays 80 coins, from 150 to 230.
    play("schedule " + load + "slot=1 buy_real=6\nexpect gold 14\nexpect coins 230\nexpect resource gas_res 0");
    // The last container takes the 20 coal that the first one left, so nothing has to be bought.
    play("schedule " + load + "slot=2 buy_real=0\nexpect resource coal_res 0");
    EXPECT_EQ(order().loaded_count(), 3);

    // Starts the ship through the game's own helper and not a scripted command, so the arguments
    // it sends are checked too.
    industrial_complex_utils::start_ship(*find_object(8420));
    settle();
    play(R"(expect sent industrial_ship_start item_id=8420 shipping_resources=1
        expect exp >24
        expect barn industrial_complex_license 1
        expect object 8420 state=4 time_left=3600000
        expect quest_event cargo_ship:shipping_resources_complete 1)");
    // The order is used up when the ship leaves, not when it returns.
    EXPECT_FALSE(order().has_order);
}

TEST_F(cargo_ship_commands, a_ship_sent_without_a_complete_order_is_paid_nothing)
{
    // The flag is cleared before loading, and loading all three containers does not set it again.
    // The ship still leaves and the quest event still comes, but no license reaches the barn.
    play("set object 8420 order_complete=false\n" + all_loaded);
    industrial_complex_utils::start_ship(*find_object(8420));
    settle();
    play(
        "expect barn industrial_complex_license 0\nexpect object 8420 state=4\nexpect quest_event cargo_ship:shipping_resources_complete");
}

TEST_F(cargo_ship_commands, an_empty_ship_is_changed_and_its_wait_forced)
{
    play(activated + "\nschedule " + skip + "\nexpect object 8420 state=5 time_left=600000");
    // The wait of 600000 makes 10 steps of 60000 at 1 gold each, so 20 gold becomes 10.
    play("schedule " + force + "\nexpect gold 10\nexpect object 8420 state=2 time_left=0");
    EXPECT_FALSE(order().has_order);
}

TEST_F(cargo_ship_commands, ships_without_an_order_ask_for_one_and_get_it)
{
    play(
        "set object 8420 has_order=false\nschedule scriptable shipping_resources_generate shipping_resources=1 item_id=8420 ship_name=cargo_ship_1");
    settle();
    play("expect notified shipping_resources_event_complete 8420");
    EXPECT_TRUE(order().has_order);
    // The new order has two containers where the fixture's ship has three, so it is not the old
    // one brought back.
    EXPECT_EQ(order().get_slots().size(), 2U);

    // Sets the generate command sent above apart from what follows; without it the check for
    // nothing sent would find that one.
    play("mark");
    // With an order in hand the update asks for nothing. Once has_order is cleared, the same call
    // sends the request.
    industrial_complex_utils::update_shipping_resources();
    settle();
    play("expect not sent shipping_resources_generate");
    play("set object 8420 has_order=false");
    industrial_complex_utils::update_shipping_resources();
    settle();
    play("expect sent shipping_resources_generate item_id=8420 ship_name=cargo_ship_1 shipping_resources=1");
}

TEST_F(cargo_ship_commands, the_price_of_a_container_is_what_the_stock_lacks)
{
    // The price follows the stock at the moment of asking: 12 gold with 4 coal, nothing with 10,
    // as the container is then covered.
    play("set resource coal_res 4");
    EXPECT_EQ(industrial_complex_utils::get_slot_cost_in_tb(order().get_slots()[0]), 12);
    play("set resource coal_res 10");
    EXPECT_EQ(industrial_complex_utils::get_slot_cost_in_tb(order().get_slots()[0]), 0);
}

} // namespace
} // namespace city::industry

namespace city::industry {
namespace {

TEST_F(cargo_ship_commands, a_full_state_gives_every_ship_without_an_order_a_new_one)
{
    // No step here asks for an order; the request has to come from the loading of the full state.
    // The mark stands before the reload so that the request falls after it.
    play("set object 8420 has_order=false\nmark\nreload");
    settle();
    play("expect sent shipping_resources_generate item_id=8420");
    EXPECT_TRUE(order().has_order);
}

} // namespace
} // namespace city::industry

namespace city::industry {
namespace {

TEST_F(cargo_ship_commands, periods_end_as_their_times_run_out)
{
    // The loading time is 60 minutes, so a jump of 61 passes its end. The ship returns to state 2,
    // and the order that was not sent is lost.
    play(activated + "\njump 61m\nexpect object 8420 state=2 time_left=0");
    EXPECT_FALSE(order().has_order);
    // The same must hold for the dirty state: its end is set at 1000 milliseconds, and 1.1 seconds
    // pass it.
    play("set object 8420 state=dirty process_end=1000\nwait 1.1s\nexpect object 8420 state=2");
}

} // namespace
} // namespace city::industry
