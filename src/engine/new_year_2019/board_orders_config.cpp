/*
 * Reads the order boards into nested maps, board name to item name to coefficient, and prices
 * purchases from them. The lookup of an item is shared by the price query, so both treat an
 * unknown board and an unknown item alike.
 */
#include "engine/new_year_2019/board_orders_config.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "support/text.h"

namespace city {

city_board_orders_config::city_board_orders_config(json_view source)
{
    for (const auto& [name, board] : source["board_order_map"].members()) {
        board_order_entry& entry = board_order_map[std::string(name)];
        entry.shed_capacity_resource_name = board["shed_capacity_resource_name"].text();
        for (const auto& [item, production] : board["production_items"].members())
            entry.production_items[std::string(item)] = {production["buy_coeff"].number()};
    }
}

// The pointer leads into the board's own map, so it must not outlive this configuration.
const board_order_entry::production_item* city_board_orders_config::find_production_item(
    std::string_view board_name, std::string_view item) const
{
    const auto board = board_order_map.find(board_name);
    if (board == board_order_map.end())
        return nullptr;
    const auto found = board->second.production_items.find(item);
    return found == board->second.production_items.end() ? nullptr : &found->second;
}

// Rounds the total, not each unit: with a coefficient of 0.5, 3 units make 1.5 and cost 2, where
// rounding each unit would give 3.
amount board_order_entry::production_item::buy_price(amount quantity) const
{
    return to_whole(std::ceil(buy_coeff * static_cast<double>(quantity)));
}

amount city_board_orders_config::buy_price(std::string_view board_name, std::string_view item, amount quantity) const
{
    const board_order_entry::production_item* found = find_production_item(board_name, item);
    return found ? found->buy_price(quantity) : 0;
}

const city_board_orders_config* get_city_board_orders_config()
{
    return framework().object_factory().config<city_board_orders_config>();
}

} // namespace city
