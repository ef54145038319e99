/*
 * Keeps the planes' orders and reconciles them with incoming ones. A full update replaces the
 * records, while a partial one goes order by order through merge, which compares order ids and
 * then either replaces the order, merges it field by field or ignores it. Merged fields move one
 * way, so an answer that lags behind local progress does not undo it. When a command is taken
 * back, without_command separates what the merges changed from what the command did.
 */
#include "craft/airplanes/craft_airplane_cache.h"

#include "support/containers.h"

namespace city::craft {
namespace {

/// The server can start a flight and end it, but it does not set the clock of one that runs.
bool check_need_update_process_end(const airplane_order& kept, const airplane_order& incoming)
{
    return incoming.is_sent() && (!kept.is_sent() || (kept.is_away() && !incoming.is_away()));
}

// A country is filled in once and then stays, so a plane does not change its destination on the
// way.
bool check_need_update_target_country(const airplane_order& kept, const airplane_order& incoming)
{
    return !kept.target_country && incoming.target_country;
}

// Quantities only grow: with 5 kept, an incoming 3 is ignored and an incoming 8 is taken.
bool check_need_update_slot_quantity(const airplane_slot& kept, const airplane_slot& incoming)
{
    return incoming.current_quantity > kept.current_quantity;
}

// Absent incoming rewards mean no news and do not erase the kept ones.
bool check_need_update_rewards(const airplane_slot& kept, const airplane_slot& incoming)
{
    return incoming.rewards && incoming.rewards != kept.rewards;
}

void merge_slot(airplane_slot& kept, const airplane_slot& incoming)
{
    if (check_need_update_slot_quantity(kept, incoming))
        kept.current_quantity = incoming.current_quantity;
    if (check_need_update_rewards(kept, incoming))
        kept.rewards = incoming.rewards;
}

/// Two views of one order.
airplane_order merged(airplane_order kept, const airplane_order& incoming)
{
    if (check_need_update_process_end(kept, incoming)) {
        kept.process_end = incoming.process_end;
        kept.start_cooldown_time = incoming.start_cooldown_time;
    }
    if (check_need_update_target_country(kept, incoming))
        kept.target_country = incoming.target_country;
    // Slots are matched by index. As the indices rise from 0, an appended slot lands at its own
    // index, and kept slots beyond the incoming ones stay as they are.
    for (int index = 0; index < count_of(incoming.slots); ++index) {
        if (airplane_slot* slot = kept.get_slot(index))
            merge_slot(*slot, *incoming.get_slot(index));
        else
            kept.slots.push_back(*incoming.get_slot(index));
    }
    return kept;
}

} // namespace

craft_airplane_cache::craft_airplane_cache(record_follows follows)
    : m_orders("plane orders", beneath_answers{without_command}, std::move(follows))
{
}

void craft_airplane_cache::update_orders_data(airplane_orders data, bool force_full, const listeners& notify)
{
    if (force_full) {
        m_orders.assign(std::move(data));
        // Even an empty full update opens the cache to later changes.
        m_is_held = true;
        return;
    }
    for (const auto& [airplane_idx, incoming] : data) {
        // An order id of 0 marks nothing to merge.
        if (incoming.order_id)
            merge(airplane_idx, incoming, notify);
    }
}

void craft_airplane_cache::merge(
    const std::string& airplane_idx, const airplane_order& incoming, const listeners& notify)
{
    const std::optional<airplane_order> kept = get_airplane_data(airplane_idx);
    // A higher id means a newer order, which replaces the kept one whole; a lower id falls through
    // both branches and is dropped.
    if (!kept || incoming.order_id > kept->order_id) {
        set_airplane_data_with_callback(airplane_idx, incoming, notify);
        if (kept && notify.clear_send_cache_callback)
            notify.clear_send_cache_callback(airplane_idx);
    } else if (incoming.order_id == kept->order_id && !kept->is_stub()) {
        // An unchanged result is neither stored nor announced.
        if (const airplane_order order = merged(*kept, incoming); order != *kept)
            set_airplane_data_with_callback(airplane_idx, order, notify);
    }
}

std::optional<airplane_order> craft_airplane_cache::get_airplane_data(std::string_view airplane_idx) const
{
    const airplane_order* order = m_orders.find(airplane_idx);
    return order ? std::optional(*order) : std::nullopt;
}

void craft_airplane_cache::set_airplane_data(std::string_view airplane_idx, airplane_order order)
{
    if (m_is_held && !airplane_idx.empty())
        m_orders.set(std::string(airplane_idx), std::move(order));
}

void craft_airplane_cache::set_airplane_data_with_callback(
    std::string_view airplane_idx, const airplane_order& order, const listeners& notify)
{
    // The order is stored before the event, so a listener that reads the cache finds the new one.
    set_airplane_data(airplane_idx, order);
    if (notify.fire_event_callback)
        notify.fire_event_callback(order.object_type_id);
}

// Compares `now` with `after` to find what the answers merged, and lays just that over `before`.
// If a command raised a slot from 0 to 5 and the quantity is still 5, it returns to 0; if an
// answer made it 8, it stays 8.
std::optional<airplane_order> without_command(
    const airplane_order& before, const airplane_order& after, const airplane_order& now)
{
    if (now.order_id != after.order_id || now.is_stub() != after.is_stub())
        return std::nullopt;
    // A merge changes these alone, and adds slots.
    airplane_order order = before;
    // A merge sets both times together, so a change in either brings both over.
    if (now.process_end != after.process_end || now.start_cooldown_time != after.start_cooldown_time) {
        order.process_end = now.process_end;
        order.start_cooldown_time = now.start_cooldown_time;
    }
    if (now.target_country != after.target_country)
        order.target_country = now.target_country;
    for (int index = 0; index < count_of(now.slots); ++index) {
        const airplane_slot& merged_slot = *now.get_slot(index);
        const airplane_slot* left = after.get_slot(index);
        airplane_slot* slot = order.get_slot(index);
        // A slot that either earlier state lacks is appended as it now stands, since there is no
        // pair to compare.
        if (!left || !slot) {
            order.slots.push_back(merged_slot);
            continue;
        }
        if (merged_slot.current_quantity != left->current_quantity)
            slot->current_quantity = merged_slot.current_quantity;
        if (merged_slot.rewards != left->rewards)
            slot->rewards = merged_slot.rewards;
    }
    return order;
}

} // namespace city::craft
