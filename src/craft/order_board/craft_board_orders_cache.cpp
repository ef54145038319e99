/*
 * Merges updates of the board into the kept orders. A whole board replaces everything; a partial
 * one is settled cell by cell, first by version and, where the versions are equal, by state,
 * cooldown and content. Cells that a partial update does not name stay as they are.
 */
#include "craft/order_board/craft_board_orders_cache.h"

#include "engine/log.h"

namespace city::craft {
namespace {

enum class winner { kept, incoming };

void log_merge(std::string_view line)
{
    vrblog("general", "[craft] [craft_cache] [update_orders_data] {}", line);
}

winner trust(winner side, std::string_view reason)
{
    log_merge(fmt::format("trust {} state: {}", side == winner::kept ? "local" : "incoming", reason));
    return side;
}

bool has_same_content(const board_order& a, const board_order& b)
{
    return a.slots == b.slots && a.rewards == b.rewards && a.name == b.name && a.tutorial == b.tutorial &&
        a.mark == b.mark;
}

winner settle_cooldowns(const board_order& kept, const board_order& incoming)
{
    if (kept.empty && kept.is_canceled())
        return trust(winner::kept, "cached order is empty");
    // The earlier end is further ahead: kept until 9000 and incoming until 7000, the incoming
    // order wins. One without a cooldown has the timestamp 0 and so beats any that is kept.
    if (kept.cooldown_time > 0 && incoming.get_timestamp() < kept.get_timestamp())
        return trust(winner::incoming, "forward timestamp");
    log_merge(fmt::format("cached cooldown = {}, incoming cooldown = {}", kept.cooldown_time, incoming.cooldown_time));
    return trust(winner::kept, "cached order is in skipped cooldown state OR cached cooldown less then incoming");
}

/// Two records of the same version.
winner settle_collision(int cell, const board_order& kept, const board_order& incoming)
{
    // The placeholder waits for a new order, which has a higher version, so a record of the same
    // version must not replace it.
    if (kept.stub)
        return trust(winner::kept, "order is stub");

    log_merge(fmt::format("on index = {} and version = {} we have collision", cell + 1, *incoming.v));
    log_merge(fmt::format("cached state = {}, incoming state = {}", kept.state, incoming.state));
    // Within one version an order moves away from active, so a kept order that is still active is
    // the one behind; if it has already moved on, the incoming one is.
    if (kept.state != incoming.state)
        return trust(kept.is_active() ? winner::incoming : winner::kept, "forward state");

    const winner by_cooldown = settle_cooldowns(kept, incoming);
    // Different slots, rewards, name, mark or tutorial flag hand the cell to the server, whatever
    // the cooldowns said.
    return has_same_content(kept, incoming) ? by_cooldown : trust(winner::incoming, "servers data high priority");
}

winner settle(int cell, const board_order* kept, const board_order& incoming)
{
    if (!incoming.v)
        return winner::kept;
    // A kept order without a version compares lower than any number, so it gives way.
    if (!kept || incoming.v > kept->v)
        return winner::incoming;
    return incoming.v == kept->v ? settle_collision(cell, *kept, incoming) : winner::kept;
}

} // namespace

craft_board_orders_cache::craft_board_orders_cache(record_follows follows)
    : m_orders("craft board orders", unless_brought_anew{}, std::move(follows))
{
}

void craft_board_orders_cache::update_orders_data(board_update data, bool force_full)
{
    if (force_full || data.full_update) {
        m_orders.assign(std::move(data.orders));
        m_has_board = true;
        return;
    }
    for (auto& [cell, incoming] : data.orders) {
        if (settle(cell, m_orders.find(cell), incoming) == winner::incoming)
            set_order(cell, std::move(incoming));
    }
}

std::optional<board_order> craft_board_orders_cache::get_order(int cell) const
{
    const board_order* order = m_orders.find(cell);
    return order ? std::optional(*order) : std::nullopt;
}

void craft_board_orders_cache::set_order(int cell, board_order order)
{
    // Single orders are dropped until `update_orders_data` has taken in a whole board.
    if (m_has_board)
        m_orders.set(cell, std::move(order));
}

void craft_board_orders_cache::remove_order(int cell)
{
    m_orders.erase(cell);
}

} // namespace city::craft
