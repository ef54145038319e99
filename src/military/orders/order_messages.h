#pragma once

#include "engine/ui/window.h"

namespace city::military {

/// Orders come from the server. `on_closed` runs however the player dismisses the box.
window show_orders_need_internet_message(const callback& on_closed = {});
void show_order_in_progress_message();

/// The name of the order at that position, on one line; empty when there is none.
std::string get_order_title(int order_index);

} // namespace city::military
