/*
 * Keeps the board's orders as journal records, one for each place, and merges server data into
 * them. Server lists and local shifts work on a plain list first, and `set_orders` then writes
 * back only the places that differ. The id of the order last shifted out lets a merge recognise an
 * answer that still holds a finished order. `rebase` decides what a refused command puts back when
 * the record has changed since.
 */
#include "events/new_year_2019/board/ny_2019_cache.h"

namespace city::new_year {
namespace {

void shift(room_board_orders& orders)
{
    if (orders.empty())
        return;
    if (orders.size() < 2) {
        // A lone order is blanked rather than removed, so its place stays in the list without an
        // id.
        orders.front() = {};
        return;
    }
    // Only the first two places move: [A, B, C] becomes [B, blank, C], and the length stays.
    orders.front() = std::exchange(orders[1], {});
    // The order that moves up starts with its full time limit as the time left, which the deadline
    // is then worked out from.
    if (orders.front().t)
        orders.front().ope = orders.front().t;
}

/// Applied quantities never go down for the same running order.
void keep_applied(room_board_order& data, const room_board_order& cached)
{
    if (!data.p || !cached.p)
        return;
    for (std::size_t pair = 0; pair < std::min(data.p->size(), cached.p->size()); ++pair) {
        auto& slots = (*data.p)[pair].s;
        const auto& cached_slots = (*cached.p)[pair].s;
        if (!slots || !cached_slots)
            continue;
        // With 3 applied in the cache and 2 in an answer, 3 stays. The shorter list bounds the
        // loop.
        for (std::size_t slot = 0; slot < std::min(slots->size(), cached_slots->size()); ++slot)
            (*slots)[slot].qa = std::max((*slots)[slot].qa, (*cached_slots)[slot].qa);
    }
}

} // namespace

ny_2019_cache::ny_2019_cache(record_follows follows)
    : m_orders("new year board orders", beneath_answers{&ny_2019_cache::rebase}, follows),
      m_marks("new year board", unless_brought_anew{}, marks{}, follows)
{
}

std::optional<room_board_order> ny_2019_cache::rebase(
    const room_board_order& before, const room_board_order& after, const room_board_order& now)
{
    // Another order in its place is the answer's; the order that a shift brought up goes back down, and the one
    // shifted out comes back, whatever was merged into the other since.
    if (now.oi != after.oi)
        return std::nullopt;
    // The command replaced the order at this place, so the whole earlier order returns and no
    // fields are mixed between two orders.
    if (before.oi != after.oi)
        return before;
    // What an answer brought differs from how the command left it, and stays; the rest is as before the command.
    room_board_order back = now;
    if (now.ope == after.ope)
        back.ope = before.ope;
    for (std::int64_t pair = 1; back.pair(pair); ++pair) {
        const board_pair& pairs = *back.pair(pair);
        for (std::int64_t slot = 1; pairs.s && slot <= std::ssize(*pairs.s); ++slot) {
            const board_slot* was = before.slot(pair, slot);
            const board_slot* left = after.slot(pair, slot);
            // Say a command raised a slot from 1 to 3. If it still holds 3, it returns to 1; if an
            // answer has made it 4, it stays 4.
            if (was && left && back.slot(pair, slot)->qa == left->qa)
                back.slot(pair, slot)->qa = was->qa;
        }
    }
    return back;
}

room_board_orders ny_2019_cache::get_room_board_orders() const
{
    room_board_orders orders;
    orders.reserve(m_orders.size());
    for (const auto& [index, order] : m_orders)
        orders.push_back(order);
    return orders;
}

void ny_2019_cache::set_orders(room_board_orders orders)
{
    kept_map<std::size_t, room_board_order>::map_type places;
    for (std::size_t index = 0; index < orders.size(); ++index)
        places.emplace(index, std::move(orders[index]));
    // Only the places that change are written, and kept.
    std::vector<std::size_t> gone;
    for (const auto& [index, order] : m_orders)
        if (!places.contains(index))
            gone.push_back(index);
    for (const std::size_t index : gone)
        m_orders.erase(index);
    // An order equal to the held one is skipped, so its record is not touched.
    for (auto& [index, order] : places)
        if (const room_board_order* held = m_orders.find(index); !held || !(*held == order))
            m_orders.set(index, std::move(order));
}

void ny_2019_cache::reset_room_board_orders()
{
    // The id of the order last shifted out survives the reset.
    m_orders.clear();
    if (m_marks->has_orders)
        m_marks.write().has_orders = false;
}

void ny_2019_cache::update_room_board_orders(std::optional<room_board_orders> data, bool force)
{
    if (!data)
        return;
    if (!m_marks->has_orders)
        m_marks.write().has_orders = true;
    // A forced list replaces the orders as it is, even when empty, without the checks against
    // finished or partly filled orders below.
    if (force)
        return set_orders(std::move(*data));
    if (data->empty())
        return;
    const std::optional<std::int64_t> last_complete = last_complete_order_id();
    // With 7 last shifted out, an answer [7, 8] becomes [8, blank]. The loop ends because shifting
    // brings up a blank order, which has no id, once the second place is used up.
    while (last_complete && !data->empty() && data->front().oi && *last_complete >= *data->front().oi)
        shift(*data);
    if (const room_board_order* front = m_orders.find(std::size_t{0}); front && front->oi && front->oi == data->front().oi)
        keep_applied(data->front(), *front);
    set_orders(std::move(*data));
}

void ny_2019_cache::shift_order(room_board_orders* data)
{
    if (data)
        return shift(*data);
    room_board_orders orders = get_room_board_orders();
    // The id is taken before the shift, which overwrites the first order.
    if (!orders.empty())
        set_last_complete_order_id(orders.front().oi);
    shift(orders);
    set_orders(std::move(orders));
}

} // namespace city::new_year
