/*
 * Drives the cross promotion dialog through scripted commands, then reads back the manager's
 * state, the traced messages and the title geometry. Dialog and manager share a callback that
 * lives while the dialog is open, and the manager pays for an offer once its completion has been
 * opened.
 */
#include "engine/announcements/cross_promo.h"
#include "harness/game_test.h"

namespace city {
namespace {

class cross_promo_test : public game_test {
protected:
    cross_promo_manager& manager() { return *get_cross_promo_manager(); }
};

TEST_F(cross_promo_test, a_window_that_closes_itself_leaves_the_manager_no_callback)
{
    play("open cross_promo_dialog\ntap offers_table/0/cell_button_created");
    EXPECT_TRUE(manager().has_update_dialog_callback());
    // The wait gives the dialog time to close by itself, without a tap or a back command.
    play("open cross_promo_complete_offer id=city_tales\nopen cross_promo_complete_offer id=farm_friends\nwait 1100ms\n"
         "expect closed cross_promo_dialog");
    EXPECT_FALSE(manager().has_update_dialog_callback());

    play("open cross_promo_dialog");
    // No mark() precedes this, so the first opening counts too: one before the self-close and one
    // after make 2.
    EXPECT_EQ(traced("opened cross_promo_dialog").size(), 2u);
}

TEST_F(cross_promo_test, an_own_offer_pays_once_and_only_when_done)
{
    manager().finish_offer("city_tales");
    settle();
    EXPECT_TRUE(traced("sent cross_promo_finish_offer").empty());

    play("open cross_promo_complete_offer id=city_tales");
    manager().finish_offer("city_tales");
    manager().finish_offer("city_tales");
    manager().finish_offer("sea_quest");
    settle();
    // Three calls give one message: the repeat adds nothing, and sea_quest was not opened as
    // complete.
    EXPECT_EQ(traced("sent cross_promo_finish_offer").size(), 1u);
    play("expect gold 110");
}

TEST_F(cross_promo_test, the_title_fits_each_class_of_device)
{
    for (const auto& [device, x, width] : {std::tuple{"tablet", 47.0, 611.0}, {"phone", 21.0, 407.0}}) {
        play(fmt::format("device {}\nopen cross_promo_dialog", device));
        const widget caption = at("dialog_title_caption");
        EXPECT_EQ(caption.rect().x, x) << device;
        EXPECT_EQ(caption.rect().width, width) << device;
        EXPECT_EQ(at("dialog_title_bevel").rect().width, width) << device;
        play("back");
    }
}

} // namespace
} // namespace city
