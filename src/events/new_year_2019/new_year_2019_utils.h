#pragma once

namespace city::new_year {

class new_year_2019_manager;

/// The entries that every module of the location and its workshops use.
namespace new_year_2019_utils {

/// Null, with a log line, outside a game with the seasonal location.
new_year_2019_manager* get_new_year_2019_manager();
void show_chests_and_keys_dlg();
void show_board_orders_dlg();

} // namespace new_year_2019_utils

} // namespace city::new_year
