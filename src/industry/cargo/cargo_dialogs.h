#pragma once

#include "engine/industry/cargo_ship.h"
#include "engine/scene/object_dialog_params.h"

#include <functional>
#include <string_view>

namespace city {
struct object_info;
}

namespace city::industry {

/// The window of one cargo ship, opened by the engine on the ship.
constexpr std::string_view ship_dlg_name = "city_industrial_ship_dlg";
/// Buys what the stock lacks of a container.
constexpr std::string_view buy_resource_dlg_name = "industrial_buy_resource_dlg";
/// Names the building that produces a resource and leads to it.
constexpr std::string_view not_built_station_dlg_name = "is_not_built_station_dlg";

struct industrial_buy_resource_params {
    shipping_slot slot_data;
    std::function<void(const shipping_slot& slot, amount price)> resources_buyed_callback;
};

struct is_not_built_station_params {
    const object_info* resource_info = nullptr;
};

} // namespace city::industry
