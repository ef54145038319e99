/*
 * Answers what can be done with an order now, from its state, its flags, its remaining cooldown
 * and the stock. The simple predicates are combined into those behind the buttons, while the stock
 * check and the price both rest on `get_material_needs` and so agree on what is lacking. Cooldown
 * and stock are read at each call, so an answer can change while the order does not.
 */
#include "craft/order_board/craft_board_order_checks.h"

#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"

namespace city::craft {
namespace {

constexpr int stimulating_mark = 1;

} // namespace

std::vector<material_need> get_material_needs(const board_order& order)
{
    std::vector<material_need> needs;
    std::unordered_map<object_type_id, std::size_t> index_of;
    for (const order_item& slot : order.slots) {
        // The map holds each material's position in `needs`: slots for items 7, 9 and 7 get
        // positions 0, 1 and 0, so the third adds to the first entry.
        const auto [at, first] = index_of.try_emplace(slot.item_id, needs.size());
        if (first)
            needs.push_back({slot.item_id, 0, game().get_barn_items_count_by_type_id(slot.item_id)});
        material_need& need = needs[at->second];
        // A negative quantity counts as 0, so that it cannot lower what other slots ask.
        need.quantity = bounded_sum(need.quantity, std::max<amount>(slot.quantity, 0));
    }
    return needs;
}

bool is_order_can_be_completed(const board_order& order)
{
    return order.is_active() && order.get_cooldown_time() <= 0 && !order.empty && !order.stub;
}

bool all_slots_can_be_completed(const board_order& order)
{
    return std::ranges::all_of(
        get_material_needs(order), [](const material_need& need) { return need.lacking() <= 0; });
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

bool is_order_waiting_out_cooldown(const board_order& order)
{
    // The remaining time is not looked at here; `can_order_cooldown_be_skipped` adds that test.
    return !is_order_in_progress_state(order) && (order.is_active() || order.is_canceled());
}

bool can_order_be_deleted(const board_order& order)
{
    return is_order_can_be_completed(order) && !order.tutorial;
}

bool can_order_cooldown_be_skipped(const board_order& order)
{
    return is_order_waiting_out_cooldown(order) && order.get_cooldown_time() > 0;
}

bool is_stimulating_order(const board_order& order)
{
    // An order without a mark compares unequal.
    return order.mark == stimulating_mark;
}

missing_materials get_missing_materials(const board_order& order)
{
    missing_materials missing;
    for (const material_need& need : get_material_needs(order)) {
        const object_info* material = find_info(need.item_id);
        if (material && need.lacking() > 0)
            missing.push_back({material->type_name, need.lacking()});
    }
    return missing;
}

amount calculate_order_price(const board_order& order)
{
    return price_of(get_missing_materials(order));
}

} // namespace city::craft
