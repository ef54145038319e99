#pragma once

#include "engine/ui/dialog.h"
#include "events/new_year_2019/board/board_order_bubbles.h"

namespace city::new_year {

/// A preview of the order after the running one: only the slots that the server has revealed show their toy.
class next_board_order_bubble_dlg final : public dialog, public order_bubble, public next_board_order_bubble_params {
public:
    bool is_touch_inside(vector2 point) const override;
    std::string get_init_tag() const override { return init_tag; }

private:
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void handle_touch(const touch_event& touch) override;
    void notify_callback(const notification& event) override;

    int row_count() const;
    void fill_row(int index, const widget& row) const;
};

} // namespace city::new_year
