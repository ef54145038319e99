/*
 * Works out which consumed materials the storage cannot cover, and prices such a list.
 */
#include "craft/factories/missing_materials.h"

#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"

namespace city::craft {

missing_materials find_missing_materials(const item_amounts& rewards)
{
    missing_materials missing;
    for (const auto& [type_name, quantity] : rewards) {
        // With 3 in the barn and a quantity of -5, -2 is left, so 2 are missing.
        const amount left = game().get_barn_items_count_by_type_name(type_name) + quantity;
        if (left < 0)
            missing.push_back({type_name, -left});
    }
    return missing;
}

amount price_of(const missing_materials& materials)
{
    amount price = 0;
    for (const auto& [type_name, quantity] : materials) {
        if (const object_info* material = find_info(type_name))
            price = bounded_sum(price, bounded_product(quantity, material->cost_buy_real));
    }
    return price;
}

} // namespace city::craft
