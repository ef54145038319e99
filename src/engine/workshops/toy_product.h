#pragma once

#include "engine/model/game_object.h"
#include "support/json.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

struct object_info;
enum class refusal_kind;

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

/// The least quantity of the first item of the type in the product's "create" rolls; 0 when they name none.
amount toy_product_roll_quantity(const object_info& product, std::string_view type_name);
/// The storage holds at least as many of the material as one creation takes.
bool toy_product_has_material(const object_info& product, std::string_view type_name);
/// The source materials that the storage holds too few of, in the order of the product's list.
std::vector<std::string> toy_product_missing_materials(const object_info& product);
/// The quest tag of the first required object that stands in none of its states; empty when all of them do.
std::string toy_product_waiting_tag(const object_info& product);
/// The toys of one creation fit into their room.
bool toy_product_fits(const object_info& product);

/// Why a product cannot be made now, with what a window does about it.
struct toy_product_hold {
    refusal_kind kind;
    std::string words;
};
/// What the create command's rules hold a product back for, in the order that its factory's bubble shows them: a
/// source material that is short (`items_short`), a required object that does not stand ready (`not_ready`), toys
/// that do not fit (`limit_reached`). None when it can be made, or when the type is no product.
std::optional<toy_product_hold> toy_product_refusal(const object_info& product);

} // namespace city
