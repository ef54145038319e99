/*
 * Drives the marketplace windows as a player would, by tapping buildings and buttons, and checks
 * the widgets shown and the commands sent. Each test first loads a marketplace record and, where
 * the reply matters, scripts the server's answer before the tap that triggers it. Waits then move
 * time past expiry, promotion or reply moments. Later tests visit another player's city, where the
 * same offers window opens in a plain or a friend mode.
 */
#include "engine/model/rooms_api.h"
#include "harness/game_test.h"

namespace city {
namespace {

constexpr std::int64_t now = 1'000'000;

class marketplace_windows_test : public game_test {
protected:
    // The preparation goes to the base constructor because settings such as the device must be in
    // place before the game is set up; the clock is set only afterwards.
    explicit marketplace_windows_test(std::string_view preparation = "") : game_test(preparation)
    {
        play(fmt::format("server-time {}", now));
    }

    // Puts offer 4 into slot 0, expiring `expire_in` seconds after `now`. By default its promotion
    // ends at 1000002, two seconds after `now`. The global list names seller 5202, the player whom
    // the visiting tests go to.
    void live_offer_in_first_slot(std::int64_t expire_in, std::string_view up_time = "1000002")
    {
        play(fmt::format(R"(state {{"country": {{"marketplace": {{"$text": {{"own": {{"0": {{"view_order": 0, "offer":
            {{"offer_id": 4, "item_id": 3211, "quantity": 1, "cost_buy_real": 5, "expire_time": {}, "up_time": {}, "state": 0}}}}}},
            "global": {{"offers": [{{"user_id": "5202", "offer_id": 501}}]}}}}}}}}}})",
            now + expire_in, up_time));
    }
};

TEST_F(marketplace_windows_test, an_offer_left_open_counts_down_and_turns_expired_once)
{
    live_offer_in_first_slot(4, "null");
    // Widgets count from 1, so `slot_1` shows slot index 0, the one with view order 0.
    play("tap-object marketplace_my_offers_buildsite\ntap show_button\nexpect visible slot_1/up_button");
    // The first timer pass of a new cell comes at once.
    play("expect widget slot_1/time_label caption=00:03");
    // Slightly more than a second, so that each wait crosses one tick of the label without landing
    // on its edge.
    wait(1100);
    play("expect widget slot_1/time_label caption=00:02");
    wait(1100);
    play("expect widget slot_1/time_label caption=00:01");
    // Brings the total wait to 5.2 seconds, beyond the offer's 4.
    wait(3000);
    play("expect visible slot_1/clear_button\nexpect widget slot_1/exsist_slot_widget color_type=orange");
    // Only what follows the mark is looked at. The expired cell must stay as it is and send
    // nothing by itself, however long the window remains open.
    mark();
    wait(3000);
    EXPECT_TRUE(traced("sent").empty());
    EXPECT_TRUE(at("slot_1/clear_button"));
}

TEST_F(marketplace_windows_test, a_promoted_offer_takes_no_tap_and_may_be_promoted_again_when_its_time_is_over)
{
    live_offer_in_first_slot(100, "1000002");
    play("tap-object marketplace_my_offers_buildsite\ntap show_button\nexpect visible slot_1/up_section");
    play("mark\ntap slot_1/exsist_slot_widget\nexpect not sent");
    // Passes the promotion's end at two seconds while the offer itself still has most of its 100
    // left, so the cell returns to offering a promotion instead of turning expired.
    wait(4000);
    play("expect visible slot_1/up_button\nexpect hidden slot_1/up_section");
    // The same tap on the slot that sent nothing during the promotion now sends the command, with
    // the zero-based slot index.
    play("tap slot_1/exsist_slot_widget\nexpect sent marketplace_up_slot_priority slot_index=0");
}

TEST_F(marketplace_windows_test, the_money_badge_rises_also_when_the_answer_rebuilds_the_cells)
{
    play(fmt::format(R"(state {{"country": {{"marketplace": {{"$text": {{"own": {{"0": {{"view_order": 0, "offer":
        {{"offer_id": 4, "item_id": 3211, "quantity": 1, "cost_buy_real": 5, "expire_time": {}, "state": 1}}}}}}}}}}}}}})",
        now + 100));
    // The answer returns slot 0 without its offer, so the cells are rebuilt while the badge is
    // rising. It carries no gold, so the 105 expected below does not come from this text.
    play(R"(server answer marketplace_get_reward {"country": {"marketplace": {"$text": {"own": {"0": {"view_order": 0}},
        "global": {"offers": [], "generated_at": 0}}}}})");
    play("tap-object marketplace_my_offers_buildsite\ntap show_button\ntap slot_1/take_button");
    play("expect gold 105\nexpect visible slot_1/empty_slot_widget");
    // The badge must outlive the rebuilding of its cell: the slot already shows as empty while +5,
    // the sold offer's `cost_buy_real`, is still visible. Three seconds later it is gone.
    play("expect visible slot_1/take_gold_widget\nexpect widget slot_1/take_gold_widget/tb_label caption=+5");
    wait(3000);
    play("expect hidden slot_1/take_gold_widget");
}

TEST_F(marketplace_windows_test, a_promotion_is_heard_also_when_the_answer_rebuilds_the_cells)
{
    live_offer_in_first_slot(100, "null");
    // Sends back the same offer with `up_time` 50 seconds ahead. The new cells must show the
    // promotion from this record, and the quest event must still be counted once although the
    // tapped cell has been replaced.
    play(fmt::format(
        R"(server answer marketplace_up_slot_priority {{"country": {{"marketplace": {{"$text": {{"own": {{"0":
        {{"view_order": 0, "offer": {{"offer_id": 4, "item_id": 3211, "quantity": 1, "cost_buy_real": 5,
        "expire_time": {}, "up_time": {}, "state": 0}}}}}}, "global": {{"offers": [], "generated_at": 0}}}}}}}}}})",
        now + 100, now + 50));
    play("tap-object marketplace_my_offers_buildsite\ntap show_button\ntap slot_1/up_button");
    play("expect sent marketplace_up_slot_priority slot_index=0\n"
         "expect quest_event marketplace_advertisement_quest:marketplace_up_slot_priority 1");
    play("expect visible slot_1/up_section\nexpect hidden slot_1/up_button");
}

TEST_F(marketplace_windows_test, a_refused_cancel_behind_an_answer_that_brought_the_slots_anew_leaves_the_servers_slots)
{
    // Deliberately stops before the offer's closing brace, so that the first state can close it at
    // once and the later answer can append an `up_time`. `expired` below is a complete slot.
    const std::string live = fmt::format(R"("offer": {{"offer_id": 4, "item_id": 3211, "quantity": 1,
        "cost_buy_real": 5, "expire_time": {}, "state": 0)",
        now + 100);
    const std::string expired = fmt::format(R"({{"view_order": 1, "offer": {{"offer_id": 5, "item_id": 3211,
        "quantity": 1, "cost_buy_real": 5, "expire_time": {}, "state": 0}}}})",
        now - 10);
    play(fmt::format(R"(state {{"country": {{"marketplace": {{"$text": {{"own": {{"0": {{"view_order": 0, {}}}}},
        "1": {}}}, "global": {{"offers": []}}}}}}}}}})",
        live, expired));
    // The server has sold the third slot's offer meanwhile; the promotion's answer says so.
    play(fmt::format(R"(server answer marketplace_up_slot_priority {{"country": {{"marketplace": {{"$text": {{"own":
        {{"0": {{"view_order": 0, {}, "up_time": {}}}}}, "1": {}, "2": {{"view_order": 2, "offer": {{"offer_id": 6,
        "item_id": 3211, "quantity": 1, "cost_buy_real": 7, "expire_time": {}, "state": 1}}}}}},
        "global": {{"offers": []}}}}}}}}}} after 1s
        server refuse marketplace_cancel after 2s
        schedule marketplace_up_slot_priority marketplace=1 slot_index=0 only_head=1 user_id=1001
        schedule marketplace_cancel head_with_barn=1 marketplace=1 slot_index=1 only_head=1 user_id=1001)",
        live, now + 50, expired, now + 100));
    // An empty refusal shows that the game itself accepted both commands, so the later refusal can
    // only be the server's.
    ASSERT_EQ(last_refusal(), "");
    wait(2500);
    ASSERT_EQ(traced("server refused marketplace_cancel").size(), 1U);
    // Restoring the slots as they stood before the cancel would lose offer 6, which only the
    // promotion's answer brought. Offer 5, removed by the cancel, must be there again as the
    // server listed it.
    play("expect state country/marketplace \"text~\\\"offer_id\\\":6\"");
    play("expect state country/marketplace \"text~\\\"offer_id\\\":5\"");
}

TEST_F(marketplace_windows_test, the_info_buttons_open_the_three_steps)
{
    play("tap-object marketplace_my_offers_buildsite\ntap show_button\ntap info_button");
    play("expect window info_dlg_3_cells\nexpect text Marketplace");
    play(
        "expect text \"Promote your offers to get proffit\"\nexpect widget cell_image_3 texture_name~marketplace_exchange_info_2");
}

TEST_F(marketplace_windows_test, a_plain_visit_turns_to_the_trading_house_and_opens_it)
{
    live_offer_in_first_slot(100);
    // No callback is passed, and here the visit itself moves the focus to the building and opens
    // the window, which asks for a generated list.
    ASSERT_TRUE(framework().rooms_api().visit_to_friend_and_activate_object("5202", 0, 0, -1));
    settle();
    play("expect state country owner_id=5202\nexpect focus marketplace_global_offers_buildsite 2");
    play("expect window city_marketplace_global_offer_dlg\nexpect sent marketplace_generate_list");
    // Other players' buildings of the visited city stay out of the player's own slots.
    play("expect state country/marketplace \"text~\\\"offer_id\\\":4\"");
}

TEST_F(marketplace_windows_test, in_friend_mode_there_are_no_names_no_visits_and_no_countdown)
{
    live_offer_in_first_slot(100);
    // The added callback, though empty, makes this a different kind of visit: the test opens the
    // friend window itself through an action, and the window sends `marketplace_request_list`
    // instead of `marketplace_generate_list`.
    ASSERT_TRUE(framework().rooms_api().visit_to_friend_and_activate_object("5202", 0, 0, -1, [] {}));
    settle();
    play("action 1 action_show_marketplace_friend_dialog\nexpect window city_marketplace_global_offer_dlg");
    play("expect sent marketplace_request_list\nexpect widget offers_spinboard cell_count=3");
    wait(2000);
    play("expect hidden timer_label\nexpect hidden refresh_button\nexpect hidden offers_widget_2/goto_button");
    // One of the visited player's offers: nothing is asked of the player's own list.
    play("set gold 100\ntap offers_widget_2/buy_button_long");
    play("expect sent marketplace_buy_offer offer_user_id=5202 offer_id=507");
}

TEST_F(marketplace_windows_test, sellers_go_by_their_cities_or_by_their_names_as_the_player_has_chosen)
{
    play("tap-object marketplace_global_offers_buildsite\ntap show_button");
    // Each setting is checked on two labels. The first widget switches from city to personal name,
    // while widget 4 has a personal name under the city setting and widget 3 a city under the name
    // setting, so one window can mix both kinds.
    play("expect widget offers_widget_1/user_name_label caption=Amberfield");
    play("expect widget offers_widget_4/user_name_label \"caption=Edda Brisk\"");
    play("back\njump 11m\nsetting priority_friends_name true\ntap-object marketplace_global_offers_buildsite");
    play("expect widget offers_widget_1/user_name_label \"caption=Mira Holt\"");
    play("expect widget offers_widget_3/user_name_label caption=Saltmere");
}

class tablet_windows_test : public marketplace_windows_test {
protected:
    // The device is passed as preparation, because a line played in this constructor's body would
    // run after the base had already set up the game.
    tablet_windows_test() : marketplace_windows_test("device tablet") {}
};

TEST_F(tablet_windows_test, the_money_badge_is_larger_on_a_tablet)
{
    play(fmt::format(R"(state {{"country": {{"marketplace": {{"$text": {{"own": {{"0": {{"view_order": 0, "offer":
        {{"offer_id": 4, "item_id": 3211, "quantity": 1, "cost_buy_real": 5, "expire_time": {}, "state": 1}}}}}}}}}}}}}})",
        now + 100));
    // No answer is scripted for the reward here, unlike in the phone case, yet the gold still
    // reaches 105.
    play("tap-object marketplace_my_offers_buildsite\ntap show_button\ntap slot_1/take_button");
    play("expect widget slot_1/take_gold_widget width=68\nexpect gold 105");
}

} // namespace
} // namespace city
