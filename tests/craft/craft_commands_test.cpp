/*
 * Runs the craft commands against one factory and one shop, as script lines that must be refused
 * with an exact message and as direct calls whose effect on gold, stock, slots and quest events is
 * checked. Each test starts from the gold and speed-up price of SetUp. Jobs go from put through
 * work to ready and are then picked or forced, in places across a reload.
 */
#include "craft/factories/craft_objects_commands.h"
#include "engine/craft/craft_object_base.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "harness/game_test.h"

#include <gmock/gmock.h>

namespace city::craft {
namespace {

using namespace craft_objects_commands;
using testing::ElementsAre;

class craft_commands : public game_test {
protected:
    void SetUp() override
    {
        // A speed-up costs 1 gold for each minute begun: nails with 270000 ms left make 4.5 steps
        // and cost 5.
        play(R"(config cost_algorithms {"contract_force": {"step": 60000, "step_cost": 1}}
                set gold 20)");
    }

    static game_object& factory() { return *find_object(2001); }
    static game_object& shop() { return *find_object(2011); }

    // A free slot gives 0, work in progress a positive time, and a finished product still waiting
    // in its slot a negative one, counted from its end.
    static std::vector<millis> times_left(const game_object& object)
    {
        std::vector<millis> times;
        for (const craft_slot& slot : slots_of(object).get_craft_slots())
            times.push_back(slot.contract() ? slot.time_left() : 0);
        return times;
    }
};

struct refusal {
    std::string set_up;
    std::string command;
    std::string message;
};

const std::string put_timber = "craft_put_contract item_id=2001 slot=0 worker=0 klass=craft_contract_timber";
// Glass takes 5 timber at 2 gold apiece, so what is missing costs 10 with no timber in stock, 6
// with 2 and 0 with 5.
const std::string put_glass = "craft_put_contract item_id=2001 slot=0 worker=0 klass=craft_contract_glass";
// Both jobs go to worker 0, who does them in the order of the puts, not of the slots. Nails take
// 300 s, so slot 2 ends at 300 s and slot 0 at 600 s, and slot 0 can't be forced first.
const std::string two_in_shop = R"(give craft_iron 4
    schedule craft_put_contract item_id=2011 slot=2 worker=0 klass=craft_contract_nails
    schedule craft_put_contract item_id=2011 slot=0 worker=0 klass=craft_contract_nails)";
// The lantern asks for the second stage of the shop.
const std::string lantern_in_shop = R"(place craft_shop_2 id=2012
    schedule craft_put_contract item_id=2011 slot=0 worker=0 klass=craft_contract_lantern gold=14)";
/// The craft tutorial at its put, without its windows.
const std::string in_tutorial = R"(quests {"tutorial": {"60003": {"event": "craft_iron:craft_put_contract"}}}
    start-tutorial 60003)";
const std::string put_tutorial_iron = "craft_put_contract item_id=2001 worker=0 klass=craft_contract_iron_tutorial";

// States in the messages are 0 for free, 1 for in work and 2 for ready: put needs 0, force 1 and
// pick 2. The gold key must equal the price of the missing materials; too much is refused like too
// little. The rows with klass=x show that positions are checked before the recipe name. Worker
// 4294967296 is 2 to the power of 32 and would pass as worker 0 if cut to 32 bits.
const refusal refusals[] = {
    {"set owner 77", "craft_buy_slot item_id=2011", "not allowed on a friend's field"},
    {"", "craft_buy_slot item_id=77777", "item_id=77777 is not an object of the command's room (room_object)"},
    {"", "craft_pick_contract item_id=2021 slot=0", "object not found on field 2021"},
    // The factory has three slots and three workers: the keys refuse a position past them, the last one goes on.
    {"", "craft_put_contract item_id=2001 slot=3 worker=0 klass=x",
        "slot=3 is not a slot of the craft object that item_id names (craft_slot)"},
    {"", "craft_put_contract item_id=2001 slot=0 worker=3 klass=x",
        "worker=3 is not a worker of the craft object that item_id names (craft_worker)"},
    {"", "craft_put_contract item_id=2001 slot=2 worker=2 klass=craft_contract_nails",
        "wrong contract name: craft_contract_nails"},
    {"", "craft_pick_contract item_id=2001 slot=3",
        "slot=3 is not a slot of the craft object that item_id names (craft_slot)"},
    {"", "craft_force_contract item_id=2001 slot=9223372036854775807",
        "slot=9223372036854775807 is not a slot of the craft object that item_id names (craft_slot)"},
    {"", "craft_force_contract item_id=2021 slot=0", "object not found on field 2021"},
    {"", "craft_put_contract item_id=2001 slot=0 worker=0 klass=craft_contract_nails",
        "wrong contract name: craft_contract_nails"},
    {"schedule " + put_timber, put_timber, "wrong state slot with number: 0; need = 0; have = 1"},
    {"schedule " + put_timber, "craft_put_contract item_id=2001 slot=1 worker=0 klass=craft_contract_timber",
        "wrong worker number: 0; the free one is 1"},
    // What the production window does not let go: a tutorial recipe outside the tutorial, a recipe still locked,
    // during the tutorial any other recipe, or its own into another cell.
    {"", put_tutorial_iron + " slot=0", "locked contract name: craft_contract_iron_tutorial"},
    {"", "craft_put_contract item_id=2001 slot=0 worker=0 klass=craft_contract_copper",
        "locked contract name: craft_contract_copper"},
    {"", "craft_put_contract item_id=2011 slot=0 worker=0 klass=craft_contract_lantern gold=14",
        "locked contract name: craft_contract_lantern"},
    {in_tutorial, put_timber, "locked contract name: craft_contract_timber"},
    {in_tutorial, "craft_put_contract item_id=2001 slot=0 worker=0 klass=craft_contract_iron",
        "locked contract name: craft_contract_iron"},
    {in_tutorial, put_tutorial_iron + " slot=1", "wrong tutorial slot number: 1"},
    {"give craft_timber 2", put_glass, "wrong buy material cost: ; need = 6. have: 0"},
    {"give craft_timber 5", put_glass + " gold=1", "wrong buy material cost: ; need = 0. have: 1"},
    {"set gold 9", put_glass + " gold=10", "not enought gold: ; need = 10. have: 9"},
    {"give craft_timber 5", put_glass + " gold=lots", "gold=lots is not a whole number from 0 (N)"},
    {"give craft_timber 2", put_glass + " gold=6.5", "gold=6.5 is not a whole number from 0 (N)"},
    {"", put_timber + " gold=3", "wrong buy material cost: ; need = 0. have: 3"},
    {"", "craft_put_contract item_id=2001 slot=0.5 worker=0 klass=craft_contract_timber",
        "slot=0.5 is not a whole number from 0 (N)"},
    {"", "craft_put_contract item_id=2001 slot=0 worker=4294967296 klass=craft_contract_timber",
        "worker=4294967296 is not a worker of the craft object that item_id names (craft_worker)"},
    {"", "craft_pick_contract item_id=2001 slot=-1", "slot=-1 is not a whole number from 0 (N)"},
    {"schedule " + put_timber, "craft_pick_contract item_id=2001 slot=0",
        "wrong state slot with number: 0; need = 2; have = 1"},
    {"schedule " + put_timber + "\njump 1m\ngive craft_iron 20", "craft_pick_contract item_id=2001 slot=0",
        "the storage is full"},
    // An overfull shed, as a tutorial product can leave it, takes nothing more either.
    {"schedule " + put_timber + "\njump 1m\ngive craft_iron 21", "craft_pick_contract item_id=2001 slot=0",
        "the storage is full"},
    {"", "craft_force_contract item_id=2001 slot=0", "wrong state slot with number: 0; need = 1; have = 0"},
    {"config cost_algorithms {}\nschedule " + put_timber, "craft_force_contract item_id=2001 slot=0",
        "can't get cost_algorithm for : contract_force"},
    {two_in_shop, "craft_force_contract item_id=2011 slot=0",
        "can't force slot with number: 0; another slot with number: 2 has a lower process_end"},
    {two_in_shop + "\nset gold 4", "craft_force_contract item_id=2011 slot=2", "not enought gold: ; need = 5. have: 4"},
    {lantern_in_shop, "craft_force_contract item_id=2011 slot=0", "not enought quantity for craft_whetstone; need = 1"},
    {"", "craft_buy_slot item_id=2001", "buy_slots is nil"},
    {"set gold 3", "craft_buy_slot item_id=2011", "not enought quantity for gold; need = 4"},
    {"schedule craft_buy_slot item_id=2011\nschedule craft_buy_slot item_id=2011", "craft_buy_slot item_id=2011",
        "can't buy slot with index 5"},
};

class craft_refusals : public craft_commands, public testing::WithParamInterface<refusal> {};

TEST_P(craft_refusals, name_the_reason_and_change_nothing)
{
    // Runs after SetUp, so a row's set gold 9 replaces the 20.
    play(GetParam().set_up);
    expect_refused(GetParam().command, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(all, craft_refusals, testing::ValuesIn(refusals));

TEST_F(craft_commands, put_takes_the_whole_stock_and_the_price_of_the_rest)
{
    play("give craft_timber 2");
    // The stock covers 2 of the 5 timber and the other 3 cost 6 gold, so 14 of 20 remain.
    craft_put_contract(factory(), 1, "craft_contract_glass", 6);
    settle();
    play(R"(expect sent craft_put_contract item_id=2001 slot=1 klass=craft_contract_glass worker=0 gold=6
            expect gold 14
            expect barn craft_timber 0
            expect resource craft_shed_capacity 20
            expect trace quest_event craft_contract_glass:craft_put_contract
            expect trace quest_event craft_glass:craft_put_contract
            expect not trace quest_event craft_factory_base:craft_put_contract)");

    // The call picks the first free worker itself: glass holds worker 0, so timber gets worker 1
    // and runs beside it instead of after it.
    craft_put_contract(factory(), 0, "craft_contract_timber");
    play("expect sent craft_put_contract worker=1 !gold");
    EXPECT_THAT(times_left(factory()), ElementsAre(60'000, 600'000, 0));
}

TEST_F(craft_commands, force_moves_the_workers_queue_forward_and_survives_a_reload)
{
    play("give craft_iron 2\ngive craft_timber 4");
    craft_put_contract(shop(), 0, "craft_contract_planks");
    craft_put_contract(shop(), 1, "craft_contract_nails");
    craft_put_contract(shop(), 2, "craft_contract_planks");
    // One worker does the three jobs in turn. Planks take 120 s and nails 300 s, so they end at
    // 120, 420 and 540 s, which after 150 s leaves -30, 270 and 390.
    play("jump 150s");
    EXPECT_THAT(times_left(shop()), ElementsAre(-30'000, 270'000, 390'000));

    // Ending the nails early frees the worker, so the planks behind them fall from 390 s left to
    // the 120 s of a single job. The reload proves that the moved times are saved.
    craft_force_contract(shop(), 1);
    settle();
    play("expect gold 15\nreload");
    EXPECT_THAT(times_left(shop()), ElementsAre(-31'000, -1'000, 120'000));

    // By the minute this would cost 2 gold; the fixed price takes 10.
    craft_force_contract(shop(), 2);
    EXPECT_EQ(game().gold, 5) << "planks have a fixed price";
    EXPECT_EQ(slots_of(shop()).count_in_state(queue_contract_state::ready), 3);
    EXPECT_THROW(craft_force_contract(shop(), 3), error);
}

TEST_F(craft_commands, only_a_tutorial_product_is_picked_into_an_overfull_shed)
{
    play(in_tutorial);
    craft_put_contract(factory(), 0, "craft_contract_iron_tutorial");
    settle();
    // Timber is locked while the tutorial runs, so the next put has to wait for its end.
    play("expect trace tutorial_end");
    craft_put_contract(factory(), 1, "craft_contract_timber");
    play("jump 1m\ngive craft_copper 20");

    // The shed holds 20 of 20, yet the tutorial iron goes in. Free space becomes -1, and the
    // reload must keep it instead of clamping it to 0.
    EXPECT_TRUE(craft_pick_contract(factory(), 0));
    settle();
    play(R"(expect barn craft_iron 1
            expect text 21/20 ButtonCraftWarehouse/progress_full
            reload
            expect resource craft_shed_capacity -1
            mark)");

    // An ordinary product is refused before anything is sent: the call returns false and runs
    // neither callback.
    EXPECT_FALSE(craft_pick_contract(factory(), 1, {[] { FAIL(); }, [] { FAIL(); }}));
    play(R"(expect text "The storage is full"
            expect not sent
            give craft_iron -1
            expect resource craft_shed_capacity 0)");
}

TEST_F(craft_commands, a_bought_slot_is_kept_and_a_late_answer_survives_the_shop)
{
    bool is_completed = false;
    play("server delay 1s");
    craft_buy_slot(shop(), {.complete_callback = [&] { is_completed = true; }});
    // Slot 3 exists only through the purchase, whose answer is still on its way. Gold falls by 4
    // for the slot and 4 for the planks' materials, from 20 to 12. The shop is removed later, and
    // the purchase's callback and quest event must come all the same.
    craft_put_contract(shop(), 3, "craft_contract_planks", 4);
    play(R"(reload
            expect object 2011 slots_count=4
            expect gold 12
            remove 2011
            wait 2s
            expect trace quest_event craft_shop_base:craft_buy_slot)");
    EXPECT_TRUE(is_completed);
}

TEST_F(craft_commands, broken_slots_in_the_state_are_dropped)
{
    // Index -1 and the unknown contract 987654 are dropped. The last slot stays and counts as
    // work: an end as far off as 1e30 must not overflow into the past and look ready.
    play(R"(place craft_factory_1 id=2002 slots_count=99999999999 {"slot": [
              {"index": -1, "contract_id": 2201}, {"index": 0, "contract_id": 987654},
              {"index": 1, "contract_id": 2201, "process_end": 1e30, "worker_id": -5}]}
            expect log "cannot have"
            expect log "broken slot"
            wait 1s)");
    const craft_slots& slots = slots_of(*find_object(2002));
    EXPECT_EQ(slots.count_in_state(queue_contract_state::work), 1);
    EXPECT_EQ(slots.count_in_state(queue_contract_state::ready), 0);
}

} // namespace
} // namespace city::craft
