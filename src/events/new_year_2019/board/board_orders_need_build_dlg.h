#pragma once

#include "engine/ui/dialog.h"
#include "events/new_year_2019/board/board_order_bubbles.h"

namespace city::new_year {

/// Shipping an order whose slots are not all full: the toys still missing, and the completion at once for tarvbucks.
class board_orders_need_build_dlg final : public dialog, public board_orders_need_build_params {
private:
    void on_init_dialog() override;
    void on_close_play_sound() override {}

    void fit_list() const;
    void ship();
    void buy();
};

} // namespace city::new_year
