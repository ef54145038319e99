/*
 * Plays two timed offer windows through scripts and checks what they show, sell and send flying to
 * storage. A script line opens the starter pack, while the individual offer opens by itself once
 * its manager has read the offer from the state. Each fixture's open() sets the server time and
 * plays that state, so a test that needs other products changes the config first. Both windows let
 * a running purchase finish before they react to the end of their time.
 */
#include "engine/model/game.h"
#include "engine/offers/payments.h"
#include "engine/ui/widget.h"
#include "harness/game_test.h"
#include "offers/dialogs/offer_sale_dlg.h"
#include "offers/individual_offer_scripting_manager.h"

namespace city::offers {
namespace {

TEST(offer_sale_texts, prices_are_rounded_to_the_cent_in_their_shortest_form)
{
    // 0.125 is exact in binary and so lies truly halfway between 0.12 and 0.13: the tie goes up,
    // not to the even digit. 9.994 goes down, and trailing zeros are dropped, so 5 gives "5" and
    // not "5.00".
    const std::pair<double, std::string_view> cases[] = {
        {4.99, "4.99"}, {2.5, "2.5"}, {5, "5"}, {9.994, "9.99"}, {0.125, "0.13"}};
    for (const auto& [price, text] : cases)
        EXPECT_EQ(offer_sale_dlg::round_float(price), text) << price;
    for (std::string_view counter : {"gold", "coins", "exp", "auto", "population"})
        EXPECT_EQ(offer_sale_dlg::count_sign(counter), "+");
    EXPECT_EQ(offer_sale_dlg::count_sign("brick_certificate"), "x");
}

class starter_pack_dlg : public game_test {
protected:
    // The state's end_time holds the seconds that remain, not a point in time: 3000 is far below
    // the server time of 1000000, and open(2) runs out within a wait of 3s.
    void open(std::int64_t seconds_left = 3000)
    {
        play(fmt::format(R"(server-time 1000000
                            set barn starter_pack_token 1
                            state {{"country": {{"starter_pack": {{"$text": {{"end_time": {}}}}}}}}}
                            open show_starter_pack
                            expect window starter_pack_dlg)",
            seconds_left));
    }
};

TEST_F(starter_pack_dlg, the_cells_show_signed_counts_in_their_colours)
{
    open();
    play(R"(expect widget cell_1/count_lbl caption=+150
            expect widget cell_2/count_lbl caption=+20,000
            expect widget cell_3/count_lbl caption=x3
            expect text "A villa with a view of the bay" info_container_1/info_lbl
            expect visible info_btn
            tap info_btn
            expect window object_info_msgbox)");
    const rgba gold = at("cell_1/count_lbl").color();
    const rgba other = at("cell_3/count_lbl").color();
    EXPECT_DOUBLE_EQ(gold.g, 0.353);
    EXPECT_DOUBLE_EQ(other.r, 0.396);
}

TEST_F(starter_pack_dlg, a_pack_item_without_a_cell_is_neither_shown_nor_flown)
{
    // Of the five items the villa is the one without a cell: the flight names the other four. The
    // config is played before open() so that the window is built from this pack.
    play(R"(config money_barter {"starter_packs": [{"product_id": "p", "price": 2.5,
              "action_inventory_item": "starter_pack_token",
              "pack_items": [{"brick_certificate": 2}, {"gold": 5}, {"coins": 6}, {"exp": 7}, {"seaside_villa": 1}]}]})");
    open();
    play(R"(expect text "Buy for 2.5$" buy_lbl
            expect hidden info_container_1
            expect hidden info_container_2
            expect hidden info_btn
            expect text x2 building_count_lbl
            tap share_button
            tap purchase_success_box/ok_button
            expect flight brick_certificate,gold,coins,exp to storage)");
}

TEST_F(starter_pack_dlg, the_store_is_asked_for_its_price_until_it_answers)
{
    open();
    // The first request comes between 2.4s and 2.6s after opening, the next about 5s later. An
    // empty price is no answer: the asking goes on and the label keeps 4.99$. Once 4,99€ has
    // arrived, the last wait of 10s is long enough for two more requests, and none may come.
    play(R"(wait 2400ms
            expect not trace request_products_info
            wait 200ms
            expect trace request_products_info city.starter_pack.welcome
            wait 4900ms
            expect not trace request_products_info
            open store_price product=city.starter_pack.welcome price=""
            wait 200ms
            expect trace request_products_info
            wait 1s
            expect text "Buy for 4.99$" buy_lbl
            open store_price product=city.starter_pack.welcome price=4,99€
            wait 5s
            expect text "Buy for 4,99€" buy_lbl
            mark
            wait 10s
            expect not trace request_products_info)");
}

TEST_F(starter_pack_dlg, it_closes_when_the_time_runs_out_but_not_during_a_purchase)
{
    open(2);
    // The failure box holds the purchase open past the 2s that were left. The closing is put off,
    // not dropped: it follows within 400ms of ok_button. A second tap in between must not send a
    // second purchase.
    play(R"(open purchase_outcome result=failure
            tap share_button
            expect trace real_money_purchase
            wait 3s
            expect window starter_pack_dlg
            try-tap share_button
            expect not trace real_money_purchase city.starter_pack.welcome
            tap purchase_failure_box/ok_button
            wait 400ms
            expect closed starter_pack_dlg)");
}

TEST_F(starter_pack_dlg, a_failed_purchase_leaves_the_window_ready_to_buy_again)
{
    open();
    // With 3000s left, the window can close within 3s only because of the purchase that succeeded,
    // not because of the countdown.
    play(R"(open purchase_outcome result=failure
            tap share_button
            tap purchase_failure_box/ok_button
            expect window starter_pack_dlg
            open purchase_outcome result=success
            tap share_button
            tap purchase_success_box/ok_button
            wait 3s
            expect closed starter_pack_dlg)");
}

TEST_F(starter_pack_dlg, a_reset_of_its_manager_ends_the_countdown)
{
    open();
    play(R"(state {"country": {"starter_pack": {"$text": ""}}}
            wait 400ms
            expect closed starter_pack_dlg)");
}

class individual_offer_dlg : public game_test {
protected:
    individual_offer_scripting_manager& manager() { return *get_individual_offer_manager(); }
    // Nothing here opens the window: the manager does so within 600ms of reading the state. Here
    // "te" takes the seconds left, as open(2) shows by reaching the last chance after 3s.
    void open(std::int64_t seconds_left = 300)
    {
        play(fmt::format(R"(server-time 1000000
                            open iap_restore complete=true
                            state {{"country": {{"individual_offer": {{"$text": {{"b": 0.25, "i": 36002, "n": 1,
                              "rt": 100, "te": {}}}}}}}}}
                            wait 600ms
                            expect window individual_offer_dlg)",
            seconds_left));
    }
};

TEST_F(individual_offer_dlg, a_purchase_shows_the_bonus_resets_the_offer_and_flies_the_building_and_certificates)
{
    open();
    EXPECT_TRUE(manager().is_showing_dialog());
    // The pointer is taken before the tap and read while the purchase runs, so the manager must
    // keep this same product object until then. It is not read after the reset at the end.
    const individual_offer_product* product = manager().get_individual_offer();
    play("tap share_button");
    EXPECT_TRUE(manager().is_purchasing());
    EXPECT_EQ(product->bonus_display_amount, 100);
    play(R"(tap purchase_success_box/ok_button
            expect flight bay_pavilion,brick_certificate to storage
            wait 3s
            expect closed individual_offer_dlg)");
    EXPECT_FALSE(manager().is_purchasing());
    EXPECT_FALSE(manager().is_showing_dialog());
    EXPECT_FALSE(manager().get_individual_offer_data().is_init);
}

TEST_F(individual_offer_dlg, the_time_running_out_during_a_purchase_waits_for_its_end)
{
    open(2);
    // Unlike the starter pack, this window does not close when its time is up: it turns to its
    // last chance, and the offer stays initialised. During the purchase even that change has to
    // wait.
    play(R"(open purchase_outcome result=failure
            tap share_button
            wait 3s
            expect hidden last_chance_bg
            tap purchase_failure_box/ok_button
            wait 400ms
            expect visible last_chance_bg
            expect window individual_offer_dlg)");
    EXPECT_FALSE(manager().is_purchasing());
    EXPECT_TRUE(manager().get_individual_offer_data().is_init);
}

TEST_F(individual_offer_dlg, a_node_without_the_offer_closes_the_window_and_the_manager_knows_it)
{
    open();
    play(R"(state {"country": {"individual_offer": {"$text": ""}}}
            expect closed individual_offer_dlg)");
    EXPECT_FALSE(manager().is_showing_dialog());
    EXPECT_FALSE(manager().get_individual_offer_data().is_init);
}

// A way to bring the window into a state in which an empty node must not close it: "before" is
// played after open(), with "seconds_left" on the clock.
struct spared_case {
    std::string_view name;
    std::int64_t seconds_left;
    std::string_view before;
};

class individual_offer_dlg_spared : public individual_offer_dlg, public testing::WithParamInterface<spared_case> {};

TEST_P(individual_offer_dlg_spared, a_node_without_the_offer_leaves_the_window_and_the_offer)
{
    open(GetParam().seconds_left);
    play(GetParam().before);
    play(R"(state {"country": {"individual_offer": {"$text": ""}}}
            wait 400ms
            expect window individual_offer_dlg)");
    EXPECT_TRUE(manager().is_showing_dialog());
    EXPECT_TRUE(manager().get_individual_offer_data().is_init);
}

// The name becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(purchase_and_last_chance, individual_offer_dlg_spared,
    testing::Values(spared_case{"purchase", 300, "open purchase_outcome result=failure\ntap share_button"},
        spared_case{"last_chance", 2, "wait 3s\nexpect visible last_chance_bg"}),
    [](const testing::TestParamInfo<spared_case>& info) { return std::string(info.param.name); });

TEST_F(individual_offer_dlg, the_layout_keeps_what_the_product_does_not_give)
{
    // This product names neither gifts nor certificates, so the building, the currency's name and
    // its picture come from the layout. The flight therefore carries bay_pavilion alone, without
    // the brick_certificate of the purchase test above.
    play(R"(config money_barter {"individual_offers": [{"product_id": "p", "price": 5, "offer_point": 1,
              "amount": 300}]})");
    open();
    play(R"(tap building_info_btn
            expect window object_info_msgbox
            back
            expect text "300" bucks_count
            expect text "Tarvbucks" bucks_lbl
            expect widget bucks_img texture_name=icon_gold
            expect text "Buy for 5$" buy_lbl
            tap share_button
            tap purchase_success_box/ok_button
            expect flight bay_pavilion to storage)");
}

} // namespace
} // namespace city::offers
