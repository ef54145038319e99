/*
 * Checks how clan quests and order slots are read from state updates, merged, written back,
 * expired and priced. The fixture plays one scenario, so the tests start from the same quests,
 * houses and slots. A test then usually sends a further state step and compares the records that
 * the two managers return. Where a reload or a config change comes in between, the records are
 * copied first, so that old and new values can be compared.
 */
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/state_node.h"
#include "harness/game_test.h"
#include "harness/growth.h"
#include "neighborhood/quests/generated_quests_manager.h"
#include "neighborhood/quests/order_slots_manager.h"

namespace city::neighborhood {
namespace {

class clan_quest_records : public game_test {
protected:
    clan_quest_records() { play("include ../../../scenarios/neighborhood/clan_quests.steps"); }

    generated_quests_manager& quests() { return *get_generated_quests_manager(); }
    order_slots_manager& slots() { return *get_order_slots_manager(); }

    // Sends a null for the node before the new content. The elements are pasted into the step as
    // they stand, so they must be the text of one complete JSON object.
    void quests_node(std::string_view elements)
    {
        play("state {\"country\": {\"generated_quests\": null}}");
        play("state {\"country\": {\"generated_quests\": " + std::string(elements) + "}}");
    }
};

TEST_F(clan_quest_records, quests_read_their_goals_slot_and_times)
{
    // The id may be given as text, as here, or as a number, as in the tests below.
    const shared_quest order = quests().get_generated_quest_by_id("21");
    ASSERT_TRUE(order);
    EXPECT_EQ(order->quest_type, generated_quest_order);
    // The record holds a point in server time and not the seconds left, so the expectation adds
    // 1800 to the clock.
    EXPECT_EQ(order->time, game().get_server_time_sec() + 1800);
    ASSERT_TRUE(order->goals);
    EXPECT_EQ(order->goals->front().action, "pick_house");
    EXPECT_EQ(order->goals->front().images.size(), 1U);
    EXPECT_EQ(order->counters, std::vector<amount>{4}) << "copied from the order slot";
    EXPECT_EQ(order->duration, 3600);
    EXPECT_EQ(order->order_version, 1);
    EXPECT_EQ(order->yml_id, -1) << "a key that the additional data lacks";
    // The key is "event", although the goal checked above has the action pick_house.
    ASSERT_EQ(quests().get_goals_by_action_map().at("event").size(), 2U);
}

TEST_F(clan_quest_records, odd_elements_read_leniently)
{
    // Quest 5 has data that is no JSON. Quest 6 comes twice, first with its group key as the text
    // "17", then with the number 17, a list of rooms and a state.
    quests_node(
        R"({"generated_quest_order": [{"id": 5, "data": "not json"}, {"id": 6, "data": "{\"g\": [{\"g\": \"17\"}]}"},
        {"id": 6, "state": 2, "time_left": 10, "data": "{\"g\": [{\"g\": 17, \"r\": [0, 2]}]}"}]})");
    const shared_quest bare = quests().get_generated_quest_by_id(5);
    ASSERT_TRUE(bare);
    // Unreadable data leaves the optional fields empty, but the quest itself is still kept.
    EXPECT_FALSE(bare->goals);
    EXPECT_FALSE(bare->item_id);
    EXPECT_FALSE(bare->counters);
    EXPECT_EQ(bare->time, game().get_server_time_sec() - 1) << "without time_left it has expired";
    const shared_quest later = quests().get_generated_quest_by_id(6);
    EXPECT_EQ(later->state, 2) << "the later element of an id wins";
    // Neither goal of quest 6 has a "t", "a" or "k", so they belong under the empty key. One
    // entry, not two, shows that the goal of the replaced element does not stay in the map.
    EXPECT_EQ(quests().get_goals_by_action_map().at("").size(), 1U);
}

TEST_F(clan_quest_records, a_pending_completion_survives_any_parse_and_the_node_writes_back)
{
    // The mark is set on the live record, as if the player had just completed the quest and the
    // server had not yet confirmed it.
    quests().write_quest(21)->state = static_cast<int>(quest_state::complete_pending);
    // The parsed value is kept in a local because the node is built from a view of it.
    const auto answer = json_value::parse(R"({"country": {"generated_quests": {"generated_quest_order": [
        {"id": 21, "state": 1, "time_left": 5, "data": "{}"}]}}})");
    quests().parse_response_data(state_node::from_json("", answer->view()));
    ASSERT_TRUE(quests().get_generated_quest_by_id(21));
    // The update carries state 1 and empty data. Taking it over would lose both the pending mark
    // and the goals.
    EXPECT_TRUE(quests().get_generated_quest_by_id(21)->is(quest_state::complete_pending));
    EXPECT_TRUE(quests().get_generated_quest_by_id(21)->goals) << "with all its earlier fields";
    // The update lists only quest 21, so quest 22 is not found after it.
    EXPECT_FALSE(quests().get_generated_quest_by_id(22));

    quests_node(R"({"generated_quest_buildsite": [{"id": 30, "state": 0, "time_left": 60,
        "data": "{\"g\": [{\"t\": \"event\", \"a\": \"pick_house\", \"k\": \"event\", \"c\": 2, \"g\": 44, \"r\": [0]}], \"r\": [{\"9061\": 1}]}"}]})");
    ASSERT_TRUE(quests().get_generated_quest_by_id(30));
    // Copied by value, so that the comparison after the reload is with the old values and not with
    // a record that the reload may have touched.
    const generated_quest before = *quests().get_generated_quest_by_id(30);
    play("reload");
    ASSERT_TRUE(quests().get_generated_quest_by_id(30));
    const generated_quest after = *quests().get_generated_quest_by_id(30);
    EXPECT_EQ(after.goals, before.goals) << "group key and rooms come back";
    EXPECT_EQ(after.rewards, before.rewards);
    EXPECT_EQ(after.time, before.time);
}

TEST_F(clan_quest_records, without_the_node_nothing_changes)
{
    // The update has no generated_quests key at all, which differs from the explicit null that
    // quests_node sends first.
    play("state {\"country\": {\"neighborhood_id\": \"7\"}}");
    EXPECT_TRUE(quests().get_generated_quest_by_id(21));
}

TEST_F(clan_quest_records, slots_merge_by_house_and_index)
{
    // With "$all" false the listed slots are merged into those already known, matched by
    // data_index within house 9500.
    play(R"(state {"country": {"neighborhood_order_slots": {"$all": false, "$text": {"9500": [
        {"data_index": 1, "data_version": 2, "type": "", "counters": "", "user_id": ""},
        {"data_index": 3, "data_version": 1, "type": "", "counters": "-1", "user_id": "2002",
         "data_text": "[{\"g\": [{\"c\": 4}, {\"c\": 6}]}]"},
        {"data_index": 4, "type": "port", "counters": "-1"},
        {"data_version": 9}]}}}})");
    const std::vector<order_slot> house = *slots().get_orders_by_item("9500");
    ASSERT_EQ(house.size(), 2U) << "slot 1 replaced, a done port slot dropped, one without index skipped";
    EXPECT_EQ(house[0].data_version, 2);
    EXPECT_TRUE(slots().order_is_pure(&house[0]));
    // A counter of -1 stands for a done order. It is replaced by the totals of the goals in
    // data_text, here 4 and 6.
    EXPECT_EQ(house[1].counters, (std::vector<amount>{4, 6})) << "another member's done order shows full";
    EXPECT_EQ(house[1].ready, slot_ready_state::wait);

    // Done like slot 3, but taken by user 1001, who is the player here, so it is ready instead of
    // waiting.
    play(R"(state {"country": {"neighborhood_order_slots": {"$all": false, "$text": {"9500": [
        {"data_index": 5, "data_version": 1, "type": "", "counters": "-1", "user_id": "1001"}]}}}})");
    EXPECT_EQ(slots().get_orders_by_item("9500")->back().ready, slot_ready_state::ready) << "the player's own";

    // With "$all" true the old slots go even though the text holds nothing usable.
    play(R"(state {"country": {"neighborhood_order_slots": {"$all": true, "$text": "broken"}}})");
    EXPECT_TRUE(slots().slots().empty());
}

TEST_F(clan_quest_records, a_long_update_of_a_house_merges_in_proportion_to_its_slots)
{
    // Only play(update) is timed; building the text and checking the result stay outside the
    // measurement.
    const double growth = growth_per_item(20'000, [&](int count) {
        std::string listed;
        // The modulo makes the last index repeat the first: a count of 5 lists 0, 1, 2, 3, 0. Four
        // slots remain in the order 1, 2, 3, 0, because a replaced slot moves to the end. The
        // count has to be at least 3 for these expectations to hold.
        for (int index = 0; index < count; ++index)
            listed += fmt::format(R"({}{{"data_index": {}, "data_version": 1, "type": "", "counters": ""}})",
                index ? ", " : "", index % (count - 1));
        const std::string update =
            R"(state {"country": {"neighborhood_order_slots": {"$all": false, "$text": {"9500": [)" + listed + "]}}}}";
        const double seconds = seconds_of([&] { play(update); });
        const std::vector<order_slot> house = *slots().get_orders_by_item("9500");
        EXPECT_EQ(house.size(), static_cast<std::size_t>(count - 1)) << "the last slot replaces the first";
        EXPECT_EQ(house.front().data_index, 1);
        EXPECT_EQ(house.back().data_index, 0);
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

TEST_F(clan_quest_records, a_written_slot_reads_back_with_its_duration)
{
    // Copied before the reload; the pointer is looked up again afterwards instead of being reused.
    const order_slot before = *slots().get_order_by_item_and_index("9500", 1, 1, true);
    play("reload");
    const order_slot* after = slots().get_order_by_item_and_index("9500", 1, 1, true);
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, before);
    // Equality alone would also hold if the duration were missing on both sides.
    EXPECT_EQ(after->duration, 3600);
}

TEST_F(clan_quest_records, force_prices)
{
    order_slot slot = *slots().get_order_by_item_and_index("9500", 1, 1, true);
    EXPECT_EQ(slots().get_order_force_complete_price(&slot), 9) << "(10 - 4) / 10 * 50 * 0.3";
    slot.counters = {12};
    EXPECT_EQ(slots().get_order_force_complete_price(&slot), 0) << "progress is capped at the total";
    slot.rewards.reset();
    // Without rewards there is nothing to compute from, so the price is 99, the same as for a null
    // slot below.
    EXPECT_EQ(slots().get_order_force_complete_price(&slot), 99);
    play(R"(config generated_quests {"generated_quest_order": {"force_price": 10}})");
    // Read again from the manager, because the local copy has lost its rewards and has changed
    // counters.
    slot = *slots().get_order_by_item_and_index("9500", 1, 1, true);
    slot.counters = {9};
    // One tenth of the order is left, so the price is (10 - 9) / 10 * 3 * 10 = 3, with the new
    // force_price of 10 in place of 0.3.
    slot.rewards = std::vector<order_reward>{{{"9060", 3}}};
    EXPECT_EQ(slots().get_order_force_complete_price(&slot), 3) << "a hair above 3 rounds to hundredths first";
    EXPECT_EQ(slots().get_order_force_complete_price(nullptr), 99);
}

TEST_F(clan_quest_records, taken_port_slots_expire_and_owners_are_told_apart)
{
    EXPECT_TRUE(slots().check_need_update_field_on_user_leaved("1001"));
    EXPECT_FALSE(slots().check_need_update_field_on_user_leaved("2002"));
    mark();
    play("jump 31m");
    // Gives the game time to run on the new clock before the notification is expected.
    play("wait 2s");
    play("expect notified order_slots_manager_provider_id order_slots_updated");
    const std::optional<std::vector<order_slot>> port = slots().get_orders_by_item("9501");
    const std::optional<std::vector<order_slot>> administration = slots().get_orders_by_item("9500");
    ASSERT_TRUE(port && administration);
    // The house is still known and has an empty list, which is not the same as no list at all.
    EXPECT_TRUE(port->empty()) << "the port's taken order is gone";
    ASSERT_EQ(administration->size(), 1U) << "an administration slot stays";
    // The administration slot outlives the order taken in it, but no longer has an owner.
    EXPECT_FALSE(slots().get_order_owner(&administration->front()));
}

} // namespace
} // namespace city::neighborhood
