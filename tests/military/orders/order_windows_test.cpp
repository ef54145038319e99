#include "engine/military/military_order_dialogs.h"
#include "engine/platform/sound.h"
#include "harness/game_test.h"
#include "military/orders/city_orders_bubble.h"
#include "military/orders/military_sounds_index.h"

namespace city::military {
namespace {

class order_windows : public game_test {};

TEST_F(order_windows, a_long_name_grows_the_need_build_box)
{
    play(R"(type armoury {"type_id": 6500, "max_population_increase": 12300,
        "description": "The royal and most ancient armoury of the northern and eastern marches"})");
    show_need_build_factory_msgbox(0, 6500, 0);
    play(R"(expect widget label_factory_name height=72
        expect widget @window height=424
        expect widget label_order_name rect=50,378,340,36
        expect widget @window/population_label caption=+12.3K
        tap proceed_button
        expect window need_build_factory_msgbox)");
}

TEST_F(order_windows, the_offer_ends_at_once_without_its_order)
{
    show_not_enough_equipment_dlg(3, {}, {});
    play("expect not window\nopen not_enough_equipment_dlg\nexpect not window");
}

TEST_F(order_windows, the_board_stops_only_the_loop_that_it_started)
{
    play("open show_orders_dialog");
    EXPECT_TRUE(m_engine.sound().is_playing_sample_loop());
    play("back");
    EXPECT_FALSE(m_engine.sound().is_playing_sample_loop());

    m_engine.sound().play_sample_loop("harbour");
    play("open show_orders_dialog\nback");
    EXPECT_TRUE(m_engine.sound().is_playing_sample_loop());
    EXPECT_FALSE(military_play_sample_index(3));
}

TEST_F(order_windows, the_bubble_can_blame_the_connection)
{
    play("tap-object military_pentagon_1");
    at("@bubble").scripting_object<city_orders_bubble>()->show_network_error_message();
    play(R"(expect text "No internet connection")");
}

} // namespace
} // namespace city::military
