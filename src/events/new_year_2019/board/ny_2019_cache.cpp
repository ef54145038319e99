#include "events/new_year_2019/board/ny_2019_cache.h"

namespace city::new_year {
namespace {

void shift(room_board_orders& orders)
{
    if (orders.empty())
        return;
    if (orders.size() < 2) {
        orders.front() = {};
        return;
    }
    orders.front() = std::exchange(orders[1], {});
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
        for (std::size_t slot = 0; slot < std::min(slots->size(), cached_slots->size()); ++slot)
            (*slots)[slot].qa = std::max((*slots)[slot].qa, (*cached_slots)[slot].qa);
    }
}

} // namespace

void ny_2019_cache::update_room_board_orders(std::optional<room_board_orders> data, bool force)
{
    if (!data)
        return;
    m_has_orders = true;
    if (force) {
        m_orders = std::move(*data);
        return;
    }
    if (data->empty())
        return;
    while (last_complete_order_id && !data->empty() && data->front().oi && *last_complete_order_id >= *data->front().oi)
        shift(*data);
    if (!m_orders.empty() && m_orders.front().oi && m_orders.front().oi == data->front().oi)
        keep_applied(data->front(), m_orders.front());
    m_orders = std::move(*data);
}

void ny_2019_cache::shift_order(room_board_orders* data)
{
    if (data)
        return shift(*data);
    if (!m_orders.empty())
        last_complete_order_id = m_orders.front().oi;
    shift(m_orders);
}

} // namespace city::new_year
