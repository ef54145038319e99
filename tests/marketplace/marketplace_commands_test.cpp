/*
 * Plays the marketplace commands for a scripted player and checks which refusal each gives and
 * what coins, gold, stored wire and the stalls hold afterwards. The fixture fixes the server time,
 * own_slots replaces the stalls and the global offers, and publish and run send one command and
 * return its refusal, empty when it was accepted. Limits are tested from both sides, by moving the
 * time a second or the money one unit. Accepted commands change the state, so the steps within a
 * test depend on their order.
 */
#include "engine/marketplace/marketplace_scripting.h"
#include "harness/game_test.h"

namespace city {
namespace {

// In seconds. Expiry, promotion and generation times are written as offsets from it, so each test
// can place the server time just before, at or after them.
constexpr std::int64_t now = 1'000'000;

/// Copper wire costs 5 a unit; the player has 2 of it stored, 1 as a gift, 10,000 coins and 100 tarvbucks.
class marketplace_commands_test : public game_test {
protected:
    // The constructor runs before SetUp, and the base class is already built, so play can be used
    // here.
    marketplace_commands_test() { play(fmt::format("server-time {}", now)); }

    // own is the JSON of the stalls keyed by slot index, "{}" for none. The global offers are the
    // same in each test: 12 can be bought for 100 until now, 13 has state 1 and cannot be bought,
    // and the list was generated 100 seconds before now. The whole table is stored as text, which
    // is why the checks on it search for pieces of text with escaped quotes.
    void own_slots(std::string_view own)
    {
        play(fmt::format(R"(state {{"country": {{"marketplace": {{"$text": {{"own": {}, "global": {{"offers": [
            {{"user_id": "5202", "offer_id": 12, "state": 0, "expire_time": {}, "cost_buy_real": 100}},
            {{"user_id": "5202", "offer_id": 13, "state": 1, "expire_time": {}, "cost_buy_real": 1}}],
            "generated_at": {}}}}}}}}}}})",
            own, now, now + 50, now - 100));
    }

    /// The refusal, or "" when the command went out.
    std::string publish(std::string_view quantity, std::string_view real_cost, std::string_view slot = "0",
        std::string_view item = "3211")
    {
        // As the window splits it: the gift first, then the storage.
        const int units = std::stoi(std::string(quantity));
        // A quantity of 3 becomes one from the gift and two from the storage, and a quantity of 1
        // the gift alone. quantity has to start with a number, or std::stoi throws before any
        // command is played.
        play(fmt::format(
            "mark\nschedule marketplace_publish head_with_barn=1 marketplace=1 items={} item_id={} quantity={} real_cost={} "
            "slot_index={} user_id=1001",
            items(units > 0 ? 1 : 0, std::max(units - 1, 0)), item, quantity, real_cost, slot));
        return last_refusal();
    }

    // items(1, 2) gives {"gift":[{"f_id":"5202","q":1}],"barn":[{"q":2}]}. It has no spaces,
    // because spaces separate the parameters of a command.
    static std::string items(int from_gift, int from_barn)
    {
        return fmt::format(R"({{"gift":[{{"f_id":"5202","q":{}}}],"barn":[{{"q":{}}}]}})", from_gift, from_barn);
    }

    // Takes the command with its parameters and returns the refusal, or "" when there was none.
    std::string run(std::string_view command)
    {
        play(fmt::format("mark\nschedule {}", command));
        return last_refusal();
    }
};

TEST_F(marketplace_commands_test, a_publication_is_checked_before_anything_changes)
{
    own_slots("{}");
    // Two or three units, a fee of 50 coins and three stalls, so the rows below can step just
    // outside each limit.
    play(
        "config marketplace {\"min_quantity\": 2, \"max_quantity\": 3, \"publish_cost\": 50, \"slots\": [{}, {}, {}]}");
    // Quantity, price, slot and the refusal. At 5 a unit, two units may cost up to 10, so 11 is
    // one too many. The slot rows use 3 units for 15, which is allowed, so that only the slot can
    // be at fault.
    const std::array<std::string, 4> cases[] = {
        {"1", "5", "0", "Invalid quantity"},
        {"4", "5", "0", "Invalid quantity"},
        {"2", "0", "0", "Invalid real_cost"},
        {"2", "11", "0", "Invalid real_cost"},
        {"3", "15", "7", "slot_index=7 is not a stall of the player's marketplace (own_stall)"},
        {"3", "15", "x", "slot_index=x is not a whole number from 0 (N)"},
    };
    for (const auto& [quantity, cost, slot, refusal] : cases) {
        EXPECT_EQ(publish(quantity, cost, slot), refusal) << quantity << " " << cost << " " << slot;
        // Checked after each row: a refusal must leave the wire, the coins and the stalls as they
        // were.
        play(
            "expect barn mp_copper_wire 2\nexpect coins 10000\nexpect state country/marketplace \"text~\\\"own\\\":{}\"");
    }
    // The command asks for 2 units. Some splits have the wrong sum, 1 + 2 or 3 alone. Others add
    // up to 2 and are still refused: a gift part of 0, a 3 balanced by -1, a sender who gave
    // nothing or is not named, and the same sender listed twice for the one gift there is.
    const std::pair<std::string, std::string_view> splits[] = {
        {items(1, 2), "Invalid items"},
        {items(0, 2), "Invalid items"},
        {R"({"barn":[{"q":2.5}]})", "Invalid items"},
        {R"({"barn":[{"q":3}]})", "Invalid items"},
        {R"({"gift":[{"f_id":"5202","q":3}],"barn":[{"q":-1}]})", "Invalid items"},
        {"none", "Invalid items"},
        // The gift part names what the server takes from each sender's gifts: the gifts that are taken here.
        {R"({"gift":[{"f_id":"9999","q":1}],"barn":[{"q":1}]})", "Invalid items"},
        {R"({"gift":[{"q":1}],"barn":[{"q":1}]})", "Invalid items"},
        {R"({"gift":[{"f_id":"5202","q":1},{"f_id":"5202","q":1}]})", "Invalid items"},
    };
    // Exactly the fee, so a refusal below cannot be due to missing coins.
    play("set coins 50");
    for (const auto& [split, refusal] : splits)
        expect_refused(
            "marketplace_publish head_with_barn=1 marketplace=1 item_id=3211 real_cost=5 slot_index=0 user_id=1001 quantity=2 items=" +
                split,
            refusal);
    // The window lists only the marketplace's materials: not a type the game lacks, nor lamp oil, which is stored.
    EXPECT_EQ(publish("2", "5", "0", "3299"),
        "item_id=3299 is not the type id of a material sold on the marketplace (marketplace_material)");
    expect_refused(
        R"(marketplace_publish head_with_barn=1 marketplace=1 item_id=3216 real_cost=5 slot_index=0 user_id=1001 quantity=2 )"
        R"(items={"barn":[{"q":2}]})",
        "item_id=3216 is not the type id of a material sold on the marketplace (marketplace_material)");
    // One coin less than the fee.
    play("set coins 49");
    EXPECT_EQ(publish("2", "5"), "Not enough coins");
    // One stored and one as a gift make two, and three are asked for.
    play("set coins 50\nset barn mp_copper_wire 1");
    EXPECT_EQ(publish("3", "5"), "Not enougth items");
}

TEST_F(marketplace_commands_test, a_publication_at_the_bounds_fills_the_slots_before_it)
{
    own_slots("{}");
    // Everything is at its bound: the coins equal the fee, the three units are all the player has,
    // and 15 is the highest price for them.
    play("set coins 50");
    // The third slot shown, with nothing laid out before it: every slot up to it gets its place.
    EXPECT_EQ(publish("3", "15", "2"), "");
    // Coins and wire both reach zero. Stalls 0 and 1 had no entry and now have one with only a
    // view_order, so that the offer can stand in stall 2.
    play(R"(expect coins 0
expect barn mp_copper_wire 0
expect state country/marketplace "text~\"0\":{\"view_order\":0},\"1\":{\"view_order\":1},\"2\":{\"offer\"")");
    play(R"(expect state country/marketplace "text~\"offer_id\":-3")");
    // Pays for another publication, so that the refusal comes from the stall, which is now taken.
    play("set coins 50");
    EXPECT_EQ(publish("1", "1", "2", "3212"), "offer is not null");
}

TEST_F(marketplace_commands_test, a_stall_locked_by_level_takes_no_offer_until_bought_or_reached)
{
    // At level 20 the fourth stall still asks for level 30, and an entry left in it keeps it locked.
    own_slots(R"({"3": {"view_order": 0}})");
    play("set coins 50");
    // Slot indexes count from 0, so 3 is the fourth stall.
    EXPECT_EQ(publish("2", "5", "3"), "locked slot_index, value: 3");
    play(R"(expect coins 50
expect barn mp_copper_wire 2
expect state country/marketplace "text~\"own\":{\"3\":{\"view_order\":0}}}")");
    // The unlocker opens the stall without the level. The refused attempt took nothing, so the
    // same publication now has all it needs.
    play("set unlocker marketplace_slot_unlock_3 true");
    EXPECT_EQ(publish("2", "5", "3"), "");

    own_slots("{}");
    // The publication above used the coins, the gift and one stored unit, so coins and wire are
    // set again for the second half.
    play("set coins 50\nset barn mp_copper_wire 2\nset level 39");
    // Written out instead of using publish, which would take the first unit from the gift, and
    // that is already spent. Here both units come from the storage.
    const std::string fifth =
        R"(marketplace_publish head_with_barn=1 marketplace=1 items={"barn":[{"q":2}]} item_id=3211 quantity=2 real_cost=5 )"
        "slot_index=4 user_id=1001";
    // Level 39 is one short of what the fifth stall needs; at 40 the same command passes.
    EXPECT_EQ(run(fifth), "locked slot_index, value: 4");
    play("set level 40");
    EXPECT_EQ(run(fifth), "");
}

TEST_F(marketplace_commands_test, money_is_taken_clearing_and_promoting_keep_their_second)
{
    // Stall 0 is sold and holds 40, stall 1 is unsold with both its times at now, and stall 2 has
    // an entry without an offer.
    own_slots(fmt::format(R"({{"0": {{"view_order": 0, "offer": {{"state": 1, "cost_buy_real": 40, "item_id": 3211,
        "quantity": 2, "expire_time": {0}}}}}, "1": {{"view_order": 1, "offer": {{"state": 0, "item_id": 3211,
        "quantity": 4, "expire_time": {0}, "up_time": {0}}}}}, "2": {{"view_order": 2}}}})",
        now));

    // These run with the server time equal to the times of stall 1, and equal is not yet enough:
    // clearing needs the expiry to have passed, and promoting needs up_time to have passed. Slots
    // 5 and 9 are no stalls at all and are refused by the parameter, before the rules for offers.
    const std::pair<std::string, std::string> refusals[] = {
        {"marketplace_get_reward user_id=1001 slot_index=1", "invalid offer state"},
        {"marketplace_get_reward user_id=1001 slot_index=2", "wrong slot_index, value: 2"},
        {"marketplace_get_reward user_id= slot_index=0", "user_id= is not a whole number from 0 (ID)"},
        {"marketplace_cancel head_with_barn=1 marketplace=1 user_id=1001 slot_index=1", "Invalid expire time"},
        {"marketplace_cancel head_with_barn=1 marketplace=1 user_id=1001 slot_index=5", "slot_index=5 is not a stall of the player's marketplace (own_stall)"},
        {"marketplace_up_slot_priority marketplace=1 only_head=1 user_id=1001 slot_index=1",
            fmt::format("up_time is not expired: current time = {0}; up_time = {0}", now)},
        {"marketplace_up_slot_priority marketplace=1 only_head=1 user_id=1001 slot_index=0", "wrong state, state:1"},
        {"marketplace_up_slot_priority marketplace=1 only_head=1 user_id=1001 slot_index=2", "offer field is nill"},
        {"marketplace_up_slot_priority marketplace=1 only_head=1 user_id=1001 slot_index=9",
            "slot_index=9 is not a stall of the player's marketplace (own_stall)"},
    };
    for (const auto& [command, refusal] : refusals)
        expect_refused(command, refusal);
    // Sold and out of time, it still holds its money.
    play(fmt::format("server-time {}", now + 1));
    // A second after the expiry an unsold offer could be cleared, so here only the sold state
    // stands in the way.
    expect_refused(
        "marketplace_cancel head_with_barn=1 marketplace=1 user_id=1001 slot_index=0", "invalid offer state");
    play(fmt::format("server-time {}", now));

    EXPECT_EQ(run("marketplace_get_reward user_id=1001 slot_index=0"), "");
    // 100 gold and the 40 from the sale make 140, and the stall keeps its place but loses its
    // offer.
    play("expect gold 140\nexpect state country/marketplace \"text~\\\"0\\\":{\\\"view_order\\\":0}\"");

    play(fmt::format("server-time {}", now + 1));
    // Clearing costs 30 coins, so this is one too few.
    play("set coins 29");
    EXPECT_EQ(run("marketplace_cancel head_with_barn=1 marketplace=1 user_id=1001 slot_index=1"), "not enough coins");
    // At now + 1 the up_time has passed, but so has the offer's expiry, and an expired offer
    // cannot be promoted.
    EXPECT_EQ(run("marketplace_up_slot_priority marketplace=1 only_head=1 user_id=1001 slot_index=1"),
        fmt::format("expire_time is expire: current time = {}; expire_time = {}", now + 1, now));
    play("set coins 30");
    EXPECT_EQ(run("marketplace_cancel head_with_barn=1 marketplace=1 slot_index=1 user_id=1001"), "");
    // The four unsold units return to the two already stored.
    play("expect coins 0\nexpect barn mp_copper_wire 6");
}

TEST_F(marketplace_commands_test, a_slot_index_names_one_of_the_stalls_before_the_rules)
{
    // The sample marketplace has five stalls; an entry past them, as a stored table may hold, is no stall to use.
    own_slots(fmt::format(R"({{"4": {{"view_order": 0, "offer": {{"state": 1, "cost_buy_real": 40, "item_id": 3211,
        "quantity": 2, "expire_time": {0}}}}}, "5": {{"view_order": 1, "offer": {{"state": 1, "cost_buy_real": 40,
        "item_id": 3211, "quantity": 2, "expire_time": {0}}}}}, "6": {{"view_order": 2, "offer": {{"state": 0,
        "item_id": 3211, "quantity": 2, "expire_time": {1}, "up_time": {1}}}}}}})",
        now - 10, now + 100));
    play("set coins 500");
    // 5 and 6 have entries in the table and are still refused. 4294967296 is 2 to the power of 32
    // and would turn into the valid stall 0 if it were cut to 32 bits; the last is the largest
    // signed 64-bit number. The commands are format patterns, so the publication doubles the
    // braces of its JSON.
    for (const std::string slot : {"5", "6", "4294967296", "9223372036854775807"})
        for (const std::string_view command : {"marketplace_get_reward user_id=1001 slot_index={}",
                 "marketplace_cancel head_with_barn=1 marketplace=1 user_id=1001 slot_index={}",
                 "marketplace_up_slot_priority marketplace=1 only_head=1 user_id=1001 slot_index={}",
                 R"(marketplace_publish head_with_barn=1 marketplace=1 items={{"barn":[{{"q":2}}]}} item_id=3211 )"
                 "quantity=2 real_cost=5 slot_index={} user_id=1001"})
            expect_refused(fmt::format(fmt::runtime(command), slot),
                fmt::format("slot_index={} is not a stall of the player's marketplace (own_stall)", slot));
    // Stall 4 is the last real one. Its offer ran out ten seconds ago, but a sold stall still pays
    // its 40.
    EXPECT_EQ(run("marketplace_get_reward user_id=1001 slot_index=4"), "");
    play("expect gold 140");
}

TEST_F(marketplace_commands_test, a_game_without_the_marketplace_refuses_to_take_a_stalls_money)
{
    // The stall's money is there to take, but a game that holds no marketplace cannot take it: it refuses as the
    // clearing and the publication do, rather than saying the money was taken while nothing was.
    own_slots(R"({"0": {"view_order": 0, "offer": {"state": 1, "cost_buy_real": 40, "item_id": 3211, "quantity": 2}}})");
    // Kept before the plug is emptied, since it could not be fetched afterwards.
    marketplace_scripting* const held = get_marketplace_scripting();
    stand_in_plug<marketplace_scripting>(nullptr);
    // Puts the marketplace back when the test ends, also if it leaves early, so that the null does
    // not stay behind.
    struct plugged_back {
        marketplace_scripting* held;
        ~plugged_back() { stand_in_plug<marketplace_scripting>(held); }
    } const restore{held};
    EXPECT_EQ(run("marketplace_get_reward user_id=1001 slot_index=0"), "Invalid game.marketplace_scripting");
    // Neither a command nor money has moved: the gold is still the 100 from the start.
    play("expect not sent\nexpect gold 100");
}

/// The windows name the player in every command: a command in another name, or a clearing that the slot does not
/// offer, is refused where the same one in the player's name passes.
TEST_F(marketplace_commands_test, a_command_is_refused_in_another_name_than_the_players)
{
    // Stall 0 is sold, stall 1 is on sale until now + 10, and stall 2 has a state of 7, which is
    // neither.
    own_slots(fmt::format(R"({{"0": {{"view_order": 0, "offer": {{"state": 1, "cost_buy_real": 40, "item_id": 3211,
        "quantity": 2, "expire_time": {0}}}}}, "1": {{"view_order": 1, "offer": {{"state": 0, "item_id": 3211,
        "quantity": 4, "expire_time": {1}}}}}, "2": {{"view_order": 2, "offer": {{"state": 7, "item_id": 3211,
        "quantity": 4, "expire_time": {0}}}}}}})",
        now - 1, now + 10));
    play("set coins 50");
    // This offer has run out, so time does not prevent the clearing; the unexpected state alone
    // does.
    expect_refused(
        "marketplace_cancel head_with_barn=1 marketplace=1 slot_index=2 user_id=1001", "invalid offer state");
    // Each row is a script to prepare the game and a command without its user_id. The rows run in
    // order on the same state: the purchase needs a time before now, the list a field of another
    // owner, and the publication the player's own field again. The last row is at now, exactly 100
    // seconds after the list was generated, so its cooldown is just over.
    const std::pair<std::string, std::string> cases[] = {
        {"", "marketplace_get_reward slot_index=0"},
        {"", "marketplace_up_slot_priority marketplace=1 only_head=1 slot_index=1"},
        {fmt::format("server-time {}", now - 1),
            "marketplace_buy_offer marketplace=1 head_with_barn=1 offer_user_id=5202 offer_id=12"},
        {fmt::format("server-time {}\nset owner 5202", now), "marketplace_request_list marketplace=1 only_head=1"},
        {"set owner 1001\nset coins 50\nset unlocker marketplace_slot_unlock_3 true",
            R"(marketplace_publish head_with_barn=1 marketplace=1 items={"barn":[{"q":2}]} item_id=3211 quantity=2 real_cost=5 slot_index=3)"},
        {R"(config marketplace {"generation_cooldown": 100, "slots": [{}, {}, {}]})", "marketplace_generate_list marketplace=1 only_head=1"},
    };
    for (const auto& [setup, command] : cases) {
        SCOPED_TRACE(command);
        play(setup);
        // The other name goes first. The accepted command that follows shows that the name was the
        // only obstacle.
        expect_refused(command + " user_id=5202", "user_id=5202 is not the player (player)");
        play("server delay 1s");
        EXPECT_EQ(run(command + " user_id=1001"), "");
    }
    // Stall 1 expires at now + 10, so this is the first second in which it can be cleared.
    play(fmt::format("server-time {}", now + 11));
    expect_refused("marketplace_cancel head_with_barn=1 marketplace=1 slot_index=1 user_id=5202",
        "user_id=5202 is not the player (player)");
    EXPECT_EQ(run("marketplace_cancel head_with_barn=1 marketplace=1 slot_index=1 user_id=1001"), "");
}

/// The slot shows an offer as expired from the second of its expiry on, and offers no promotion from then.
TEST_F(marketplace_commands_test, a_promotion_in_the_last_second_passes_and_costs_its_coins)
{
    // The up_time lies two seconds back, so only the expiry and the coins can stop the promotion.
    own_slots(fmt::format(
        R"({{"0": {{"view_order": 0, "offer": {{"state": 0, "expire_time": {}, "up_time": {}}}}}}})", now, now - 2));
    play("set coins 20");
    // At the second of the expiry itself the offer already counts as expired.
    EXPECT_EQ(run("marketplace_up_slot_priority marketplace=1 only_head=1 slot_index=0 user_id=1001"),
        fmt::format("expire_time is expire: current time = {0}; expire_time = {0}", now));
    // One second earlier the time is fine, and now the 19 coins are one short of the price of 20.
    play(fmt::format("server-time {}\nset coins 19", now - 1));
    EXPECT_EQ(run("marketplace_up_slot_priority marketplace=1 only_head=1 user_id=1001 slot_index=0"),
        "coins not enough: current = 19; need = 20");
    play("set coins 20");
    EXPECT_EQ(run("marketplace_up_slot_priority marketplace=1 only_head=1 slot_index=0 user_id=1001"), "");
    // The next promotion is possible 3600 seconds after this one: now - 1 + 3600 is now + 3599.
    play(fmt::format("expect coins 0\nexpect state country/marketplace \"text~\\\"up_time\\\":{}\"", now + 3599));
}

TEST_F(marketplace_commands_test, a_purchase_and_a_new_list_are_left_to_the_server_after_their_checks)
{
    own_slots("{}");
    // One refusal each for the gold, the form of the id, the state of the offer and the seller it
    // is listed under.
    const std::pair<std::string, std::string> cases[] = {
        {"offer_user_id=5202 offer_id=12", "gold not enough: current = 99; need = 100"},
        {"offer_user_id=5202 offer_id=12.0", "offer_id=12.0 is not a whole number from 0 (ID)"},
        {"offer_user_id=5202 offer_id=13", "wrong state, state:1"},
        {"offer_user_id=5203 offer_id=12",
            "offer_id=12 is not an offer that the global offers window lists under offer_user_id (listed_offer)"},
    };
    // A second before offer 12 expires, so its time is not what refuses the rows.
    play(fmt::format("set gold 99\nserver-time {}", now - 1));
    for (const auto& [params, refusal] : cases)
        EXPECT_EQ(run("marketplace_buy_offer marketplace=1 user_id=1001 head_with_barn=1 " + params), refusal);
    play("set gold 100");
    play(fmt::format("server-time {}", now + 1));
    EXPECT_EQ(run("marketplace_buy_offer marketplace=1 user_id=1001 head_with_barn=1 offer_user_id=5202 offer_id=12"),
        fmt::format("expire_time is expire: current time = {}; expire_time = {}", now + 1, now));
    // From the very second of its expiry the window shows it as expired; in the second before, it goes to the server,
    // and nothing is paid here.
    play(fmt::format("server-time {}", now));
    EXPECT_EQ(run("marketplace_buy_offer marketplace=1 user_id=1001 head_with_barn=1 offer_user_id=5202 offer_id=12"),
        fmt::format("expire_time is expire: current time = {0}; expire_time = {0}", now));
    play(fmt::format("server-time {}", now - 1));
    // The answer is held back, so the gold is checked while the purchase is still with the server.
    play("server delay marketplace_buy_offer 1s");
    EXPECT_EQ(
        run("marketplace_buy_offer marketplace=1 head_with_barn=1 offer_user_id=5202 offer_id=12 user_id=1001"), "");
    play("expect gold 100");
    play(fmt::format("server-time {}", now + 1));

    // Generated 101 seconds ago, with a cooldown of 100.
    play("config marketplace {\"generation_cooldown\": 102}");
    // The list dates from now - 100 and the time is now + 1, so 101 of the 102 seconds are over
    // and one is left. With a cooldown of 101 the same age is enough.
    EXPECT_EQ(run("marketplace_generate_list marketplace=1 only_head=1 user_id=1001"),
        "[marketplace_generate_list] can't generate list still cooldowan. Seconds to refresh = 1");
    play("config marketplace {\"generation_cooldown\": 101}");
    EXPECT_EQ(run("marketplace_generate_list marketplace=1 only_head=1 user_id=1001"), "");
    // The owner is now someone else, but user_id still has to name the player, and the request
    // passes.
    play("set owner 5202");
    EXPECT_EQ(run("marketplace_request_list marketplace=1 only_head=1 user_id=1001"), "");
}

} // namespace
} // namespace city
