#pragma once

#include "engine/ui/dialog.h"
#include "events/new_year_2019/board/board_order_bubbles.h"

namespace city::new_year {

/// A bubble over the board, as a window without animations that a release outside it closes.
class order_bubble_dlg : public dialog, public order_bubble {
public:
    bool is_touch_inside(vector2 point) const override;

private:
    dialog_init_arg get_dialog_init_arg() override;
    void handle_touch(const touch_event& touch) override;
};

} // namespace city::new_year
