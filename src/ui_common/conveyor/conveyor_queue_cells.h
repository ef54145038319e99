#pragma once

#include "engine/ui/list_delegate.h"

#include <functional>
#include <string>

namespace city::conveyor {

class conveyor_controller;

/// What sets one window's queue apart from the others.
struct conveyor_queue_style {
    std::string cell_layout;
    std::string force_product; ///< What the confirmation of a forcing says is bought.
    /// The player asks for the ready contract at that position, from 0.
    std::function<void(int index, const widget& cell)> pick;
    /// The bonus ids that the pick goes out with; none without it. The "to_base_button" is active only where the
    /// line's rules take that pick (`conveyor_controller::offers_pick`).
    std::function<std::string()> pick_bonus_ids;
};

/// The three cells of a line's queue: empty, waiting, at work or ready. The controller must last as long as the list.
list_delegate conveyor_queue_cells(conveyor_controller& conveyor, conveyor_queue_style style);

} // namespace city::conveyor
