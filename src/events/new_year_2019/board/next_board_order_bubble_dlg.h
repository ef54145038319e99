#pragma once

#include "events/new_year_2019/board/order_bubble_dlg.h"

#include <string>

namespace city::new_year {

/// A preview of the order after the running one: only the slots that the server has revealed show their toy.
class next_board_order_bubble_dlg final : public order_bubble_dlg, public next_board_order_bubble_params {
public:
    std::string get_init_tag() const override { return init_tag; }
    void follow_board() override;

private:
    void on_init_dialog() override;
    void notify_callback(const notification& event) override;

    int row_count() const;
    void fill_row(int index, const widget& row) const;
};

} // namespace city::new_year
