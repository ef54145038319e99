/*
 * Opens the pumping station page on a station that is already working and checks the delayed
 * sending of a force and the numbers on the storage scale.
 */
#include "engine/engine.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"

namespace city::industry {
namespace {

class pumping_station_page : public game_test {
protected:
    void SetUp() override
    {
        play(R"(config cost_algorithms {"contract_force": {"step": 1000, "step_cost": 1}}
                set gold 100
                set object 8401 state=working process_end=60000 oil_count=30 throughput=10
                action 8401 action_show_metro_style pumping_station_page)");
    }
};

TEST_F(pumping_station_page, a_window_closed_during_the_fill_animation_sends_no_force)
{
    // The tap only starts the animation, and no force may go out before it ends. The extra second
    // after the closing gives a leftover timer the time to fire, which would show as a sent
    // command.
    play("tap start_button\nwait 500ms\nexpect widget current_oil_volume caption>100");
    framework().windows().close_all_modals();
    play("wait 1s\nexpect not sent force_pump\nexpect object 8401 state=3 oil_count=30");
}

TEST_F(pumping_station_page, the_scale_floors_each_mark)
{
    // The marks split the capacity into sixths, rounded down: 100 / 6 is 16.67 and shows 16, and
    // five sixths are 83.3 and show 83. The page is opened again to draw the new capacity.
    play(R"(set resource petroleum_storage_capacity 100
            set resource petroleum_res 10
            set object 8401 state=standby process_end=0 oil_count=0
            action 8401 action_show_metro_style pumping_station_page
            expect widget oil_value_1_mark caption=16
            expect widget oil_value_2_mark caption=33
            expect widget oil_value_3_mark caption=50
            expect widget oil_value_5_mark caption=83
            expect widget oil_value_6_mark caption=100)");
}

} // namespace
} // namespace city::industry
