/*
 * Tells whether a product can be made now by holding its type data against the current game: the
 * materials in the barn, the states of tagged objects on the field and the room left for what it
 * yields. The refusal asks these three checks in a fixed order and answers with the first that
 * fails. Quantities for both materials and output come from the product's "create" rolls. Nothing
 * here changes the game.
 */
#include "engine/workshops/toy_product.h"

#include "engine/commands/local_state.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_info.h"
#include "engine/model/object_states.h"
#include "support/text.h"

namespace city {

toy_product_info::toy_product_info(json_view source)
    : produce_item(source["produce_item"].text()), shop_small_image_path(source["shop_small_image_path"].text()),
      consume_items(source["consume_items"].texts())
{
    // A name that matches no state is logged and left out, but its tag stays. If no name of a tag
    // is known, its list is empty, and an object with that tag then holds the product back
    // whatever its state.
    for (const auto& [tag, names] : source["required_conditions"].members()) {
        std::vector<vorn_object_state> states;
        for (const std::string& name : names.texts()) {
            if (const auto state = object_state_by_name(name))
                states.push_back(*state);
            else
                warnlog("[toy_product_info] unknown object state {} for {}", name, tag);
        }
        required_conditions.emplace_back(std::string(tag), std::move(states));
    }
}

amount toy_product_roll_quantity(const object_info& product, std::string_view type_name)
{
    for (const vorn_drop_roll_info& roll : product.get_drop_action_rolls("create"))
        for (const vorn_reward_item& item : roll.items)
            if (item.type_name == type_name)
                return item.min_quantity;
    return 0;
}

bool toy_product_has_material(const object_info& product, std::string_view type_name)
{
    // A roll may give a material as a negative quantity: -3 asks for 3 in the barn. A material
    // that no roll names asks for 0.
    return game().get_barn_items_count_by_type_name(type_name) >= std::abs(toy_product_roll_quantity(product, type_name));
}

std::vector<std::string> toy_product_missing_materials(const object_info& product)
{
    std::vector<std::string> missing = product.facet<toy_product_info>().get_consume_items();
    std::erase_if(
        missing, [&product](const std::string& type_name) { return toy_product_has_material(product, type_name); });
    return missing;
}

std::string toy_product_waiting_tag(const object_info& product)
{
    // A tag that no object on the field carries holds nothing back, since the test runs over
    // existing objects.
    for (const auto& [tag, states] : product.facet<toy_product_info>().get_required_conditions())
        for (const game_object* object : game().get_field().get_objects_by_quest_tag(tag))
            if (std::ranges::find(states, object->object_state) == states.end())
                return tag;
    return "";
}

bool toy_product_fits(const object_info& product)
{
    const std::string& toys = product.facet<toy_product_info>().produce_item;
    // A resource without a maximum counts as having a maximum of 0. With a maximum of 50 and 48
    // held, 2 toys fit and 3 do not.
    const amount free_room = game().get_resource_maximum(toys).value_or(0) - game().get_resource(toys);
    return toy_product_roll_quantity(product, toys) <= free_room;
}

std::optional<toy_product_hold> toy_product_refusal(const object_info& product)
{
    const std::string& toys = product.facet<toy_product_info>().produce_item;
    if (toys.empty())
        return std::nullopt;
    if (const std::vector<std::string> missing = toy_product_missing_materials(product); !missing.empty())
        return toy_product_hold{
            refusal_kind::items_short, fmt::format("{} lacks {}", product.type_name, join(missing, ", "))};
    if (const std::string tag = toy_product_waiting_tag(product); !tag.empty())
        return toy_product_hold{refusal_kind::not_ready, fmt::format("{} waits for {}", product.type_name, tag)};
    if (!toy_product_fits(product))
        return toy_product_hold{refusal_kind::limit_reached,
            fmt::format("{} has no room for {} {}", product.type_name, toy_product_roll_quantity(product, toys), toys)};
    return std::nullopt;
}

} // namespace city
