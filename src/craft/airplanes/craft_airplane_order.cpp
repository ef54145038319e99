/*
 * Works out what one plane's order still lacks and how long its flight has left. The order itself
 * holds the slots and the countdown, while storage counts and the server clock are read from the
 * game at each call, so an answer can change though the order does not. The slot checks all build
 * on one remainder, in which a super slot counts as full.
 */
#include "craft/airplanes/craft_airplane_order.h"

#include "craft/airplanes/airplane_fleet.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "support/containers.h"

namespace city::craft {
namespace {

amount stored_for(const airplane_slot& slot)
{
    return slot.item_name ? game().get_barn_items_count_by_type_name(*slot.item_name) : 0;
}

} // namespace

void airplane_order::link_to_airplane(std::string_view order_key)
{
    airplane_idx = order_key;
    // Without a stage, or when none is found, the type name keeps its former value.
    if (const object_info* stage = airplane_stage ? find_airplane_stage(order_key, *airplane_stage) : nullptr)
        type_name = stage->type_name;
    if (const game_object* plane = field().find_object_by_quest_tag(order_key)) {
        object_id = plane->id();
        object_type_id = plane->info().type_id;
    }
}

void airplane_order::update_time(std::int64_t time_sec)
{
    update_time(time_sec, game().get_server_time_sec());
}

void airplane_order::update_time(std::int64_t time_sec, std::int64_t start_sec)
{
    start_cooldown_time = start_sec;
    process_end = time_sec;
}

std::int64_t airplane_order::get_cooldown_time() const
{
    // A countdown of 600 begun at 1000 leaves 400 when the clock shows 1200, and -50 at 1650.
    return process_end.value_or(0) == 0 ? 0 : *process_end + start_cooldown_time - game().get_server_time_sec();
}

airplane_slot* airplane_order::get_slot(std::int64_t slot_index)
{
    return element_at(slots, slot_index);
}

const airplane_slot* airplane_order::get_slot(std::int64_t slot_index) const
{
    return element_at(slots, slot_index);
}

amount get_remain_quantity_for_slot(const airplane_slot& slot)
{
    return slot.is_super_slot() ? 0 : slot.required_quantity.value_or(0) - slot.current_quantity.value_or(0);
}

amount get_quantity_for_put_command(const airplane_slot& slot)
{
    // A slot with 4 of 10 units and 3 in storage gives 3.
    return std::clamp<amount>(get_remain_quantity_for_slot(slot), 0, stored_for(slot));
}

bool is_airplane_slot_can_be_filled(const airplane_slot& slot)
{
    const amount remaining = get_remain_quantity_for_slot(slot);
    return remaining > 0 && stored_for(slot) >= remaining;
}

bool is_airplane_order_can_be_filled(const airplane_order& order)
{
    return std::ranges::any_of(order.slots, is_airplane_slot_can_be_filled);
}

bool is_order_fully_equipped(const airplane_order& order)
{
    // An order without slots passes too, so a placeholder has to be ruled out first.
    return std::ranges::none_of(
        order.slots, [](const airplane_slot& slot) { return get_remain_quantity_for_slot(slot) > 0; });
}

} // namespace city::craft
