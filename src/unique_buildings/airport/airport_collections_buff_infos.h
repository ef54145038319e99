#pragma once

#include <string_view>

namespace city {

/// An airport contract kind: the `buff_section_name` of a contract, and a key of what a unique building raises.
struct airport_buff_info {
    std::string_view image; ///< The icon, before the tablet's suffix.
    std::string_view text;  ///< A text key, without a default.
    double offset;          ///< Added to the icon's left edge.
};

/// Null for a kind that the airport does not know.
const airport_buff_info* find_airport_buff_info(std::string_view kind);

} // namespace city
