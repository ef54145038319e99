/*
 * Checks the boxes that list the gifts of a purchase: one after the payment, which sends them
 * flying to storage, and one that only informs about running promotions. The first takes its gifts
 * from the list held by the purchase promotions, filled either directly by the fixture or by
 * buying an individual offer. That list is emptied when the box is done, so each opening needs it
 * filled again.
 */
#include "engine/offers/purchase_promotions.h"
#include "harness/game_test.h"
#include "offers/dialogs/purchase_reward_boxes.h"

namespace city::offers {
namespace {

class purchase_reward_boxes : public game_test {
protected:
    void pay_with_gifts(std::vector<reward_item> gifts)
    {
        find_purchase_promotions()->set_payment_reward_item_vector(std::move(gifts));
    }
};

TEST_F(purchase_reward_boxes, the_number_of_gifts_picks_the_layout_and_the_scrolling)
{
    struct layout_case {
        int gifts;
        int width; ///< Each layout's list has its own.
        std::string_view scrolls;
    };
    // Each gift up to the third widens the list by 220: 300, 520, 740. The fourth no longer does:
    // the width stays at 740 and the list scrolls instead.
    const layout_case cases[] = {
        {1, 300, "false"},
        {2, 520, "false"},
        {3, 740, "false"},
        {4, 740, "true"},
    };
    for (const layout_case& each : cases) {
        pay_with_gifts(std::vector<reward_item>(each.gifts, {"brick_certificate", 2}));
        play("open in_app_purchaser_reward_success_msgbox");
        play(fmt::format("expect widget spinboard width={} cell_count={} horizontal_scroll={}", each.width, each.gifts,
            each.scrolls));
        play("tap ok_button\nwait 3s\nexpect closed in_app_purchaser_reward_success_msgbox");
        EXPECT_TRUE(find_purchase_promotions()->get_payment_reward_item_vector().empty());
    }
    // The last ok_button has emptied the list, and with no gifts to show the box does not stay
    // open.
    play("open in_app_purchaser_reward_success_msgbox\nexpect closed in_app_purchaser_reward_success_msgbox");
}

TEST_F(purchase_reward_boxes, a_plain_picture_shows_a_count_and_anything_else_the_info_plate)
{
    play(R"(type garden_bouquet {"type_id": 36030, "description": "Garden bouquet", "shop_department": "bouquets",
              "shop_image_path": "shop_garden_bouquet"})");
    // The bouquet has a shop picture of its own and shows x3 over it. The pavilion gets the info
    // plate, with a bare 1 as its count. The third name belongs to no known type and is missing
    // from the flight, without holding up the other two.
    pay_with_gifts({{"garden_bouquet", 3}, {"bay_pavilion", 1}, {"no_such_gift", 9}});
    play(R"(open in_app_purchaser_reward_success_msgbox
            expect widget cell_0/reward_quantity caption=x3
            expect widget cell_0/award_widget_0 texture_name=shop_garden_bouquet
            expect hidden cell_0/info_plate
            expect hidden cell_1/cell_bg
            expect widget cell_1/info_plate object_name=bay_pavilion
            expect widget cell_1/item_quantity caption=1
            expect widget cell_1/default_background_image image_name=advances_small_item
            tap ok_button
            expect flight garden_bouquet,bay_pavilion to storage)");
}

TEST_F(purchase_reward_boxes, the_description_counts_the_bonus_and_ok_twice_flies_once)
{
    play(R"(config money_barter {"individual_offers": [{"product_id": "p", "price": 5, "offer_point": 1,
              "amount": 1000, "extended_rewards": {"brick_certificate": 2}, "gifts": [{"name": "bay_pavilion", "quantity": 1}]}]})");
    // Two windows fly the pavilion here: first the offer itself, together with the certificates,
    // then the gift box. A third flight would come from the second tap on ok_button, which must do
    // nothing. The text counts 1100: the amount of 1000 and a bonus of 100.
    play(R"(open iap_restore complete=true
            state {"country": {"individual_offer": {"$text": {"b": 0.2, "i": 36002, "n": 1, "rt": 100, "te": 300}}}}
            wait 600ms
            tap share_button
            tap purchase_success_box/ok_button
            expect flight bay_pavilion,brick_certificate to storage
            wait 3s
            expect window in_app_purchaser_reward_success_msgbox
            expect text "You have successfully obtained 1100 tarvbucks and next gifts:" description_title
            tap ok_button
            try-tap ok_button
            expect flight bay_pavilion to storage
            expect not flight bay_pavilion to storage
            wait 3s
            expect closed in_app_purchaser_reward_success_msgbox)");
}

TEST_F(purchase_reward_boxes, the_information_box_lists_the_running_promotions_gifts)
{
    struct promotion_case {
        std::string_view config;
        int cells;
    };
    // Cells are counted over the running promotions only. In the first case both run, but
    // drum_bonus has an empty list, which leaves the 2 gifts of ruby_action. In the second only
    // drum_bonus runs, with 1.
    const promotion_case cases[] = {
        {R"({"ruby_action": {"running": true, "rewards": {"k": [{"name": "bay_pavilion", "quantity": 1},
              {"name": "brick_certificate", "quantity": 2}]}}, "drum_bonus": {"running": true, "rewards": {"k": []}}})",
            2},
        {R"({"ruby_action": {"running": false}, "drum_bonus": {"running": true, "rewards": {"k": [
              {"name": "brick_certificate", "quantity": 5}]}}})",
            1},
    };
    for (const promotion_case& each : cases) {
        play(fmt::format("config purchase_promotions {}", each.config));
        play(fmt::format(R"(open purchase_gifts_info key=k
                            expect text Gift congradulation_title
                            expect widget spinboard cell_count={}
                            expect visible cell_0/reward_name
                            tap close_button
                            expect closed in_app_purchaser_reward_info_msgbox)",
            each.cells));
    }
    // The drum_bonus of the last case must not linger: this config leaves it out, and no list of
    // gifts appears.
    play(R"(config purchase_promotions {"ruby_action": {"running": false}}
            open purchase_gifts_info key=k
            expect not widget spinboard)");
}

} // namespace
} // namespace city::offers
