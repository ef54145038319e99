#pragma once

#include "support/json.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {

struct object_info;

/// Of an object type that the shop sells for an event's currency: a shop offer, which places nothing on the field.
/// The create command takes its price from the storage and gives `item_quantity` of `target_item`, or, for an offer
/// with drop rolls of the action "create", what those give.
struct shop_offer_info {
    explicit shop_offer_info(json_view source);

    bool is_offer() const { return !currency_name.empty(); }

    std::string target_item;
    amount item_quantity = 1;
    amount cost_by_currency = 0;
    std::string currency_name;
    std::string create_animation; ///< "chest" for an offer that opens as a chest.
    int sort_order = 0;
};

/// One entry of a shop category.
struct shop_entry {
    std::string object_type;
    int sort_order = 0;
};

namespace shop {

/// The types of that department and sub-department, in the order of the city data.
std::vector<shop_entry> enum_shop_category(std::string_view shop_department, std::string_view shop_sub_department);

} // namespace shop
} // namespace city
