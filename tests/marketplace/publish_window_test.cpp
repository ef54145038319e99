/*
 * Drives the marketplace's publish window through text scripts and reads the result back from its
 * widget captions. The fixture opens the window over slot 1 before a test body runs, and derived
 * fixtures pass a preparation script that sets the device ahead of that opening. The tests choose
 * copper wire, press the plus and minus buttons through step() and compare quantity() and price(),
 * or leave the checking to expect lines in play(), down to the command that is sent. Steps build
 * on one another, so the numbers in a test have to be read from its top.
 */
#include "engine/ui/edit.h"
#include "harness/game_test.h"

namespace city {
namespace {

/// The publish window over the first slot; copper wire (5 a unit, 3 held) is first in its list.
class publish_window_test : public game_test {
protected:
    // The preparation goes to game_test, whose constructor runs before this body: a device has to
    // be set before the taps below build the window.
    explicit publish_window_test(std::string_view preparation = "") : game_test(preparation)
    {
        play("server-time 1000000\ntap-object marketplace_my_offers_buildsite\ntap show_button\ntap slot_1/add_button");
    }

    void choose_copper() { play("tap orders_slot_1/chose_offer_button"); }

    /// One press and release of a plus or minus button.
    void step(std::string_view button) { play(fmt::format("press {0}\nrelease {0}", button)); }

    std::string caption(std::string_view path) { return at(path).caption(); }
    std::string quantity() { return caption("label_material_quantity"); }
    std::string price() { return caption("label_cost_offer"); }

    void type(std::string_view text) { edit_widget(at("search_editor")).set_caption(text); }
};

constexpr std::string_view inc_quantity = "inc_quantity_material_touch_widget";
constexpr std::string_view dec_quantity = "dec_quantity_material_touch_widget";
// Lowers the price, despite the quantity in its name: three steps take 15 to 12 for the same 3
// units.
constexpr std::string_view dec_price = "dec_quantity_gold_touch_widget";

TEST_F(publish_window_test, the_price_follows_the_quantity_between_one_and_its_whole_worth)
{
    choose_copper();
    // Both minus buttons are tried at zero, where a step must not lead below it.
    step(dec_quantity);
    step(dec_price);
    EXPECT_EQ(quantity(), "x0");
    EXPECT_EQ(price(), "{tb_icon}  0");

    // A plus step also raises the price by the unit's 5, so 3 units ask for 3 * 5 = 15.
    for (int i = 0; i < 3; ++i)
        step(inc_quantity);
    EXPECT_EQ(price(), "{tb_icon}  15");
    for (int i = 0; i < 3; ++i)
        step(dec_price);
    EXPECT_EQ(price(), "{tb_icon}  12");
    // Less quantity caps the price at what is left of its worth...
    step(dec_quantity);
    // The two units left are worth 2 * 5 = 10, less than the 12 that was asked.
    EXPECT_EQ(price(), "{tb_icon}  10");
    for (int i = 0; i < 6; ++i)
        step(dec_price);
    EXPECT_EQ(price(), "{tb_icon}  4");
    // ...and a price of no more than one unit falls to 1, and to 0 with nothing offered.
    step(dec_quantity);
    // The cap alone would leave the price at 4, as one unit is worth 5.
    EXPECT_EQ(price(), "{tb_icon}  1");
    for (int i = 0; i < 10; ++i)
        step(dec_price);
    EXPECT_EQ(price(), "{tb_icon}  1");
    step(dec_quantity);
    EXPECT_EQ(quantity(), "x0");
    EXPECT_EQ(price(), "{tb_icon}  0");
    play("expect widget publish_offer_btn active=false\nexpect widget grayscaled_publish_btn enabled=false");

    // Never more than the stock.
    for (int i = 0; i < 5; ++i)
        step(inc_quantity);
    EXPECT_EQ(quantity(), "x3");
    // The row in the list shows what remains: 3 held less 3 offered.
    EXPECT_EQ(caption("label_material_quantity_1"), "x0");
}

// The waits add up on one press: no second step at 60, but one by 120, so the period lies between.
// After the release, a wait of several periods must add nothing.
TEST_F(publish_window_test, a_held_button_steps_once_a_period_from_the_first_tick)
{
    choose_copper();
    play(fmt::format("press {}", inc_quantity));
    EXPECT_EQ(quantity(), "x1");
    wait(60);
    EXPECT_EQ(quantity(), "x1");
    wait(60);
    EXPECT_EQ(quantity(), "x2");
    play(fmt::format("release {}", inc_quantity));
    wait(500);
    EXPECT_EQ(quantity(), "x2");
}

class publish_window_wstore_test : public publish_window_test {
protected:
    publish_window_wstore_test() : publish_window_test("device platform=wstore") {}
};

TEST_F(publish_window_wstore_test, repeats_slower_on_the_slow_store)
{
    choose_copper();
    play(fmt::format("press {}", inc_quantity));
    // The ordinary period, at most 120, would have given a second step by now; the slow one ends
    // between 200 and 320.
    wait(200);
    EXPECT_EQ(quantity(), "x1");
    wait(120);
    EXPECT_EQ(quantity(), "x2");
}

TEST_F(publish_window_test, during_a_tutorial_only_the_plus_buttons_work)
{
    choose_copper();
    // One unit is put in first, so that the minus step below has something it could take away.
    step(inc_quantity);
    play(R"(quests {"tutorial": {"32900": {"event": "marketplace_stall:wait"}}})");
    play("start-tutorial 32900");
    step(dec_quantity);
    EXPECT_EQ(quantity(), "x1");
    step(inc_quantity);
    EXPECT_EQ(quantity(), "x2");
}

TEST_F(publish_window_test, a_search_narrows_the_list_and_keeps_the_choice)
{
    EXPECT_EQ(caption("orders_slot_2/label_material_name"), "Glass beads");
    choose_copper();
    play("tap search_btn\nexpect visible find_tool\nexpect hidden search_btn\nexpect widget search_editor focus=true");
    // The match ignores case: SILK finds the silk roll.
    type("SILK");
    play(
        "expect widget offers_spinboard cell_count=1\nexpect widget orders_slot_1/label_material_name caption=\"Silk roll\"");
    play("expect hidden orders_slot_1/label_choosen_bg");
    // The chosen copper wire is not on the list: the silk roll's count stays its own.
    step(inc_quantity);
    EXPECT_EQ(quantity(), "x1");
    // Had the copper wire's remainder been drawn in this row, it would read x2, 3 held less 1
    // offered.
    EXPECT_EQ(caption("label_material_quantity_1"), "x1");
    type("nothing like it");
    play(
        "expect visible label_empty_by_search_materials\nexpect visible reset_search_set_btn\nexpect hidden empty_materials");
    // Resetting clears the text and leaves the search field open. Closing the field, further down,
    // also brings back both rows, although the text was glass.
    play("tap reset_search_set_btn\nexpect widget offers_spinboard cell_count=2\nexpect visible find_tool");
    play("expect hidden reset_search_set_btn\nexpect visible orders_slot_1/label_choosen_bg");
    EXPECT_EQ(caption("search_editor"), "");

    type("glass");
    play("tap find_tool_close_button_btn\nexpect hidden find_tool\nexpect widget offers_spinboard cell_count=2");
    play("expect widget search_editor keyboard=false");
    // The choice outlived both searches: this is the second unit of copper, so its row shows 3 - 2
    // = 1 and the offer goes out at 2 * 5 = 10.
    step(inc_quantity);
    play("expect widget label_material_quantity_1 caption=x1");
    play("tap publish_offer_btn\nexpect sent marketplace_publish item_id=3211 quantity=2 real_cost=10");
}

TEST_F(publish_window_test, publishing_without_the_coins_or_the_units_sends_nothing)
{
    choose_copper();
    step(inc_quantity);
    // 49 coins are one too few. The dialog that says so is closed again, for the publish button to
    // be tapped a second time.
    play("set coins 49\ntap publish_offer_btn\nexpect window not_enough_bucks_dlg\nback\nexpect not sent");
    // The storage shrinks to one unit of wire behind the open window, while 50 coins get past the
    // coin check. That leaves the units as the ground for refusal.
    play("set coins 50\nset barn mp_copper_wire 1\nset barn mp_glass_beads 0");
    step(inc_quantity);
    step(inc_quantity);
    play("tap publish_offer_btn\nexpect not sent\nexpect window city_marketplace_publish_owner_offer_dlg");
    // The storage no longer covers the units: the rules refuse the list before the builder is reached.
    EXPECT_TRUE(logged("quantity items in barn is not enought"));
}

TEST_F(publish_window_test, a_publication_answered_after_the_window_closed_still_counts)
{
    choose_copper();
    step(inc_quantity);
    // The answer takes a second, and back closes the window in the meantime.
    play("server delay marketplace_publish 1s\ntap publish_offer_btn\nexpect sent marketplace_publish\nback");
    play("expect closed city_marketplace_publish_owner_offer_dlg\nexpect not quest_event");
    wait(1100);
    // The quest events follow the server's answer and not the tap, and they must not need the
    // closed window.
    play("expect quest_event marketplace_dealer_quest:marketplace_publish");
    play("expect quest_event marketplace_my_offers:marketplace_publish");
    play("expect window city_marketplace_owner_offer_dlg\nexpect widget slot_1/count_label caption=x1");
}

class tablet_publish_window_test : public publish_window_test {
protected:
    tablet_publish_window_test() : publish_window_test("device tablet") {}
};

TEST_F(tablet_publish_window_test, every_picture_has_its_tablet_form)
{
    choose_copper();
    play("expect widget orders_slot_1/material_image texture_name=shop_copper_wire_ipad");
    play("expect widget chose_material_image texture_name=shop_copper_wire_ipad");
    play(fmt::format("expect widget {}_image texture_name=button_green_normal_ipad", inc_quantity));
}

class empty_storage_test : public game_test {
protected:
    empty_storage_test() : game_test(R"(state {"country": {"barn": null, "received_gifts": null}})") {}
};

TEST_F(empty_storage_test, with_nothing_to_sell_the_window_says_so)
{
    // Lamp oil is in the storage and the list is still empty: the message depends on what can be
    // offered, not on what is held.
    play("set barn mp_lamp_oil 5\ntap-object marketplace_my_offers_buildsite\ntap show_button\ntap slot_1/add_button");
    play("expect visible empty_materials\nexpect text \"You have not materials for sale\"");
    play("expect widget offers_spinboard cell_count=0");
}

} // namespace
} // namespace city
