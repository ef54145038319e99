#pragma once

#include "engine/friends/friends_panel.h"
#include "support/geometry.h"

#include <string>

/// The geometry of the friends list's filter popup. Up to `max_short_dialog_count` modes stand in one column (the
/// short form), more in two (the long form). Rectangles are relative to their parent, with y growing upward; the
/// inline descriptions are JSON texts for the UI builder.
namespace city::friends_filter_config {

constexpr int max_short_dialog_count = 4;

/// Rows of cells: one per mode in the short form, half the modes rounded up in the long one.
int calc_vertical_cells_count(int count, bool is_phone);
/// The popup's rectangle relative to the friends list's origin. It keeps its top edge and grows downward.
rectangle get_dialog_rects(int count, bool is_phone);
/// The background, centred on the middle of the popup's 2 x 2 window.
std::string filter_back_image_json(int count, bool is_phone);
/// The plate under the cells, inside the background.
std::string filter_cells_back_image_json(int count, bool is_phone);
std::string filter_switch_json_name(int count);
std::string filter_cell_json_name(int count);
/// Cell `num`, counted from 1: the first column from the top down, then the second from its top.
rectangle get_filter_cell_rects(int count, bool is_phone, int num);
/// The separator on the `num`-th boundary between rows, counted from the bottom.
std::string horizontal_separator_json(int count, bool is_phone, int num);
/// The separator between the two columns.
std::string vertical_separator_json(int count, bool is_phone);
std::string get_cell_tag(filter_mode mode);

} // namespace city::friends_filter_config
