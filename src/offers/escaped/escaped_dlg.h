#pragma once

#include "engine/ui/dialog.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {
class escaped_action;
struct object_info;
} // namespace city

namespace city::offers {

constexpr std::string_view escaped_dlg_name = "escaped_dlg";
constexpr std::string_view escaped_found_name = "escaped_found";
constexpr std::string_view escaped_found_reward_name = "escaped_found_reward";
constexpr std::string_view escaped_info_name = "escaped_info";

/// The escaped-items search as the engine runs it: what is found, the list of items, up to two rewards, the price
/// of the next item, and the countdown. It keeps no copy of the action: every step reads the engine's record again.
class escaped_dlg final : public dialog {
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;
    void end_dialog() override;

    void update_dlg();
    /// After a find: the window's own refresh, which ends it once every item is found.
    void update_glg();
    void update_timer();
    void adjust_title_dialg() const;
    void fill_center_box(const escaped_action& action, int rewarded, const std::vector<int>& positions);
    void fill_right_box(const escaped_action& action, int rewarded, const std::vector<int>& positions) const;
    widget reward_cell(std::string_view side, const widget& box, bool moves_arrow) const;
    void create_cell(int index, const widget& cell) const;

    void on_buy_found_button_action();
    void on_buy_found_button_action_pressed();
    void on_start_button_action();
    void on_info_button_action() const;

    /// Seconds; 0 until the first update.
    double m_time_left = 0;
    std::string m_action_name;
    window m_confirmation;
    /// What the buy button shows: the most that a buy takes.
    amount m_shown_price = 0;
    /// Whether the purchase's rules refused the next item for want of gold, as the window was last drawn.
    bool m_is_short_of_gold = false;
    widget m_info_cell;
};

/// What the window shows of a reward cell for the item at that position of the list, counted from 1.
void set_up_reward(const widget& bg_image, int position, int index_found, const object_info* reward);

/// Remaining seconds of the running action; 0 when none of that name runs.
double escaped_time_left(const escaped_action& action);

} // namespace city::offers
