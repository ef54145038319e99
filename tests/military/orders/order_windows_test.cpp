#include "engine/military/military_order_dialogs.h"
#include "engine/platform/sound.h"
#include "harness/game_test.h"
#include "military/orders/city_orders_bubble.h"
#include "military/orders/military_sounds_index.h"

#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define CITY_FINDS_STALE_FRAMES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CITY_FINDS_STALE_FRAMES 1
#endif
#endif

#ifdef CITY_FINDS_STALE_FRAMES
extern "C" int __asan_option_detect_stack_use_after_return;
#endif

namespace city::military {
namespace {

class order_windows : public game_test {};

/// Under the address sanitizer, while it lives, a function's locals outlive its return only as poisoned memory, so
/// that a write to one from a later call is found wherever the stack then stands. Elsewhere it does nothing.
class stale_frames_found {
public:
#ifdef CITY_FINDS_STALE_FRAMES
    stale_frames_found() : m_was(std::exchange(__asan_option_detect_stack_use_after_return, 1)) {}
    ~stale_frames_found()
    {
        __asan_option_detect_stack_use_after_return = m_was;
    }
    stale_frames_found(const stale_frames_found&) = delete;
    stale_frames_found& operator=(const stale_frames_found&) = delete;

private:
    int m_was;
#endif
};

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

/// A refresh that fails while a deletion sent behind it is unanswered empties the position whose cooldown is over; the
/// deletion's refusal takes the deletion back and empties that position again beneath it, long after the failure's
/// own call has returned. Then the board asks again and fills it.
TEST_F(order_windows, a_failed_refresh_empties_the_expired_position_again_beneath_a_refusal)
{
    [[maybe_unused]] const stale_frames_found found;
    play(R"(tap-object military_pentagon_1
        tap orders_button
        tap delete_button
        wait 1s
        expect sent military_cancel_order order_index=1
        tap orders_plate/0
        server refuse military_get_orders after 2s
        server refuse military_cancel_order after 3s
        jump 15m
        expect sent military_get_orders
        tap delete_button
        wait 1s
        expect sent military_cancel_order order_index=0
        wait 1500ms
        expect trace server refused military_get_orders
        expect not trace server refused military_cancel_order
        expect visible orders_plate/1/circular_progress
        expect visible orders_plate/0/lock_image
        mark
        server delay military_get_orders 1s
        wait 1600ms
        expect trace server refused military_cancel_order
        expect hidden orders_plate/0/lock_image
        expect state country/military_orders json~"\"index_name\":\"border_patrol\",\"is_empty\":\"true\""
        expect then sent military_get_orders
        wait 1s
        expect widget orders_plate/1/order_caption_label caption="Night watch")");
}

TEST_F(order_windows, the_bubble_can_blame_the_connection)
{
    play("tap-object military_pentagon_1");
    at("@bubble").scripting_object<city_orders_bubble>()->show_network_error_message();
    play(R"(expect text "No internet connection")");
}

} // namespace
} // namespace city::military
