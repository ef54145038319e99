#include "craft/order_board/craft_board_order_checks.h"

#include "engine/model/game.h"
#include "engine/model/object_factory.h"

namespace city::craft {
namespace {

constexpr int stimulating_mark = 1;

amount lacking_units(const order_item& slot)
{
    return slot.quantity - game().get_barn_items_count_by_type_id(slot.item_id);
}

} // namespace

bool is_order_can_be_completed(const board_order& order)
{
    return order.is_active() && order.get_cooldown_time() <= 0 && !order.empty && !order.stub;
}

bool all_slots_can_be_completed(const board_order& order)
{
    return std::ranges::all_of(order.slots, [](const order_item& slot) { return lacking_units(slot) <= 0; });
}

bool check_order_fully_completed(const board_order& order)
{
    return is_order_can_be_completed(order) && all_slots_can_be_completed(order);
}

bool is_order_in_progress_state(const board_order& order)
{
    return order.is_completed() || order.empty || order.stub;
}

bool is_order_in_waiting_state(const board_order& order)
{
    return order.is_canceled() || order.get_cooldown_time() > 0;
}

bool is_stimulating_order(const board_order& order)
{
    return order.mark == stimulating_mark;
}

missing_materials get_missing_materials(const board_order& order)
{
    missing_materials missing;
    for (const order_item& slot : order.slots) {
        const object_info* material = find_info(slot.item_id);
        if (const amount lacking = lacking_units(slot); material && lacking > 0)
            missing.push_back({material->type_name, lacking});
    }
    return missing;
}

amount calculate_order_price(const board_order& order)
{
    return price_of(get_missing_materials(order));
}

} // namespace city::craft
