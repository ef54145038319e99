#pragma once

#include "craft/airplanes/craft_airplane_order.h"
#include "engine/model/state_node.h"

#include <optional>
#include <string>
#include <string_view>

/// The country node's child "airplanes_orders": a JSON object of orders by order key.
namespace city::craft::craft_airplane_parser {

airplane_order create_new_airplane_order(json_view raw_order, std::string_view airplane_idx);

/// Nothing when the state lacks the node; no orders when its text is unreadable.
std::optional<airplane_orders> parse_orders_data(const state_node& state);
/// Nothing when there are no orders. A flight time is written as it was last set, not as what is left of it.
std::optional<std::string> convert_data_to_json(const airplane_orders& orders);

} // namespace city::craft::craft_airplane_parser
