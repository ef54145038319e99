/*
 * Drives the chest bank cell inside a small host window and checks what it shows in each phase of
 * a chest: before the start, running, full, and closed to the player. Each test loads a game
 * state, opens the host by its module name and reads the widgets. The host passes state-change
 * notifications and timer ticks on to the cell, so a changed state reaches the widgets through a
 * notification. The tab shown is a static of the host, which the fixture resets for each test.
 */
#include "engine/ui/dialog.h"
#include "harness/game_test.h"
#include "neighborhood/chest_bank/chest_bank_cell.h"
#include "neighborhood/chest_bank/chest_bank_events.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/chest_bank/chest_bank_utils.h"

namespace city::chest_bank {
namespace {

constexpr int season_rewards_tab = 4;

/// Stands for the clan competitions' window: a placeholder for the cell, and the calls that window makes.
class cell_host final : public dialog {
public:
    // Static because the window is opened by name and the tests hold no pointer to it. A new value
    // shows up only at the next state-change notification.
    static int shown_tab;

    void on_init_dialog() override
    {
        view().set_rect({0, 0, 900, 600});
        // The placeholder must exist, with its tag, before the cell is initialised on this view.
        view().create_child({20, 20, 860, 90}).set_tag(chest_bank_cell_placeholder);
        m_cell = create_chest_bank_cell();
        m_cell->init(view());
    }

    void notify_callback(const notification& event) override
    {
        // The cell gets the tab now shown and the tab on which it must hide; with 4 and 4 it
        // disappears, with 1 and 4 it stays.
        if (event.is(on_chest_bank_state_changed))
            m_cell->update(view(), chest_bank_cell_params{{shown_tab}, {season_rewards_tab}});
    }

    void on_timer(millis tick) override
    {
        // The manager can be null, and ticks reach the cell only while a chest is active. An
        // inactive chest therefore leaves the cell as its last update drew it.
        const chest_bank_manager* manager = chest_bank_utils::get_chest_bank_manager();
        if (manager && manager->is_active())
            m_cell->on_timer(tick);
    }

private:
    // Owned by the window and empty until on_init_dialog has run; the notification and timer
    // handlers use it without a check and rely on that order.
    std::unique_ptr<chest_bank_cell> m_cell;
};

int cell_host::shown_tab = 1;

class chest_bank_cell_test : public game_test {
protected:
    chest_bank_cell_test()
    {
        // The static outlives a test, so a value left by an earlier one is put back before the
        // window can be opened.
        cell_host::shown_tab = 1;
        m_engine.modules().add<cell_host>("chest_bank_cell_host");
    }

    void open_host() { play("open chest_bank_cell_host"); }
};

TEST_F(chest_bank_cell_test, a_filled_chest_is_taken_by_hand_and_opens_with_its_animation)
{
    // The purse starts at zero, so the 150 coins and 3 gold expected after the tap are exactly
    // what the chest paid.
    play("include ../../../scenarios/neighborhood/chest_bank_full.steps\nset coins 0\nset gold 0");
    open_host();
    play(R"(
expect visible chest_bank_cell
expect visible take_chest_reward_button
expect widget take_chest_reward_button active=true
expect hidden timer_bg
expect widget chest_bank_progress_start_label caption=2
expect widget chest_bank_progress_end_label caption=3
expect widget chest_bank_progress_end_bg image_name=chest_bank_level_orange_bg
expect widget chest_bank_progress_label caption=400/400
expect widget chest_bank_icon image_name=chest_bank_icon_4
mark
tap take_chest_reward_button
expect sent nd_chest_get_reward nd_chest_number=1 total_points=400 only_head=1
expect coins 150
expect gold 3
expect barn chest_bank_lantern 1
expect not state country/neighborhood_chests
expect window chest_bank_animation_open_dlg
expect sound open_mine_chest
expect widget chest_body image_name=chest_bank_body_4
)");
    // A tap while the opening still runs must not send the rewards flying. The same tap once the
    // animation has played starts the flight and closes the window.
    play("try-tap @window\nwait 500ms\nexpect not flight\nwait 1s\nexpect trace particles play");
    play("try-tap @window\nexpect flight\nwait 2s\nexpect closed chest_bank_animation_open_dlg");
}

TEST_F(chest_bank_cell_test, a_total_past_the_top_level_is_not_marked_and_the_bar_ends_at_the_top)
{
    play("include ../../../scenarios/neighborhood/chest_bank_full.steps");
    open_host();
    play("expect widget chest_bank_progress_end_bg image_name=chest_bank_level_orange_bg");
    // The "$full" mark makes this response replace the held chest data. The notify line is needed
    // as well, since it is what makes the host update the cell.
    play(R"(response {"country": {"neighborhood_chests": {"$full": "1", "$text": {
   "chests": {"1": {"start_date": -3600000, "end_date": 86400000, "settings": {"rewards": {
     "100": [{"coins": 50}], "250": [{"chest_bank_lantern": 1}], "400": [{"coins": 100}, {"gold": 3}]}}}},
   "data": {"1": {"neighborhood_id": 7, "user_points": 30, "total_points": 450, "enabled": true}},
   "config": {"timer_before": 3600, "auto_complete_time": 7200}}}}}
notify chest_bank_provider on_chest_bank_state_changed
expect widget chest_bank_progress_end_bg image_name=chest_bank_level_blue_bg
expect widget chest_bank_progress_label caption=450/400
expect widget chest_bank_progress_bar range=0,400
expect visible take_chest_reward_button
)");
    // The position is the raw total, 450, although the range ends at 400; the cell does not cut it
    // to the top threshold.
    EXPECT_DOUBLE_EQ(at("chest_bank_progress_bar").pos(), 450);
}

TEST_F(chest_bank_cell_test, a_chest_that_has_not_started_counts_down_to_its_start)
{
    // Dates are milliseconds from now and the config is in seconds: the start is 1800 seconds
    // away, inside the 3600 of timer_before, so the cell already announces the chest.
    play(R"(include ../../../scenarios/neighborhood/clan7.steps
state {"country": {"neighborhood_chests": {"$text": {
   "chests": {"1": {"start_date": 1800000, "end_date": 86400000, "settings": {"rewards": {"100": [{"coins": 50}]}}}},
   "data": {"1": {"neighborhood_id": 7, "user_points": 0, "total_points": 0, "enabled": true}},
   "config": {"timer_before": 3600, "auto_complete_time": 7200}}}}})");
    open_host();
    play(R"(
expect visible chest_bank_cell_msg
expect text "Chest-bank will start very soon!"
expect visible timer_bg
expect hidden chest_bank_progress
expect widget chest_bank_icon image_name=chest_bank_icon_1
)");
    const double left = at("chest_bank_date_time").time();
    EXPECT_NEAR(left, 1800, 1);
    play("wait 10s");
    EXPECT_NEAR(at("chest_bank_date_time").time(), 1790, 1) << "the countdown is set again every 300 ms";
    // Forty minutes pass the start, which was 30 minutes away. The end was 86400 seconds away, so
    // about 83990 remain, and the 400 ms wait covers one refresh of the countdown.
    play("jump 40m\nwait 400ms");
    EXPECT_GT(at("chest_bank_date_time").time(), 80000) << "once started it counts down to the end";
}

TEST_F(chest_bank_cell_test, a_player_outside_the_chest_sees_only_the_message_and_the_window_still_opens)
{
    // The chest is running, but the player's data has no "enabled" entry, and that keeps the
    // player out even with 120 or, as here, 50 clan points.
    play(R"(include ../../../scenarios/neighborhood/clan7.steps
state {"country": {"neighborhood_chests": {"$text": {
   "chests": {"1": {"start_date": -1800000, "end_date": 86400000, "settings": {"rewards": {"100": [{"coins": 50}]}}}},
   "data": {"1": {"neighborhood_id": 7, "total_points": 50}},
   "config": {"timer_before": 3600, "auto_complete_time": 7200}}}}})");
    open_host();
    play(R"(
expect text "You can not participate in the action.\n Wait for the next Chest Bank"
expect hidden timer_bg
expect hidden chest_bank_progress
expect hidden take_chest_reward_button
tap chest_bank_button
expect window ui_chest_bank_dlg
)");
}

TEST_F(chest_bank_cell_test, the_running_chest_shows_its_progress_and_hides_on_the_season_rewards_tab)
{
    // With thresholds 100, 250 and 400, a total of 120 has reached level 1. The bar then runs from
    // level 1 to level 2, its caption reads 120/250, and the icon number is the level plus one.
    play(R"(include ../../../scenarios/neighborhood/clan7.steps
state {"country": {"neighborhood_chests": {"$text": {
   "chests": {"1": {"start_date": -1800000, "end_date": 86400000, "settings": {"rewards": {
     "100": [{"coins": 50}], "250": [{"coins": 60}], "400": [{"coins": 70}]}}}},
   "data": {"1": {"neighborhood_id": 7, "user_points": 10, "total_points": 120, "enabled": true}},
   "config": {"timer_before": 3600, "auto_complete_time": 7200}}}}})");
    open_host();
    play(R"(
expect visible chest_bank_progress
expect visible timer_bg
expect hidden take_chest_reward_button
expect widget chest_bank_progress_start_label caption=1
expect widget chest_bank_progress_end_label caption=2
expect widget chest_bank_progress_label caption=120/250
expect widget chest_bank_progress_end_bg image_name=chest_bank_level_blue_bg
expect widget chest_bank_icon image_name=chest_bank_icon_2
)");
    EXPECT_DOUBLE_EQ(at("chest_bank_progress_bar").pos(), 120);
    cell_host::shown_tab = season_rewards_tab;
    play("notify chest_bank_provider on_chest_bank_state_changed\nexpect hidden chest_bank_cell");
    cell_host::shown_tab = 1;
    play("notify chest_bank_provider on_chest_bank_state_changed\nexpect visible chest_bank_cell");
}

} // namespace
} // namespace city::chest_bank
