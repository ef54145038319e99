/*
 * Applies a set of rolls many times over without repeating the ones whose outcome is fixed. Those
 * are multiplied and applied once, ahead of the others, which are drawn again for each time.
 */
#include "competitions/commands/repeated_rolls.h"

#include "engine/model/bounds.h"
#include "engine/model/drop.h"

namespace city::competitions {
namespace {

/// A roll that happens every time and gives fixed quantities.
bool is_sure(const vorn_drop_roll_info& roll)
{
    constexpr double certain = 100;
    // A chance of 0 or less counts as certain too, just like 100 or more.
    return (roll.roll <= 0 || roll.roll >= certain) && !roll.has_value_ranges() &&
        std::ranges::all_of(
            roll.items, [](const vorn_reward_item& item) { return item.min_quantity == item.max_quantity; });
}

} // namespace

void apply_rolls_times(const drop_rolls& rolls, amount times, local_state& state, delegate_obj_info& services)
{
    drop_rolls sure;
    drop_rolls drawn;
    // Each roll is copied, since its quantities are changed below and the caller's rolls must stay
    // as they are.
    for (vorn_drop_roll_info roll : rolls) {
        if (!is_sure(roll)) {
            drawn.push_back(std::move(roll));
            continue;
        }
        // A fixed quantity of -2 applied 5 times becomes a single -10.
        for (vorn_reward_item& item : roll.items)
            item.min_quantity = item.max_quantity = bounded_product(item.min_quantity, times);
        sure.push_back(std::move(roll));
    }
    apply_rolls(sure, state, services);
    if (!drawn.empty())
        for (amount time = 0; time < times; ++time)
            apply_rolls(drawn, state, services);
}

} // namespace city::competitions
