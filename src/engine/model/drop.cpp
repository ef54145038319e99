/*
 * Turns reward configuration into drop rolls and summarises what they hold. The accepted forms all
 * pass through read_items(), which flattens nested lists and tells a plain quantity from a range
 * or an object. Nothing is drawn here: chances are carried along but not applied.
 */
#include "engine/model/drop.h"

#include "engine/model/bounds.h"
#include "support/containers.h"

namespace city {
namespace {

void read_items(json_view source, std::vector<vorn_reward_item>& items)
{
    // Each element is read in turn into the same vector, so a list of one-member objects keeps its
    // written order.
    for (const json_view element : source.elements())
        read_items(element, items);
    for (const auto& [name, quantity] : source.members()) {
        if (quantity.is_object()) {
            // The inner quantity is put back under the name and read again, so it may be a number
            // or a pair: {"quantity": [5, 9]} gives a range from 5 to 9. That call appends an
            // item, which makes back() the one to receive the modifier.
            read_items(json_value::object().set(name, json_value(quantity["quantity"])).view(), items);
            items.back().drop_modifier = quantity["drop_modifier"].text();
        } else if (quantity.is_array())
            items.emplace_back(std::string(name), quantity.at(0).integer(), quantity.at(1).integer());
        else
            items.emplace_back(std::string(name), quantity.integer());
    }
}

vorn_drop_roll_info read_roll(double chance, json_view items)
{
    vorn_drop_roll_info roll{chance, {}};
    read_items(items, roll.items);
    return roll;
}

} // namespace

vorn_reward_item::vorn_reward_item(std::string type_name, amount min_quantity, amount max_quantity)
    : type_name(std::move(type_name)), min_quantity(bounded(min_quantity)), max_quantity(bounded(max_quantity))
{
}

vorn_reward_item& vorn_reward_item::set_min_value(std::int64_t value)
{
    min_value = value;
    return *this;
}

vorn_reward_item& vorn_reward_item::set_max_value(std::int64_t value)
{
    max_value = value;
    return *this;
}

const vorn_reward_item* vorn_drop_roll_info::get_item(std::string_view type_name) const
{
    // When a type occurs more than once in the roll, the first item is the one returned.
    const auto found = std::ranges::find(items, type_name, &vorn_reward_item::type_name);
    return found == items.end() ? nullptr : &*found;
}

bool vorn_drop_roll_info::has_value_ranges() const
{
    return std::ranges::any_of(items, &vorn_reward_item::has_value_range);
}

drop_rolls certain_rolls(const item_amounts& items, double roll)
{
    vorn_drop_roll_info only{roll, {}};
    for (const auto& [type_name, quantity] : items)
        only.items.emplace_back(type_name, quantity);
    return {std::move(only)};
}

drop_rolls read_drop_rolls(json_view source)
{
    if (!source.members().empty())
        return {read_roll(0, source)};

    drop_rolls rolls;
    // An element without "items" is itself the set of items and becomes a certain roll. So
    // [{"roll": 30, "items": {"coins": 5}}, {"exp": 2}] gives one roll at 30 per cent and one that
    // always happens.
    for (const json_view each : source.elements())
        rolls.push_back(each["items"] ? read_roll(each["roll"].number(), each["items"]) : read_roll(0, each));
    return rolls;
}

std::vector<vorn_reward_item> items_of(const drop_rolls& rolls)
{
    std::vector<vorn_reward_item> items;
    for (const auto& roll : rolls)
        items.insert(items.end(), roll.items.begin(), roll.items.end());
    return items;
}

item_amounts check_drop_rolls_all_rewards(const drop_rolls& rolls)
{
    item_amounts rewards;
    for (const auto& roll : rolls)
        for (const auto& item : roll.items)
            rewards[item.type_name] = bounded_sum(rewards[item.type_name], item.min_quantity);
    return rewards;
}

drop_actions::drop_actions(json_view source)
{
    for (const auto& [action, rolls] : source.members())
        m_rolls.emplace(action, read_drop_rolls(rolls));
}

const drop_rolls& drop_actions::get_drop_action_rolls(std::string_view action) const
{
    // The static empty list gives the returned reference something lasting to refer to when the
    // action is not found.
    static const drop_rolls none;
    const drop_rolls* rolls = find_in(m_rolls, action);
    return rolls ? *rolls : none;
}

} // namespace city
