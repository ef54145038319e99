#pragma once

#include "events/new_year_2019/board/order_bubble_dlg.h"

#include <optional>
#include <string>
#include <string_view>

namespace city::new_year {

/// One slot of the running order over the board: its toy, how many are in, its reward, and either putting toys from
/// the storage in or, with none stored, filling it for tarvbucks.
class board_order_bubble_dlg final : public order_bubble_dlg, public board_order_bubble_params {
public:
    std::string get_init_tag() const override { return init_tag; }
    void follow_board() override;

private:
    void on_init_dialog() override;
    void on_post_init_dialog() override { fit_to_slot(); }

    bool find_slot();
    /// The slot's toy, its reward and its progress.
    void fill();
    void update_order_bubble(bool process_init_dlg);
    /// A full slot's bubble is shorter; it grows back when the slot is no longer full.
    void fit_to_slot();
    void buy(amount price);
    void applay_item(std::string_view button, bool buying, amount quantity);
    /// How far a full slot's bubble is shorter: a negative height.
    static double full_offset();

    std::optional<room_board_order> active_order;
    std::optional<board_slot> active_slot;
    bool m_shown_full = false;
};

} // namespace city::new_year
