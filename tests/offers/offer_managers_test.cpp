/*
 * Tests the two managers that start timed offers by themselves, the starter pack and the
 * individual offer. Each reads a node of the country state and either follows a countdown found
 * there or, once iap_restore has completed, sends a start command. The tests feed nodes, let game
 * time pass and check which starts went out, how a refused or pending start holds back the next,
 * and what a later node may change. The two are linked as well: a running starter pack keeps the
 * individual offer idle.
 */
#include "engine/commands/command.h"
#include "engine/model/game.h"
#include "engine/offers/payments.h"
#include "harness/game_test.h"
#include "offers/individual_offer_scripting_manager.h"
#include "offers/starter_pack_scripting_manager.h"
#include "support/containers.h"

namespace city::offers {
namespace {

// The json is placed as it stands, so a caller can also pass a bare string in place of an object.
std::string node_state(std::string_view node, std::string_view json)
{
    return fmt::format(R"(state {{"country": {{"{}": {{"$text": {}}}}}}})", node, json);
}

class starter_pack : public game_test {
protected:
    starter_pack_scripting_manager& manager() { return *get_starter_pack_manager(); }
    void node(std::string_view json) { play(node_state("starter_pack", json)); }
};

TEST_F(starter_pack, starts_once_the_restore_has_finished_and_never_twice)
{
    play("set barn starter_pack_token 1");
    node(R"({"level": 5, "duration": 3600})");
    // Level, duration and token already suffice here; only the restore is missing.
    wait(2000);
    play("expect not sent starter_action_pack_start");
    play("open iap_restore complete=true");
    wait(600);
    // A matched send is used up, so the second line asks for one more after it and must find none.
    play("expect sent starter_action_pack_start\nexpect not sent starter_action_pack_start");
    EXPECT_TRUE(last_sent("starter_action_pack_start").all().empty());
    node(R"({"level": 5, "duration": 3600})");
    wait(600);
    play("expect not sent starter_action_pack_start");
    manager().reset();
    node(R"({"level": 5, "duration": 3600})");
    wait(1200);
    play("expect sent starter_action_pack_start");
}

TEST_F(starter_pack, a_start_needs_the_level_the_duration_and_a_pack_in_the_storage)
{
    struct start_case {
        std::string_view node;
        int player_level;
        std::string_view token;
        bool sent;
    };
    // The first case starts, and the others each depart from it in one respect: a level above the
    // player's 20, a duration missing or negative, no token, or a text that does not parse.
    const start_case cases[] = {
        {R"({"level": 5, "duration": 3600})", 20, "starter_pack_token", true},
        {R"({"level": 25, "duration": 3600})", 20, "starter_pack_token", false},
        {R"({"level": 5})", 20, "starter_pack_token", false},
        {R"({"level": 5, "duration": -3})", 20, "starter_pack_token", false},
        {R"({"level": 5, "duration": 3600})", 20, "", false},
        {R"("{")", 20, "starter_pack_token", false},
    };
    play("open iap_restore complete=true");
    for (const start_case& each : cases) {
        // The reset lets a case start although an earlier one already did, and the mark at the end
        // of the round hides the sends of earlier cases from the next check.
        manager().reset();
        play(fmt::format("set level {}", each.player_level));
        game().set_barn_quantity("starter_pack_token", each.token.empty() ? 0 : 1);
        node(each.node);
        wait(1200);
        EXPECT_EQ(contains(sent(), std::string("starter_action_pack_start")), each.sent) << each.node;
        mark();
    }
}

/// The manager starts the pack once, when it does not run yet; a start beside it has no sender.
TEST_F(starter_pack, no_start_goes_out_while_the_pack_runs_or_a_start_awaits_its_answer)
{
    // With the delay the start stays unanswered for 2 s, long enough to try a second one.
    play("set barn starter_pack_token 1\nserver delay 2s");
    node(R"({"level": 5, "duration": 3600})");
    play("open iap_restore complete=true");
    wait(600);
    play("expect sent starter_action_pack_start");
    expect_refused("starter_action_pack_start",
        "[ starter_pack_cmd:starter_pack_action_init ] a start of the starter pack awaits the server's answer");
    wait(2000);
    // This node makes the pack run, so the refusal now names the running pack and not the wait.
    node(R"({"end_time": 600})");
    expect_refused(
        "starter_action_pack_start", "[ starter_pack_cmd:starter_pack_action_init ] the starter pack runs already");
}

TEST_F(starter_pack, the_latest_pack_whose_token_is_stored_is_chosen)
{
    struct pack_case {
        std::vector<std::string_view> stored;
        std::string_view product;
    };
    // With both tokens stored the harbour pack wins, and with none the manager returns null, which
    // the check turns into an empty id.
    const pack_case cases[] = {
        {{"starter_pack_token", "harbour_pack_token"}, "city.starter_pack.harbour"},
        {{"starter_pack_token"}, "city.starter_pack.welcome"},
        {{"harbour_pack_token"}, "city.starter_pack.harbour"},
        {{}, ""},
    };
    for (const pack_case& each : cases) {
        // Tokens stay in the barn between cases, so both are cleared first.
        for (const char* token : {"starter_pack_token", "harbour_pack_token"})
            game().set_barn_quantity(token, 0);
        for (std::string_view token : each.stored)
            game().add_to_barn(token, 1);
        const starter_pack_product* pack = manager().get_starter_pack();
        EXPECT_EQ(pack ? pack->product_id : "", each.product) << each.stored.size();
    }
}

TEST_F(starter_pack, a_running_countdown_survives_later_nodes_until_an_empty_one)
{
    play("server-time 1000000\nset barn starter_pack_token 1\nopen iap_restore complete=true");
    // A node with an end_time is taken as a running pack: its level is not kept, and no start goes
    // out for its duration.
    node(R"({"end_time": 600, "level": 5, "duration": 3600})");
    wait(600);
    EXPECT_TRUE(manager().get_manager_data().is_shown_dialog);
    EXPECT_EQ(manager().get_starter_pack_data().level, 0);
    EXPECT_EQ(manager().get_end_time(), 600);
    node(R"({"end_time": 9000})");
    EXPECT_EQ(manager().get_end_time(), 600);
    play(node_state("starter_pack", R"("")"));
    EXPECT_EQ(manager().get_end_time(), 0);
    EXPECT_EQ(manager().get_starter_pack_data().end_time, 0);
    play("expect not sent starter_action_pack_start");
}

class individual_offer : public game_test {
protected:
    individual_offer_scripting_manager& manager() { return *get_individual_offer_manager(); }
    void node(std::string_view json) { play(node_state("individual_offer", json)); }
};

TEST_F(individual_offer, the_premium_amount_adds_the_rounded_bonus_less_the_certificates)
{
    struct price_case {
        std::string_view node;
        amount expected;
    };
    const price_case cases[] = {
        {R"({"b": 0.25, "i": 36002, "n": 1, "rt": 100, "ps": 30, "d": 600})", 600},
        {R"({"b": 0.25, "i": 36002, "n": 1, "rt": 0.5, "ps": 30, "d": 600})", 500},
        {R"({"b": 0.3, "i": 36002, "n": 1, "ps": 30, "d": 600})", 550},
        {R"({"b": 0.25, "i": 36002, "n": 7, "rt": 100, "ps": 30, "d": 600})", 0},
    };
    for (const price_case& each : cases) {
        manager().reset();
        // The rounding is set after the reset and before the node is read, so each case begins
        // from the same value of 1.
        manager().get_individual_offer_data().round_to = 1;
        node(each.node);
        EXPECT_EQ(manager().get_bucks_count(), each.expected) << each.node;
    }
}

TEST_F(individual_offer, the_client_starts_the_offer_after_its_delay_and_queues_it_in_front)
{
    play("open iap_restore complete=true");
    node(R"({"b": 0.25, "i": 36002, "n": 1, "rt": 100, "ps": 30, "d": 600})");
    // The delay is 30 seconds: nothing has gone out at 30.0, and the start follows within the next
    // 1.5.
    wait(30000);
    play("expect not sent start_individual_offer");
    wait(1500);
    play("expect sent start_individual_offer\nexpect not sent start_individual_offer");
    EXPECT_EQ(manager().get_individual_offer_data().end_time, 600);
    EXPECT_EQ(manager().get_individual_offer_data().ps_time, 0);
    EXPECT_TRUE(manager().get_individual_offer_data().is_showed);
}

/// The manager starts an offer that does not run yet, one start at a time.
TEST_F(individual_offer, no_start_goes_out_while_the_offer_runs_or_a_start_awaits_its_answer)
{
    play("open iap_restore complete=true\nserver delay 2s");
    node(R"({"b": 0.25, "i": 36002, "n": 1, "rt": 100, "ps": 30, "d": 600})");
    wait(31500);
    play("expect sent start_individual_offer");
    // The answer takes 2 s, so this second start meets the first one still waiting. After the
    // answer the refusal names the running offer instead.
    expect_refused("start_individual_offer",
        "[ individual_offer_cmd:individual_offer_action_init ] a start of the individual offer awaits the server's answer");
    wait(2000);
    EXPECT_EQ(manager().get_individual_offer_data().end_time, 600);
    expect_refused("start_individual_offer",
        "[ individual_offer_cmd:individual_offer_action_init ] the individual offer runs already");
}

TEST_F(individual_offer, a_refused_start_is_tried_again_ten_seconds_later)
{
    play("open iap_restore complete=true\nserver refuse start_individual_offer");
    node(R"({"b": 0.25, "i": 36002, "n": 1, "rt": 100, "ps": 30, "d": 600})");
    wait(31500);
    play("expect sent start_individual_offer");
    EXPECT_EQ(manager().get_individual_offer_data().end_time, 0);
    mark();
    // 31.5 s plus 8.4 s is 39.9 s after the node, just short of 30 plus 10; the next 1.7 s pass
    // that point.
    wait(8400);
    play("expect not sent start_individual_offer");
    wait(1700);
    play("expect sent start_individual_offer");
    EXPECT_EQ(manager().get_individual_offer_data().end_time, 600);
    EXPECT_TRUE(manager().get_individual_offer_data().is_showed);
}

TEST_F(individual_offer, a_late_start_keeps_its_retries_on_the_first_count)
{
    // Five seconds late is less than a try period behind: the retry stays ten seconds after the due time.
    play("open iap_restore complete=true\nserver refuse start_individual_offer");
    node(R"({"b": 0.25, "i": 36002, "n": 1, "rt": 100, "ps": 30, "d": 600})");
    // The start was due at 30 s, so the retry is due at 40: 35 + 4.7 = 39.7 is too soon and 40.3
    // is late enough. A count from the late start would give 45.
    play("jump 35s\nexpect sent start_individual_offer");
    mark();
    wait(4700);
    play("expect not sent start_individual_offer");
    wait(600);
    play("expect sent start_individual_offer");
    EXPECT_EQ(manager().get_individual_offer_data().end_time, 600);
}

TEST_F(individual_offer, after_a_long_pause_a_refused_start_is_tried_once_and_then_ten_seconds_later)
{
    play("open iap_restore complete=true\nserver refuse start_individual_offer\nserver refuse start_individual_offer");
    node(R"({"b": 0.25, "i": 36002, "n": 1, "rt": 100, "ps": 30, "d": 600})");
    // The many periods missed in the hour bring one start, not one each.
    play("jump 1h\nexpect sent start_individual_offer\nexpect not sent start_individual_offer");
    // The pause was far longer than a try period, so the count begins anew at the jump: nothing by
    // 9.9 s, the retry by 10.1 s.
    wait(9900);
    play("expect not sent start_individual_offer");
    wait(200);
    play("expect sent start_individual_offer\nexpect not sent start_individual_offer");
    EXPECT_EQ(manager().get_individual_offer_data().end_time, 0);
}

TEST_F(individual_offer, a_running_starter_pack_keeps_the_offer_idle)
{
    play("set barn starter_pack_token 1\nopen iap_restore complete=true");
    // The pack's node comes first, so that the pack already runs when the offer's node arrives.
    play(node_state("starter_pack", R"({"end_time": 600})"));
    node(R"({"b": 0.25, "i": 36002, "n": 1, "te": 300})");
    EXPECT_FALSE(manager().get_individual_offer_data().is_init);
    EXPECT_EQ(manager().get_individual_offer_data().offer_point, 0);
}

TEST_F(individual_offer, a_later_node_refreshes_the_offer_but_not_its_countdown)
{
    play("server-time 1000000\nopen iap_restore complete=true");
    node(R"({"b": 0.25, "i": 36002, "n": 1, "te": 300, "tr": {"title": "individual_offer_title"}})");
    node(R"({"b": 0.5, "i": 36001, "n": 1, "te": 900, "rt": 10})");
    const individual_offer_data& data = manager().get_individual_offer_data();
    EXPECT_EQ(manager().get_end_time(), 300);
    EXPECT_EQ(data.bonus, 0.5);
    EXPECT_EQ(data.item_id, 36001);
    // The second node carries no title, yet the one from the first node stays. In the same way the
    // item id outlasts the next node, which names none.
    EXPECT_EQ(data.translations.at("title"), "individual_offer_title");
    node(R"({"b": 0.5, "n": 1, "te": 900})");
    EXPECT_EQ(data.item_id, 36001);
    // A zero here ends the offer, unlike the 900 before it, which the running countdown ignored.
    node(R"({"te": 0})");
    EXPECT_FALSE(data.is_init);
    EXPECT_EQ(manager().get_end_time(), 0);
}

} // namespace
} // namespace city::offers
