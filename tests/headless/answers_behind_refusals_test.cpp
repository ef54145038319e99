#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "harness/game_test.h"
#include "headless/fake_server.h"
#include "headless/game_driver.h"
#include "military/orders/commands/military_get_orders_cmd.h"

namespace city {
namespace {

/// The server's stand-in answers some commands from the game's state, which holds what the unanswered commands did.
/// What it refuses is no part of what it counts, nor is what the commands sent behind the one answered did.
class answers_behind_refusals : public game_test {
protected:
    answers_behind_refusals()
    {
        command_processor& processor = m_engine.cmd_processor();
        processor.add_native_command("spend", "gold=N", [](const command_params& params, local_state& state, auto&) {
            state.gold -= params.find_integer("gold").value_or(0);
            return cmd_local_processed;
        });
        processor.add_native_command("reward", "", [](auto&, auto&, auto&) { return cmd_local_processed; });
        // The reward's answer is the gold that the server counts, and 100 more.
        m_driver->server().add_responder(
            "reward",
            [](const wire_command&) {
                return headless::response_from(
                    json_value::object().set("country", json_value::object().set("gold", game().gold + 100)).view());
            },
            true);
        play("set gold 50");
        processor.add_native_command("nudge", "", [](auto&, auto&, auto&) { return cmd_local_processed; });
    }

    /// A nudge goes out, and right behind it what `behind` sends, both answered together after 2 s; as the nudge's
    /// answer lands, before the answers behind it have, the game sends `on_landing`. The server has given those
    /// answers: it answers that command as of them. Every command goes out: a local refusal, which a test's lines do
    /// not claim, would leave nothing to answer.
    void send_as_nudge_lands(const std::string& behind, vorn_command on_landing)
    {
        const std::string sent_line = "sent " + on_landing.get_command_name();
        bool went_out = false;
        mark();
        play("server delay 2s");
        schedule(vorn_command::native("nudge"), [&, on_landing = std::move(on_landing)] {
            const std::size_t before = traced(sent_line).size();
            schedule(on_landing);
            went_out = traced(sent_line).size() > before;
        });
        play(behind + "\nwait 2s\nexpect trace server confirmed nudge");
        for (const std::string& refusal : traced("refused"))
            EXPECT_NE(refusal.find(" as it ran again: "), std::string::npos) << refusal;
        EXPECT_TRUE(went_out) << sent_line << ": nothing went out as the nudge's answer landed";
    }

    /// The marketplace's global offers, opened as the server's clock reads 1000000: their list is generated then.
    void open_global_offers()
    {
        play("server-time 1000000\ntap-object marketplace_global_offers_buildsite\ntap show_button\nwait 1s");
    }

    /// The purchase of that seller's global offer goes out as the nudge's answer lands, behind what `behind` sends,
    /// and the server confirms it.
    void buy_as_nudge_lands(const std::string& behind, std::int64_t seller, std::int64_t offer)
    {
        send_as_nudge_lands(behind,
            vorn_scriptable_command("marketplace_buy_offer",
                {{"marketplace", 1}, {"offer_user_id", seller}, {"user_id", 1001}, {"offer_id", offer},
                    {"head_with_barn", 1}}));
        play("wait 2s\nexpect trace server confirmed marketplace_buy_offer");
    }

    /// On a board of three orders, the second cooling down, its cooldown skipped behind a nudge, and then what `after`
    /// sends; the board asks for its orders as the nudge's answer lands. The board as the game saves it in the end.
    state_node ask_for_orders_as_nudge_lands(const std::string& after)
    {
        const std::string order = R"({"index_name": "river_crossing", "exp": 60, "military_points": 50, )"
                                  R"("item": [{"type": "scout_car", "quantity": 4}]})";
        play(R"(state {"country": {"military_orders": {"cooldown_time": 900000, "skip_cooldown_price": 4, "order": [)" +
            order +
            R"(, {"index_name": "border_patrol", "time": 600000, "item": [{"type": "scout_car", "quantity": 1}]}, )" +
            order + "]}}}");
        send_as_nudge_lands("schedule military_skip_cooldown order_index=1 only_head=1 military_orders=1\n" + after,
            military::create_military_get_orders_cmd());
        play("wait 2s\nexpect trace server confirmed military_get_orders");
        return m_engine.game_state().save_country_node("military_orders");
    }

    static std::vector<std::string> order_names(const state_node& board)
    {
        std::vector<std::string> names;
        for (const state_node& each : board.get_childs_vector())
            names.push_back(each.get_attribute("index_name"));
        return names;
    }
};

TEST_F(answers_behind_refusals, an_answer_read_from_the_game_counts_neither_a_refusal_before_it_nor_what_came_behind)
{
    play("server refuse spend after 2s\nschedule spend gold=20\nschedule reward\nschedule spend gold=5");
    play("expect sent spend gold=5\nexpect gold 25");
    play("wait 2s\nexpect trace server refused spend\nexpect trace server confirmed reward");
    // 50 as the server counts it, the reward on top, and the spending sent behind the reward.
    play("expect gold 145");
}

TEST_F(answers_behind_refusals, an_answer_read_with_no_refusal_in_flight_stays_as_of_its_command)
{
    play("server delay 2s\nschedule spend gold=20\nschedule reward\nschedule spend gold=5");
    play("wait 2s\nexpect trace server confirmed reward\nexpect gold 125");
}

/// The refusal tells the gold as it was before its command; the reward sent before it has been answered since, and the
/// server refuses with the gold that it holds then.
TEST_F(answers_behind_refusals, a_refusal_tells_the_gold_that_an_answer_before_it_has_brought_since)
{
    play("server delay 2s\nschedule reward\nserver refuse {\"country\": {\"gold\": 50}}\nschedule spend gold=20");
    play("expect gold 30\nwait 2s\nexpect trace server refused spend\nexpect gold 150");
}

/// The same for a record that an answer tells whole: the global list generated before the refused spending stays, and
/// the refusal, which tells the list as it stood before, does not bring the old one back.
TEST_F(answers_behind_refusals, a_refusal_tells_the_record_that_an_answer_before_it_has_brought_since)
{
    play(
        "server-time 1000000\nserver delay 2s\nschedule marketplace_generate_list marketplace=1 only_head=1 user_id=1001");
    play(R"(server refuse {"country": {"marketplace": {"$text": "{\"own\": {}, \"global\": {\"generated_at\": 5}}"}}})"
         "\nschedule spend gold=20");
    play("wait 2s\nexpect trace server confirmed marketplace_generate_list\nexpect trace server refused spend");
    play(R"(expect state country/marketplace text~"\"generated_at\":1000000")");
}

/// The same for a record that an answer tells whole deeper down: the New Year board's orders, one board of the boards.
/// The board asks for its next order once the running one has expired; the spending behind it is refused with the
/// board as it stood as it went out, the second place empty, and the order that the server has given stays.
TEST_F(answers_behind_refusals, a_refusal_tells_the_record_within_a_record_that_an_answer_before_it_has_brought_since)
{
    play("set room 115\nplace bali_workroom_1\nexpect sent room_board_generate_order name=dreamy_bali room_boards=1");
    play("server delay room_board_generate_order 2s\nwait 86404s\nexpect sent room_board_expire_order");
    play("expect sent room_board_generate_order\nexpect state country/room_board_orders/dreamy_bali text~\",{}]\"");
    const std::string board =
        m_engine.game_state().save().find_in_country("room_board_orders")->find("dreamy_bali")->text();
    json_value refusal = json_value::object();
    refusal.set("country",
        json_value::object().set(
            "room_board_orders", json_value::object().set("dreamy_bali", json_value::object().set("$text", board))));
    play(fmt::format("server refuse {}\nschedule spend gold=20", refusal.dump()));
    play("wait 2s\nexpect trace server confirmed room_board_generate_order\nexpect trace server refused spend");
    play(R"(expect state country/room_board_orders/dreamy_bali text~"{\"oi\":3,")");
}

/// A purchase in the marketplace behind a refused spending: the server takes the price from the gold that it counts.
TEST_F(answers_behind_refusals, a_purchase_behind_a_refusal_costs_its_price_alone)
{
    play("server-time 1000000\ntap-object marketplace_global_offers_buildsite\ntap show_button");
    play("set gold 50\nserver refuse spend after 2s\nschedule spend gold=20");
    play("tap offers_widget_2/buy_button\nexpect sent marketplace_buy_offer offer_user_id=5203 offer_id=502");
    play("wait 2s\nexpect trace server confirmed marketplace_buy_offer");
    play("expect gold 41");
}

/// The order board asks for its orders behind a cancellation that the server refuses: the server fills no cell for
/// it, and the order that the player kept stays on the board.
TEST_F(answers_behind_refusals, a_board_refilled_behind_a_refused_cancellation_keeps_the_order)
{
    play("tap-object airport_terminal_1\ntap orders_plate/1\nserver refuse craft_board_cancel_order after 2s");
    play("tap delete_button\nwait 1300ms\nexpect sent craft_board_cancel_order order=1");
    play("schedule craft_board_get_orders\nexpect sent craft_board_get_orders\nwait 2s");
    play("expect trace server refused craft_board_cancel_order\nexpect trace server confirmed craft_board_get_orders");
    play("expect trace refused craft_board_get_orders as it ran again");
    // The kept order's reward of 640 coins.
    play("expect state country/craft_orders_board text~640");
}

/// A skipped cooldown behind a nudge refills its place, and the board asks for its orders as the nudge's answer
/// lands, the place still empty in the game: the server has refilled it already, with the pool's first order, and
/// deals nothing more.
TEST_F(answers_behind_refusals, orders_asked_for_behind_an_unlanded_skip_keep_the_order_dealt)
{
    const state_node board = ask_for_orders_as_nudge_lands("");
    play("expect gold 46");
    EXPECT_EQ(order_names(board), (std::vector<std::string>{"river_crossing", "night_watch", "river_crossing"}));
}

/// A purchase as the nudge's answer lands, behind a list generated anew and a reward: the server marks the offer bought
/// in the list that it has given, which stays, and takes the price from the gold that the reward has brought.
TEST_F(answers_behind_refusals, a_purchase_behind_an_unlanded_list_and_reward_keeps_both)
{
    open_global_offers();
    play(R"(expect state country/marketplace text~"\"generated_at\":1000000")");
    play("server-time 1000600");
    buy_as_nudge_lands(
        "schedule marketplace_generate_list marketplace=1 only_head=1 user_id=1001\nschedule reward", 5203, 502);
    play(R"(expect state country/marketplace text~"\"generated_at\":1000600")");
    // 50, the reward's 100, and the offer's price of 9 taken.
    play("expect gold 141");
}

/// A cancellation behind the skip, and the board asks as the nudge's answer lands: the server holds the cancelled order
/// in its cooldown, as the cancellation left it on top of the skip, and its answer keeps it there.
TEST_F(answers_behind_refusals, orders_asked_for_behind_an_unlanded_skip_keep_a_cancellation_sent_after_it)
{
    const state_node board = ask_for_orders_as_nudge_lands("schedule military_cancel_order order_index=0");
    EXPECT_EQ(order_names(board), (std::vector<std::string>{"river_crossing", "night_watch", "river_crossing"}));
    ASSERT_FALSE(board.get_childs_vector().empty());
    EXPECT_GT(board.get_childs_vector().front().get_integer("time"), 0) << "the cancelled order's cooldown";
}

/// A purchase as the nudge's answer lands, behind a reward and a spending sent after it: the server holds the reward's
/// gold less the spending, and takes the price from that.
TEST_F(answers_behind_refusals, a_purchase_behind_an_unlanded_reward_counts_the_spending_sent_after_it)
{
    open_global_offers();
    buy_as_nudge_lands("schedule reward\nschedule spend gold=5", 5203, 502);
    // 50, the reward's 100, the spending's 5 and the offer's price of 9 taken.
    play("expect gold 136");
}

/// Two purchases of glass beads, the second as the nudge's answer lands behind the first: the storage gets both lots,
/// the gold pays both prices, and both offers stay bought.
TEST_F(answers_behind_refusals, a_purchase_behind_an_unlanded_purchase_of_the_same_material_adds_to_it)
{
    open_global_offers();
    const amount beads = game().get_barn_items_count_by_type_name("mp_glass_beads");
    buy_as_nudge_lands("schedule scriptable marketplace_buy_offer marketplace=1 offer_user_id=5202 user_id=1001 "
                       "offer_id=501 head_with_barn=1",
        5206, 506);
    EXPECT_EQ(game().get_barn_items_count_by_type_name("mp_glass_beads"), beads + 4 + 2);
    play("expect gold 35");
    play(R"(expect state country/marketplace text~"\"offer_id\":501,\"quantity\":4,\"respect_level\":3,\"state\":1")");
    play(R"(expect state country/marketplace text~"\"offer_id\":506,\"quantity\":2,\"respect_level\":7,\"state\":1")");
}

/// A reward as the nudge's answer lands, behind a spending that the server has refused in the same turn, the refusal
/// not yet landed: the server counts nothing of the spending.
TEST_F(answers_behind_refusals, a_reward_behind_an_unlanded_refusal_counts_nothing_of_the_refused_command)
{
    send_as_nudge_lands("server refuse spend after 2s\nschedule spend gold=20", vorn_command::native("reward"));
    play("wait 2s\nexpect trace server refused spend\nexpect trace server confirmed reward\nexpect gold 150");
}

/// A join behind a nudge, and another as the nudge's answer lands: the server has let the player into the first clan
/// already, and refuses the second.
TEST_F(answers_behind_refusals, a_join_behind_an_unlanded_join_finds_the_player_in_a_clan)
{
    play(R"(state {"country": {"neighborhoods": {"$text": [)"
         R"({"id": 7, "name": "Reed Valley", "access_type": 0, "users": {"3001": {"role": 2}}},)"
         R"({"id": 12, "name": "Abc Harbour", "access_type": 0, "users": {"3002": {"role": 2}}}]}}})");
    send_as_nudge_lands("schedule scriptable neighborhood_join user_id=1001 neighborhood_id=7 only_head=1",
        vorn_scriptable_command("neighborhood_join", {{"user_id", 1001}, {"neighborhood_id", 12}, {"only_head", 1}}));
    play("wait 2s\nexpect state country/neighborhoods text~\"Reed Valley\"");
    play("expect not state country/neighborhoods text~\"Abc Harbour\"");
}

/// The same for an invitation accepted as the nudge's answer lands, a command that the server alone decides: it has no
/// rules here, and is answered as of the first join all the same.
TEST_F(answers_behind_refusals, an_invitation_accepted_behind_an_unlanded_join_finds_the_player_in_a_clan)
{
    play(R"(state {"country": {"neighborhoods": {"$text": [)"
         R"({"id": 7, "name": "Reed Valley", "access_type": 0, "users": {"3001": {"role": 2}}},)"
         R"({"id": 9, "name": "Far Shore", "access_type": 1, "users": {"3003": {"role": 2}}}]}}})");
    play("open received_request id=77 name=neighborhood_invite_request from_user_id=3003 neighborhood_id=9");
    send_as_nudge_lands("schedule scriptable neighborhood_join user_id=1001 neighborhood_id=7 only_head=1",
        vorn_scriptable_command("neighborhood_accept_invite", {{"neighborhood_id", 9}, {"only_head", 1}}));
    play("wait 2s\nexpect state country/neighborhoods text~\"Reed Valley\"");
    play("expect not state country/neighborhoods text~\"Far Shore\"");
}

} // namespace
} // namespace city
