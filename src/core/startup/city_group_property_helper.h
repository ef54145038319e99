#pragma once

#include <span>
#include <string_view>

namespace city::city_group_property_helper {

/// The tags of "railroad_tags", "beltway_road_tags" or "pipe_tags"; empty for any other name.
std::span<const std::string_view> get_group_property_list(std::string_view group_property);

} // namespace city::city_group_property_helper
