#pragma once

#include "support/types.h"

#include <string_view>

/// The windows of the seasonal location, by the names they open by, with their parameters.
namespace city::new_year {

constexpr std::string_view chests_and_keys_dlg_name = "ui_chests_and_keys_dlg";
constexpr std::string_view board_orders_dlg_name = "board_orders_dlg";
constexpr std::string_view board_orders_need_build_dlg_name = "board_orders_need_build_dlg";
constexpr std::string_view board_order_bubble_dlg_name = "board_order_bubble_dlg";
constexpr std::string_view next_board_order_bubble_dlg_name = "next_board_order_bubble_dlg";
/// Opens with `competitions::lost_island_competition_dlg_params`: the event's main quest and the tab to open on.
constexpr std::string_view event_dlg_name = "new_year_2019_event_dlg";
constexpr std::string_view show_dialogs_script_name = "show_new_year_2019_dialogs";

} // namespace city::new_year
