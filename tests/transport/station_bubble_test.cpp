/*
 * Checks the bubble that opens over a station: its collect button, its progress texts and bars,
 * its layout and what its button asks of the engine. The fixture places station 901 with
 * passengers and coins to collect and an empty store, and open_bubble taps a station and hands
 * back the bubble. Tests change the resources or the object by script, then either wait for the
 * open bubble to follow or open it again. Expected heights and positions are measured against the
 * layout with the collect button visible, which is 50 taller than without it.
 */
#include "engine/model/field.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"

namespace city {
namespace {

class station_bubble_test : public game_test {
protected:
    // With 100 free places for 40 passengers, the station starts in a state where a pick is
    // possible. The tests below count on this as their starting layout.
    station_bubble_test()
    {
        play(R"(set resource passengers_capacity 100
                set resource passengers_store 0
                place railway_station_brookfield id=901 current_collected_passenger=40 current_collected_coins=200)");
    }

    // The selection is dropped before the tap, so that a test can open the bubble of the same
    // station again and again.
    widget open_bubble(std::string_view station = "901")
    {
        framework().scene_view().reset_selected_object();
        play(fmt::format("tap-object {}", station));
        return framework().scene_view().get_bubble();
    }
};

TEST_F(station_bubble_test, the_collect_button_follows_availability_and_moves_the_bubble_back_exactly)
{
    const widget bubble = open_bubble();
    // These rectangles are taken while the button is available and serve as the reference for each
    // case below.
    const rectangle shown = bubble.rect();
    const rectangle title = bubble.child("title").rect();
    const rectangle value = bubble.child("passenger_prod_value").rect();
    const rectangle separator = bubble.child("down_separator").rect();

    struct availability_case {
        std::string_view state;
        bool available;
    };
    // The states build on each other, so the order matters. Capacity 0 hides the button and 100
    // brings it back; the override hides it though 300 passengers wait, and clearing it shows them
    // again; with nothing gathered it goes, and 5 coins alone are enough to return it.
    for (const auto& [state, available] :
        {availability_case{"set resource passengers_capacity 0", false}, {"set resource passengers_capacity 100", true},
            {"set object 901 current_collected_passenger=300 last_pick_override=1", false},
            {"set object 901 last_pick_override=0", true},
            {"set object 901 current_collected_passenger=0 current_collected_coins=0", false},
            {"set object 901 current_collected_coins=5", true}}) {
        play(state);
        // The bubble stays open and has to notice the change by itself, so the test gives it a
        // little over two seconds.
        wait(2'100);
        const widget current = framework().scene_view().get_bubble();
        EXPECT_EQ(current.child("collect_button").visible(), available) << state;
        // Without the button the bubble is 50 lower in height and its parts sit 50 higher.
        // Comparing with the first layout, not the previous one, shows that repeated hiding and
        // showing adds up no drift.
        const double offset = available ? 0 : -50;
        EXPECT_EQ(current.rect().height, shown.height + offset) << state;
        EXPECT_EQ(current.child("title").rect().y, title.y + offset) << state;
        EXPECT_EQ(current.child("passenger_prod_value").rect().y, value.y + offset) << state;
        EXPECT_EQ(current.child("down_separator").rect().y, separator.y + offset) << state;
    }
}

TEST_F(station_bubble_test, gathered_amounts_are_shown_within_their_limits)
{
    struct accumulation_case {
        std::string_view state;
        std::string_view passengers, coins;
        double passengers_bar;
    };
    // 900 passengers are cut to the limit of 300 and -5 coins are raised to 0, while 30 of 300
    // fills the bar to 10. The last row sets no coins, so it still has the 60 of the row before.
    for (const auto& [state, passengers, coins, passengers_bar] :
        {accumulation_case{"current_collected_passenger=900 current_collected_coins=-5", "300/300", "0/600", 100},
            {"current_collected_passenger=30 current_collected_coins=60", "30/300", "60/600", 10},
            // A pick a moment ago: the passengers wait, the coins do not.
            {"current_collected_passenger=30 last_pick_time=1700000000", "0/300", "60/600", 0}}) {
        play(fmt::format("set object 901 {}", state));
        const widget bubble = open_bubble();
        EXPECT_EQ(bubble.child("passengers_progress").child("progress_label").caption(), passengers) << state;
        EXPECT_EQ(bubble.child("passengers_progress").child("progress_bar").pos(), passengers_bar) << state;
        EXPECT_EQ(bubble.child("coins_progress").child("progress_label").caption(), coins) << state;
    }
}

TEST_F(station_bubble_test, a_store_already_over_its_capacity_picks_nothing)
{
    // The store is 20 over its capacity of 100. With no passengers waiting the coins do not depend
    // on room in the store, so all 200 are asked for.
    play(R"(set resource passengers_store 120
            set object 901 current_collected_passenger=0 current_collected_coins=200)");
    open_bubble();
    play(R"(tap collect_button
            expect sent pick coins_to_pick=200 resources_to_pick=0)");

    // Setting last_pick_time back to 0 undoes the pick just made. Now 40 passengers wait and none
    // fits, which holds back the 200 coins as well, and the passengers must stay where they are.
    play(R"(set object 901 current_collected_passenger=40 current_collected_coins=200 last_pick_time=0)");
    open_bubble();
    play(R"(tap collect_button
            expect refused pick "has nothing to give"
            expect object 901 current_collected_passenger=40)");

    // What the bubble asks of the engine: nothing, not a negative share of the units and the coins.
    std::optional<vorn_action_params> asked;
    // The handler only copies the request, so the amounts can be read before the engine judges
    // them. The optional stays empty if the tap never reaches the handler, which the assertion
    // below catches.
    framework().scene_view().add_action(
        action_pick, [&](game_object&, const vorn_action_params& params) { asked = params; });
    open_bubble();
    play("tap collect_button");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->resources_to_pick, 0);
    EXPECT_EQ(asked->coins_to_pick, 0);
}

TEST_F(station_bubble_test, a_last_stage_has_no_build_button_and_the_mining_bubble_shows_its_resource)
{
    // Station 902 is placed in room 0; the room is switched before the mining station and its
    // train are placed, so those two belong to room 1.
    play(R"(place railway_station_brookfield_2 id=902 current_collected_coins=5
            set room 1
            set resource ore_capacity 50
            place mining_station_redcliff id=903 current_collected_passenger=10 current_collected_coins=2000
            place mining_train_mole id=904 route=mining_station_redcliff)");
    // A tap reaches objects of the current room, so the room is set before each of the two bubbles
    // is opened.
    play("set room 0");
    const widget last = open_bubble("902");
    EXPECT_FALSE(last.child("build_button").visible());
    // The full height of 470 loses the 50 of the missing build button.
    EXPECT_EQ(last.rect().height, 470 - 50);

    play("set room 1");
    const widget mining = open_bubble("903");
    EXPECT_EQ(mining.child("res_prod_value").caption(), "180/360 per hour");
    EXPECT_EQ(mining.child("res_icon").texture_name(), "ore_res_bubble_icon");
    EXPECT_EQ(mining.child("res_max_icon").texture_name(), "mining_icon_up_max_ore_res");
    EXPECT_EQ(mining.child("coins_icon2").texture_name(), "coins");
    // 2000 coins were gathered, but the text stops at this station's limit of 400.
    EXPECT_EQ(mining.child("coins_progress").child("progress_label").caption(), "400/400");
    play(R"(tap data_background/info_button
            expect opened mining_station_baff_info_dlg)");
}

} // namespace
} // namespace city
