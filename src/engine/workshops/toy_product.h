#pragma once

#include "engine/model/game_object.h"
#include "support/json.h"

namespace city {

/// What a factory and the product that it makes name beyond the engine's own members. A factory's `produce_item` is
/// its product's type; a product's is the room resource that one creation adds to. A product also lists its source
/// materials (`consume_items`) and the states in which the objects of some quest tags must be for it to be made
/// (`required_conditions`: quest tag to state names), in the order given.
struct toy_product_info {
    explicit toy_product_info(json_view source);

    std::string produce_item;
    std::string shop_small_image_path;
    std::vector<std::string> consume_items;
    std::vector<std::pair<std::string, std::vector<vorn_object_state>>> required_conditions;

    const std::vector<std::string>& get_consume_items() const { return consume_items; }
    const auto& get_required_conditions() const { return required_conditions; }
};

} // namespace city
