#pragma once

#include <string_view>
#include <vector>

namespace city {

struct object_info;

/// The window that shows what the next stage of an event factory brings.
constexpr std::string_view factory_upgrade_info_name = "city_common_parts_factory_upgrade_info";

/// What sets one factory's upgrade information window apart: its layouts are the prefix followed by "_2unlock" or
/// "_1unlock", and the products stand in the area's children, the item prefix followed by "left", "right" or
/// "center".
struct factory_upgrade_info_style {
    std::string_view name = "city_common_parts_upgrade_info"; ///< In its log lines.
    std::string_view layout_prefix = "city_common_parts_factory_upgrade_info";
    std::string_view items_area = "unlock_items_parts";
    std::string_view item_prefix = "item_part_";
    bool shows_population = false; ///< "max_population_increase_widget"
};

struct factory_upgrade_info_params {
    const object_info* m_object_info = nullptr;        ///< The next stage.
    std::vector<const object_info*> new_produce_items; ///< What it unlocks; the first two are shown.
};

} // namespace city
