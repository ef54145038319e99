#pragma once

#include "support/json.h"

#include <string>
#include <string_view>

namespace city {

/// The daily commercial banner that the game holds. The engine reads it from the member "daily_commercial_banner"
/// of the configuration.
struct banner_record {
    static constexpr std::string_view section = "daily_commercial_banner";

    banner_record() = default;
    explicit banner_record(json_view source);

    std::string banner_id;
    std::string image_url;      ///< The picture.
    std::string navigation_url; ///< Where the picture and the start button lead.
};

/// Empty when the game holds none.
banner_record banner_info();

} // namespace city
