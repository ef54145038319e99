/*
 * Drives the sell alert as a player would: each test plays a set-up script, opens the dialog for
 * craft_timber and checks the widgets or the count of close callbacks. The stock is set before the
 * dialog is shown, since an empty stock opens no window.
 */
#include "craft/shed/craft_products_sell_alert_dlg.h"
#include "engine/model/object_factory.h"
#include "harness/game_test.h"

namespace city::craft {
namespace {

class sell_alert : public game_test {
protected:
    void open(std::string_view set_up)
    {
        // Only the sell-all and close callbacks are passed, which is why sell_one_button is
        // inactive.
        play(set_up);
        show_dialog(craft_products_sell_alert_dlg_name,
            sell_alert_params{
                .obj_info = find_info("craft_timber"),
                .sell_all_callback = [](const object_info&) {},
                .on_close_callback = [this] { ++m_closes; },
            });
        settle();
    }

    int m_closes = 0;
};

TEST_F(sell_alert, offers_what_its_opener_can_do_and_reports_only_the_players_close)
{
    open("set barn craft_timber 0");
    play("expect not window");
    open("set barn craft_timber 2");
    play("expect widget sell_one_button active=false\ntap sell_all_button\nexpect not window");
    EXPECT_EQ(m_closes, 0);

    open("");
    play("tap close_button\nexpect not window");
    EXPECT_EQ(m_closes, 1);
}

TEST_F(sell_alert, the_price_of_an_absurd_stock_does_not_overflow)
{
    // 10000 times 10^15 is 10^19, above the 64-bit signed limit of about 9.22 * 10^18; the label
    // shows 10^15.
    open(R"(type craft_timber {"inherits": "craft_timber", "cost_sell_game": 10000}
            set barn craft_timber 1000000000000000)");
    play(R"(expect widget sell_all_coins_label "caption={tb_icon} 1000000000000000")");
}

} // namespace
} // namespace city::craft
