#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace city {

/// The step info windows: a title over a row of three or four pictured steps.
constexpr std::string_view info_dlg_3_cells = "info_dlg_3_cells";
constexpr std::string_view info_dlg_4_cells = "info_dlg_4_cells";

enum indicator_type : int { indicator_type_green = 0, indicator_type_orange = 1, indicator_type_grey = 2 };

struct info_plate {
    std::string caption; ///< A text key.
    std::string default_caption;
    std::string image_name; ///< Without the tablet suffix.
};

struct info_dlg_params {
    std::string m_title; ///< Already localised.
    std::vector<info_plate> m_vector_plates;
    indicator_type m_indicator_type = indicator_type_green;
};

} // namespace city
