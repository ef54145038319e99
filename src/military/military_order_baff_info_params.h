#pragma once

#include "engine/military/military_order.h"

#include <optional>
#include <string_view>

namespace city::military {

/// Explains what the unique buildings add to the points of an order.
constexpr std::string_view military_order_baff_info_dlg_name = "military_order_baff_info_dlg";

struct military_order_baff_info_params {
    std::optional<military_order> order;
};

} // namespace city::military
