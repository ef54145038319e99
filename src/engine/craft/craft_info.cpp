/*
 * Builds the crafting facets from the JSON of an object info and then answers lookups on the
 * stored values, without going back to the source.
 */
#include "engine/craft/craft_info.h"

#include "support/containers.h"

namespace city {

craft_object_info::craft_object_info(json_view source)
    : craft_contracts(source["craft_contracts"].texts()), craft_workers(source["craft_workers"].small(1)),
      initial_slots(source["initial_slots"].small()), craft_length_up(source["craft_length_up"].small())
{
    if (source["buy_slots"])
        buy_slots.emplace(source["buy_slots"]);
}

const drop_rolls& craft_object_info::get_buy_slot_rolls(int slots_count) const
{
    // The method returns a reference, so the empty rolls need static storage to outlive the call.
    static const drop_rolls not_for_sale;
    // An object that has 3 slots is looked up under "buy_3", the price of its fourth.
    return buy_slots ? buy_slots->get_drop_action_rolls(fmt::format("buy_{}", slots_count)) : not_for_sale;
}

craft_contract_info::craft_contract_info(json_view source)
    : craft_length(source["craft_length"].integers()), force_algorithm(source["force_algorithm"].text()),
      replace_on_tutorial(source["replace_on_tutorial"].text())
{
    // A missing number leaves the optional empty, which stays distinct from a stage of 0.
    if (source["required_progress"].as_integer())
        required_progress = source["required_progress"].small();
}

millis craft_contract_info::get_craft_length(int progress) const
{
    // With three lengths listed, progress 5 is clamped to 3 and reads index 2, and progress 0
    // reads index 0. The empty list is answered first because std::clamp needs an upper bound that
    // is not below the lower one.
    return craft_length.empty() ? 0 : *element_at(craft_length, std::clamp(progress, 1, count_of(craft_length)) - 1);
}

craft_shed_info::craft_shed_info(json_view source)
    : capacity_resource(source["capacity_resource"].text()), shed_capacity(source["shed_capacity"].integer()),
      store_materials(source["store_materials"].texts()), store_products(source["store_products"].texts())
{
}

std::vector<std::string> craft_shed_info::get_store_items() const
{
    std::vector<std::string> items = store_materials;
    items.insert(items.end(), store_products.begin(), store_products.end());
    return items;
}

} // namespace city
