#pragma once

#include "support/json.h"

#include <string>
#include <string_view>

namespace city {

/// One board of room orders: what its toys cost, and the room resource that holds its warehouse's capacity.
struct board_order_entry {
    struct production_item {
        double buy_coeff = 0; ///< The premium price of one unit.

        /// Of that many units, rounded up to whole tarvbucks.
        amount buy_price(amount quantity) const;
    };

    name_map<production_item> production_items;
    std::string shed_capacity_resource_name;
};

/// The engine's configuration of the room order boards, by board name.
struct city_board_orders_config {
    static constexpr std::string_view section = "board_orders";

    explicit city_board_orders_config(json_view source);

    name_map<board_order_entry> board_order_map;

    /// Null when the board or its item is not configured.
    const board_order_entry::production_item* find_production_item(
        std::string_view board_name, std::string_view item) const;
    /// 0 where the board or its item is not configured.
    amount buy_price(std::string_view board_name, std::string_view item, amount quantity) const;
};

/// Null when the city has no such configuration.
const city_board_orders_config* get_city_board_orders_config();

} // namespace city
