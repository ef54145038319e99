#pragma once

#include "support/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

/// A negative quantity takes. "coins", "gold" and "exp" are the player's own; any other name is a room resource or an
/// item of the storage, unless a drop hook claims it.
struct vorn_reward_item {
    std::string type_name;
    amount min_quantity = 0;
    amount max_quantity = 0;

    vorn_reward_item(std::string type_name, amount quantity)
        : vorn_reward_item(std::move(type_name), quantity, quantity)
    {
    }
    vorn_reward_item(std::string type_name, amount min_quantity, amount max_quantity);

    /// The range of drawn numbers that give the item, in a roll of a size (see `vorn_drop_roll_info`).
    vorn_reward_item& set_min_value(std::int64_t value);
    vorn_reward_item& set_max_value(std::int64_t value);
    bool has_value_range() const { return min_value.has_value() && max_value.has_value(); }
    const std::string& get_drop_modifier() const { return drop_modifier; }

    std::optional<std::int64_t> min_value;
    std::optional<std::int64_t> max_value;
    /// Ties the item to the multipliers of that name, such as a budget's.
    std::string drop_modifier;

    bool operator==(const vorn_reward_item&) const = default;
};

/// A roll whose items have ranges of values has a size R instead: it draws one number from 1 to R and gives the items
/// whose range holds it, and its items without a range whole.
struct vorn_drop_roll_info {
    /// The chance in per cent; 0 is a roll that always happens.
    double roll = 0;
    std::vector<vorn_reward_item> items;

    double get_roll() const { return roll; }
    /// Null when the roll has no item of that type.
    const vorn_reward_item* get_item(std::string_view type_name) const;
    bool has_value_ranges() const;

    bool operator==(const vorn_drop_roll_info&) const = default;
};

using drop_rolls = std::vector<vorn_drop_roll_info>;

/// What a draw gave: type name and quantity, in the order of the rolls.
using dropped_items = std::vector<std::pair<std::string, amount>>;

/// One certain roll of exactly these quantities.
drop_rolls certain_rolls(const item_amounts& items, double roll = 0);

/// From `{"timber": -2, "coins": [5, 9], "points": {"quantity": 10, "drop_modifier": "points"}}`, which is one certain
/// roll, or from a list of `{"roll": 30, "items": ...}`. Where their order matters, the items are a list of one-member
/// objects.
drop_rolls read_drop_rolls(json_view source);

/// The items of all the rolls, in their order and whatever their chances.
std::vector<vorn_reward_item> items_of(const drop_rolls& rolls);

/// Everything that the rolls can give or take, by type name, at its minimum quantity.
item_amounts check_drop_rolls_all_rewards(const drop_rolls& rolls);

/// Drop rolls by action name ("pick", "put_craft", "complete", ...).
class drop_actions {
public:
    drop_actions() = default;
    explicit drop_actions(json_view source);

    /// Empty for an action that has none.
    const drop_rolls& get_drop_action_rolls(std::string_view action) const;
    const name_map<drop_rolls>& all() const { return m_rolls; }
    bool empty() const { return m_rolls.empty(); }

private:
    name_map<drop_rolls> m_rolls;
};

} // namespace city
