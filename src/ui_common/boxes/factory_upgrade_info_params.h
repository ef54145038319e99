#pragma once

namespace city {

struct object_info;

/// The window that shows what the next stage of an event factory brings.
constexpr std::string_view factory_upgrade_info_name = "city_common_parts_factory_upgrade_info";

struct factory_upgrade_info_params {
    const object_info* m_object_info = nullptr;        ///< The next stage.
    std::vector<const object_info*> new_produce_items; ///< What it unlocks; the first two are shown.
};

} // namespace city
