/*
 * Exercises the marketplace's record keeping and slot rules through free functions and the
 * scripting object, without tapping through its windows. The fixture fixes the server time at
 * `now` and binds the scripting object that the game has plugged in. Tests then feed JSON records
 * through scripted `state` and `response` lines and read them back as text or as copies. Offer
 * checks work on a lone JSON view plus the server's clock, whereas slot sorting also depends on
 * level, unlockers and configuration. Publication is covered from both ends: gathering the items,
 * and the refusal when no record is held.
 */
#include "engine/commands/command.h"
#include "engine/marketplace/marketplace_scripting.h"
#include "engine/model/game.h"
#include "engine/model/state_node.h"
#include "harness/game_test.h"
#include "marketplace/city_marketplace_slots.h"
#include "marketplace/commands/marketplace_own_slot_cmds.h"
#include "marketplace/dialogs/city_marketplace_global_offer_dlg.h"
#include "marketplace/marketplace_scripting_common.h"

namespace city::marketplace {
namespace {

constexpr std::int64_t now = 1'000'000;

class marketplace_test : public game_test {
protected:
    marketplace_test() { play(fmt::format("server-time {}", now)); }

    /// Replaces the player's record, as a server's answer would.
    void own_record(std::string_view record)
    {
        // The doubled braces are fmt escapes for single ones. The record is spliced in unquoted,
        // so it must itself be valid JSON; a caller who wants a JSON string passes the quotes too.
        play(fmt::format(R"(response {{"country": {{"marketplace": {{"$text": {}}}}}}})", record));
    }

    // Both times are absolute server seconds, and `up_time` is JSON text, so it can be a number or
    // `null`. The parse result is dereferenced unchecked, so the arguments must form valid JSON.
    static json_value offer(std::int64_t state, std::int64_t expire_time, std::string_view up_time = "null")
    {
        return *json_value::parse(fmt::format(
            R"({{"state": {}, "expire_time": {}, "up_time": {}, "cost_buy_real": 9}})", state, expire_time, up_time));
    }

    // Bound after the base class has been constructed and before this constructor's body runs.
    // Being a reference, it keeps naming the game's own object even while a test has another one
    // plugged in.
    marketplace_scripting_common& m_scripting = *get_marketplace_scripting_object();
};

TEST_F(marketplace_test, an_offer_is_alive_expired_bought_or_promoted_by_its_state_and_the_second)
{
    struct case_ {
        std::int64_t state;
        std::int64_t expire_time;
        std::string up_time;
        bool alive, expired, bought, promoted;
        std::int64_t to_expire;
    };
    // The bounds differ: an offer expiring exactly at `now` is already expired, while one whose
    // `up_time` equals `now` is still promoted. State 1 reads as bought and not expired even 100
    // seconds late, with -1 rather than -100 as its remaining time. State 2 reads as expired with
    // 100 seconds left, and its future `up_time` does not make it promoted.
    const case_ cases[] = {
        {0, now + 5, "null", true, false, false, false, 5},
        {0, now, "null", false, true, false, false, 0},
        {0, now - 1, "null", false, true, false, false, -1},
        {0, now + 5, fmt::format("{}", now), true, false, false, true, 5},
        {0, now + 5, fmt::format("{}", now - 1), true, false, false, false, 5},
        {1, now - 100, "null", false, false, true, false, -1},
        {2, now + 100, fmt::format("{}", now + 9), false, true, false, false, 100},
    };
    for (const case_& each : cases) {
        const json_value tested = offer(each.state, each.expire_time, each.up_time);
        const std::string name = tested.dump();
        EXPECT_EQ(check_offer_is_alive(tested.view()), each.alive) << name;
        EXPECT_EQ(check_offer_is_expired(tested.view()), each.expired) << name;
        EXPECT_EQ(check_offer_is_bought(tested.view()), each.bought) << name;
        EXPECT_EQ(is_promoted_slot(tested.view()), each.promoted) << name;
        EXPECT_EQ(get_time_to_expire(tested.view()), each.to_expire) << name;
    }
    EXPECT_FALSE(check_offer_is_alive(json_view()));
    EXPECT_EQ(get_time_up_time(json_view()), -1);

    // The search compares direct values only: the 4 inside the nested array under "c" is not
    // found, yet the same 4 is found when the array itself is searched.
    const json_value table = *json_value::parse(R"({"a": 3, "b": "3", "c": [4]})");
    EXPECT_TRUE(find_value_in_table(table.view(), json_value("3")));
    EXPECT_FALSE(find_value_in_table(table.view(), json_value(4)));
    EXPECT_TRUE(find_value_in_table((*json_value::parse("[1, 4]")).view(), json_value(4)));
}

TEST_F(marketplace_test, own_slots_show_by_view_order_then_open_then_locked)
{
    // Five slots; at level 20 slots 0 to 2 are open.
    EXPECT_EQ(sorted_own_slots(json_value::object().view()), (std::vector<std::int64_t>{0, 1, 2, 3, 4}));
    // A slot with a `view_order` precedes those without one, even if it is locked: slot 4 comes
    // before slot 3 in the first case. In the second, 2 and 0 lead by view order, then open slot
    // 1, then locked 3 and 4. Having an offer does not affect the place.
    const std::pair<std::string_view, std::vector<std::int64_t>> cases[] = {
        {R"({"0": {"view_order": 0}, "1": {"view_order": 1}, "2": {"view_order": 2}, "4": {"view_order": 3}})",
            {0, 1, 2, 4, 3}},
        {R"({"0": {"view_order": 1, "offer": {}}, "2": {"view_order": 0}})", {2, 0, 1, 3, 4}},
        // Gaps and repeats: by view order, then by index.
        {R"({"4": {"view_order": 7}, "3": {"view_order": 2}, "1": {"view_order": 2}})", {1, 3, 4, 0, 2}},
        // Entries of slots that are not configured play no part.
        {R"({"9": {"view_order": 0}, "x": {"view_order": 0}})", {0, 1, 2, 3, 4}},
    };
    for (const auto& [own, order] : cases)
        EXPECT_EQ(sorted_own_slots(json_value::parse(own)->view()), order) << own;

    // Level 1 leaves slots 0 and 1 open, and the unlocker opens slot 4 regardless of level, so 4
    // moves ahead of the locked 2 and 3.
    play("set level 1\nset unlocker marketplace_slot_unlock_4 true");
    EXPECT_EQ(sorted_own_slots(json_value::object().view()), (std::vector<std::int64_t>{0, 1, 4, 2, 3}));
    play("config marketplace {}");
    EXPECT_TRUE(sorted_own_slots(json_value::object().view()).empty());
}

TEST_F(marketplace_test, records_keep_what_the_game_does_not_read_and_copies_are_the_callers)
{
    own_record(R"({"own": {"0": {"view_order": 0, "offer": {"up_time": null, "extra": [1, 2]}}}, "later": true})");
    std::optional<json_value> copy = m_scripting.get_own_marketplace_table_copy();
    ASSERT_TRUE(copy);
    // Writing to the copy must not reach the held record, so the text below has no slot "1". It
    // does keep "extra" and "later", and its keys come out in alphabetical order.
    copy->set("1", json_value().set("view_order", 1));
    EXPECT_EQ(m_scripting.get_json_marketplace_table(),
        R"({"later":true,"own":{"0":{"offer":{"extra":[1,2],"up_time":null},"view_order":0}}})");

    // A node that is no object leaves the record alone; a record without "own" has no copy of it.
    for (const auto* text : {"\"[]\"", "\"{broken\"", "5"}) {
        own_record(text);
        EXPECT_NE(m_scripting.get_json_marketplace_table(), "") << text;
        EXPECT_TRUE(logged("holds no JSON object")) << text;
    }
    own_record(R"({"global": {}})");
    EXPECT_FALSE(m_scripting.get_own_marketplace_table_copy());
    EXPECT_TRUE(m_scripting.get_global_marketplace_table_copy());
    EXPECT_FALSE(m_scripting.get_friend_marketplace_table_copy());
}

TEST_F(marketplace_test, before_any_record_the_tables_read_empty_and_a_publication_changes_nothing)
{
    // A game whose state has not yet brought the node.
    marketplace_scripting_common fresh;
    stand_in_plug<marketplace_scripting>(&fresh);
    // Puts the game's object back even when a failed ASSERT leaves the test early. It is declared
    // after `fresh` and therefore destroyed first, so the plug never points at a dead object.
    struct plugged_back {
        marketplace_scripting_common* held;
        ~plugged_back() { stand_in_plug<marketplace_scripting>(held); }
    } const restore{&m_scripting};
    EXPECT_EQ(fresh.get_json_marketplace_table(), "");
    // With no record held, the copy is an empty object, not an absent one; absence is the answer
    // for a record that lacks "own".
    ASSERT_TRUE(fresh.get_own_marketplace_table_copy());
    EXPECT_TRUE(fresh.get_own_marketplace_table_copy()->view().members().empty());

    play(
        R"(schedule marketplace_publish head_with_barn=1 marketplace=1 items={"barn":[{"q":2}]} item_id=3211 quantity=2 real_cost=5 slot_index=0 user_id=1001)");
    EXPECT_EQ(
        last_refusal(), "[marketplace_scripting_common] set_own_marketplace_table: no marketplace record is held");
    // The refusal must come before anything is paid: the two items are still in the barn and the
    // coins are untouched.
    play("expect barn mp_copper_wire 2\nexpect coins 10000");
    EXPECT_EQ(fresh.get_json_marketplace_table(), "");
}

TEST_F(marketplace_test, a_whole_state_without_the_nodes_keeps_both_records)
{
    play(R"(state {"country": {"friend_marketplace": {"$text": {"global": {"offers": [{"user_id": "77"}]}}}}})");
    const std::string own = m_scripting.get_json_marketplace_table();
    const std::string visited = m_scripting.get_json_friend_marketplace_table();
    // A null node means that nothing was brought, not that the record is to be cleared.
    play(R"(state {"country": {"marketplace": null, "friend_marketplace": null}})");
    EXPECT_EQ(m_scripting.get_json_marketplace_table(), own);
    EXPECT_EQ(m_scripting.get_json_friend_marketplace_table(), visited);
    play("expect state country/friend_marketplace text~77");
}

TEST_F(marketplace_test, friend_offers_show_only_when_the_own_global_list_has_the_owner_as_seller)
{
    play(R"(state {"country": {"friend_marketplace": {"$text": {"global": {"offers": [{"user_id": "77"}]}}}}})");
    play("set owner 77");
    EXPECT_FALSE(m_scripting.can_show_friend_offers());
    // Seller ids are numbers here while the owner is set as text, and they still match. The two
    // entries have states 1 and 2, so an offer's state does not decide whether friend offers show.
    own_record(R"({"own": {}, "global": {"offers": [{"user_id": 78, "state": 1}, {"user_id": 77, "state": 2}]}})");
    EXPECT_TRUE(m_scripting.can_show_friend_offers());
    play("set owner 78");
    EXPECT_TRUE(m_scripting.can_show_friend_offers());
    play("set owner me");
    EXPECT_FALSE(m_scripting.can_show_friend_offers());
}

TEST_F(marketplace_test, a_message_while_the_global_window_is_closed_does_nothing)
{
    play(R"(response {"messages": [{"code": "marketplace_offer_bought", "item_id": 3211, "offer_id": 5},
        {"code": "marketplace_offer_already_bought", "offer_id": 5}]})");
    play("expect not window\nexpect not flight");
}

TEST_F(marketplace_test, a_page_of_two_rows_holds_every_offer_once)
{
    using dlg = city_marketplace_global_offer_dlg;
    // With 3 columns a page holds 6 offers in 3 cells, and a last, partly filled page needs
    // min(rest, 3) cells. So 7 offers take 3 + 1 = 4 cells, and 9 take 3 + 3 = 6.
    const std::pair<int, int> counts[] = {{0, 0}, {2, 2}, {5, 3}, {6, 3}, {7, 4}, {9, 6}, {13, 7}};
    for (const auto& [offers, cells] : counts)
        EXPECT_EQ(dlg::calculate_cells_count(offers, 3), cells) << offers;

    // Slot ids count from 1 and run along the top row first. Cell 3 opens the second page at 7,
    // since 4 to 6 are the lower row of the first; in general the top is cell / 3 * 6 + cell % 3 +
    // 1.
    const std::pair<int, int> tops[] = {{0, 1}, {1, 2}, {2, 3}, {3, 7}, {4, 8}, {5, 9}, {6, 13}};
    for (const auto& [cell, top] : tops)
        EXPECT_EQ(dlg::calculate_top_slot_id_by_cell_id(cell, 3), top) << cell;
}

TEST_F(marketplace_test, the_items_list_takes_gifts_by_sender_first_then_the_storage)
{
    play(R"(state {"country": {"barn": {"mp_silk_roll": 10}, "received_gifts": {"gift": [
        {"type_name": "mp_silk_roll", "quantity": 2, "from_user_id": "a"},
        {"type_name": "mp_clay_jar", "quantity": 4, "from_user_id": "a"},
        {"type_name": "mp_silk_roll", "quantity": 1, "from_user_id": "b"},
        {"type_name": "mp_silk_roll", "quantity": 3, "from_user_id": "a"}]}}})");
    // Gifts are used in their listed order and summed by sender: 2 from a, 1 from b, then 2 of the
    // last 3 from a, giving a 4 and b 1.
    EXPECT_EQ(get_items_for_marketplace_publish_cmd("mp_silk_roll", 5),
        R"({"gift":[{"f_id":"a","q":4},{"f_id":"b","q":1}]})");
    // All 6 matching gifts go first, and the barn supplies the remaining 2.
    EXPECT_EQ(get_items_for_marketplace_publish_cmd("mp_silk_roll", 8),
        R"({"barn":[{"q":2}],"gift":[{"f_id":"a","q":5},{"f_id":"b","q":1}]})");
    // One more than the 6 gifts and 10 stored items together, so no partial list is returned.
    EXPECT_EQ(get_items_for_marketplace_publish_cmd("mp_silk_roll", 17), std::nullopt);
    EXPECT_TRUE(logged("quantity items in barn is not enought"));
    EXPECT_EQ(get_items_for_marketplace_publish_cmd("mp_oak_beam", 1), std::nullopt);
    // A publication that has no items list throws instead of yielding a command, so a failed
    // gathering cannot be sent on.
    EXPECT_THROW(create_marketplace_publish_cmd("1001", 3213, 5, 17, "0", std::nullopt), error);
    EXPECT_THROW(create_marketplace_publish_cmd("1001", 3213, 5, 17, "0", ""), error);
}

} // namespace
} // namespace city::marketplace
