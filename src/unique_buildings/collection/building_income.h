#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace city {

struct object_info;
struct unique_collection_info;

/// What a stage of a collection's building does for the city, as its cell in the collection shows it.
struct building_income {
    std::string value_first;
    std::string value_icon_first;
    std::string value_second; ///< Empty for an income of one value.
    std::string value_icon_second;
    std::string description_text;
    std::string icon_widget_tag; ///< The income widget that shows it.
};

/// Empty when the stage names a building chain that the collection lacks.
std::optional<building_income> get_building_income(const unique_collection_info& collection, const object_info& stage);
/// The two values of a stage of the railway or the mining location, which its own record gives; empty for another
/// collection.
std::optional<building_income> get_two_value_income(std::string_view collection_name, const object_info& stage);

} // namespace city
