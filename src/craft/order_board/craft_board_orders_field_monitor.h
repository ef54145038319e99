#pragma once

/// The monitor on the airport terminal, which shows from the field what the board's cells hold.
namespace city::craft::craft_field_monitor {

/// Redraws the cells, and puts a status image over the terminal while an order can be delivered.
void update_tv_state();

} // namespace city::craft::craft_field_monitor
