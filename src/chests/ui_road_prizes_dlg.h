#pragma once

#include "chests/road_prizes_step_animator.h"
#include "engine/ui/dialog.h"
#include "engine/ui/window.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace city::chests {

class road_prizes_manager;

/// The board of the road prizes: 18 prize cells in a ring with the token's cell enlarged, two dice, the action's
/// countdown and the free or paid roll. A roll is previewed here, sent through the manager, and played by the step
/// animator once the command has completed. The window closes itself at the action's end, never during a roll.
class ui_road_prizes_dlg final : public dialog {
private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;
    bool on_end_dialog() override;
    void end_dialog() override;

    bool init_context();
    void init_gui();
    void init_playing_field();
    void read_pair_and_fill_data(int k, const widget& cell) const;
    void show_button_drop(bool free);
    void update_timeout_lbl() const;
    void make_free_drop();
    /// Whether the roll's rules would take a free roll now: the free button is offered live only then.
    bool free_roll_taken() const;
    void offer_free_roll();
    void buy_drop();
    void get_random_number();
    void drop_dice(bool free);
    void drop_dice_completed();
    void drop_dice_step_animator_completed();
    void drop_dice_error();
    void expired_dlg();
    void try_close_dialog();
    void try_close_window();
    void on_info_button_pressed() const;
    widget cell(int k) const;

    road_prizes_manager* m_rp_manager = nullptr;
    int m_current_field = 1;
    int m_current_cell_id = 1;
    std::optional<int> m_reward_cell_id;
    bool m_enable_free_drop = false;
    millis m_time = 0;
    widget m_timer_label;
    std::optional<vorn_reward_item> m_last_reward;
    std::optional<int> m_last_random_num;
    std::vector<int> m_last_drop_rolls;
    bool m_is_expired = false;
    window m_confirmation;

    widget m_bevels;
    widget m_cells_frame;
    widget m_table_frame;
    widget m_table_reward;
    widget m_reward_panel;
    rectangle m_img_lbl_rect;
    std::string m_cell_prefix;
    widget m_free_drop_btn;
    widget m_buy_drop_btn;
    widget m_label_tip_roll_dice;
    widget m_label_cooldown_tip;
    widget m_timer_colldown_bg;
    widget m_label_timeout;
    std::unique_ptr<road_prizes_step_animator> m_animator;
};

void register_road_prizes_dialogs(module_registry& modules);

} // namespace city::chests
