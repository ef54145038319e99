/*
 * Reads a shop offer's terms from the JSON of an object type, and lists the types of one shop
 * category with their sort orders.
 */
#include "engine/model/shop.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "support/json.h"

namespace city {

shop_offer_info::shop_offer_info(json_view source)
    : target_item(source["target_item"].text()), item_quantity(source["item_quantity"].integer(1)),
      cost_by_currency(source["cost_by_currency"].integer()), currency_name(source["currency_name"].text()),
      create_animation(source["create_animation"].text()), sort_order(static_cast<int>(source["sort_order"].integer()))
{
}

std::vector<shop_entry> shop::enum_shop_category(std::string_view shop_department, std::string_view shop_sub_department)
{
    std::vector<shop_entry> entries;
    // Types outside the shop have no department; they are no category of it.
    if (shop_department.empty())
        return entries;
    // The factory selects by department alone, so the sub-department is matched here. The match is
    // exact: an empty one finds only types whose own is empty. The sort order is passed on, not
    // applied.
    for (const object_info* info : framework().object_factory().get_object_info_by_shop_department(shop_department))
        if (info->sub_shop_department == shop_sub_department)
            entries.push_back({info->type_name, info->facet<shop_offer_info>().sort_order});
    return entries;
}

} // namespace city
