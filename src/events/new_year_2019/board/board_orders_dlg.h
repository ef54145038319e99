#pragma once

#include "core/ui_animations.h"
#include "engine/ui/dialog.h"
#include "events/new_year_2019/board/ny_2019_room_board_orders.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace city {
struct object_info;
}

namespace city::new_year {

/// The window of Santa's order board: the running order as a column of slot pairs, beside it the reward ladder, its
/// countdown, and the buttons that ship it, show the next order and explain the board. Slots fill in their bubbles.
class board_orders_dlg final : public dialog, public board_orders_view {
public:
    void unpdate_board_orders_data(bool animation_reward) override;

private:
    /// A picture of the reward column, and what it shows.
    struct reward_icon {
        std::string tag;
        const object_info* info = nullptr;
    };

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void end_dialog() override;
    void handle_touch(const touch_event& touch) override;
    bool is_lock_interface() const override { return m_locked; }

    void read_board();
    /// The countdown of the deadline read last, as of now.
    void show_time_left() const;
    void show_workroom_missing();
    void apply_no_connection_rule();
    void show_tape(bool shown);

    int pair_cell_count() const;
    void fill_pair_cell(int index, const widget& cell);
    void fill_slot(const widget& slot_widget, std::int64_t pair, std::int64_t slot, const board_slot& data);
    void open_slot_bubble(std::int64_t pair, std::int64_t slot);
    void fill_reward_cell(int index, const widget& cell);
    void refresh_columns();
    void refresh();

    void show_next_order();
    void ship_order();
    void fly(const std::vector<reward_icon>& icons);
    void show_info() const;

    rectangle rect_in_dialog(const widget& anchor) const;
    void close_bubble() const;
    void lock();

    const room_board_order* active_order() const;
    ny_2019_room_board_orders* board() const;

    room_board_orders m_orders;
    std::int64_t m_end_date = 0;
    bool m_endless = false;
    int m_full_pairs = 0;
    bool m_first_workroom = false;
    bool m_locked = false;
    std::string m_closed_bubble_tag;
    std::vector<reward_icon> m_full_list;
    std::vector<reward_icon> m_earned_list;
    /// What the order that ran out had earned as the board drew it when it ran out: its expiry's answer flies that,
    /// though the board has been drawn again meanwhile.
    std::optional<std::vector<reward_icon>> m_ran_out_earned;
    ui_utils::lifted_widgets m_lifted;
    std::optional<millis> m_next_step;
    millis m_last_step = 0;
};

} // namespace city::new_year
