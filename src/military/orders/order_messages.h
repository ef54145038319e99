#pragma once

#include "ui_common/order_board_views.h"

#include <string>

namespace city::military {

void show_order_in_progress_message();

/// The name of the order at that position, on one line; empty when there is none.
std::string get_order_title(int order_index);

} // namespace city::military
