#pragma once

#include "support/geometry.h"

#include <array>

namespace city::craft {

/// The numbers behind the production dialog's layout.
struct craft_dialog_cfg {
    /// From the finger to a dragged icon, so that a device can keep the icon in sight.
    vector2 pointing_offset;

    /// The recipe anchors to the left of the building.
    static constexpr std::array left_contract_slot_id = {1, 2, 3, 7, 8, 9};
    static constexpr int contract_slot_one_row_quantity = 6;
    static constexpr int contract_slot_two_row_quantity = 12;
    /// How far a finger may slip before the bubbles go.
    static constexpr double scroll_start_delta = 5;
    /// The layouts' rows are sized for this many cells.
    static constexpr int init_active_contract_spinboard_cell_quantity = 2;
    static constexpr int max_cell_in_shop_active_contract_spinboard = 5;
    /// The place in a shop's order, counted from 1, at which the queue rows begin.
    static constexpr int strart_contract_idx_in_shop_order = 2;
    static constexpr int tutorial_active_contract_slot_idx = 0;
    static constexpr int progress_widget_sectors_count = 720;
};

constexpr craft_dialog_cfg craft_dlg_config_phone{.pointing_offset = {0, 0}};
constexpr craft_dialog_cfg craft_dlg_config_tablet{.pointing_offset = {0, 0}};

} // namespace city::craft
