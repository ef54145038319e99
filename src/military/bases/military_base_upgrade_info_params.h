#pragma once

#include <string_view>

namespace city {
struct object_info;
}

namespace city::military {

/// The window that describes one stage of a military base or factory.
constexpr std::string_view military_base_upgrade_info_name = "military_base_upgrade_info";

struct military_base_upgrade_info_params {
    const object_info* m_object_info = nullptr;
    const object_info* m_prev_object_info = nullptr; ///< Without it, power and water are not shown.
};

} // namespace city::military
