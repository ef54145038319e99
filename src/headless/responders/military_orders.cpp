/*
 * Answers "military_get_orders" and "military_skip_cooldown" alike: with the board that the server
 * holds, its gaps filled from a configured pool of orders. The dealer reads the held node, has
 * refilled replace and add orders, and stores the result with the held cooldown values. Both
 * commands share one dealer, so they draw on the same tally.
 */
#include "engine/collections/unique_building_controller.h"
#include "engine/engine.h"
#include "engine/military/military_board.h"
#include "engine/model/object_factory.h"
#include "headless/fake_server.h"
#include "headless/responders/responders.h"

namespace city::headless {
namespace {

/// The orders that the server hands out, in turn.
struct order_pool {
    static constexpr std::string_view section = "military_order_pool";

    explicit order_pool(json_view source)
    {
        for (const json_view order : source.elements())
            orders.push_back(state_node::from_json("order", order));
    }

    std::vector<state_node> orders;
};

constexpr std::string_view board_node = "military_orders";

class order_dealer {
public:
    explicit order_dealer(fake_server& server) : m_server(server) {}

    /// The board as the server holds it, refilled: the server always sends all its orders.
    state_node answer(std::int64_t serial)
    {
        // This must stay a reference: deal raises the count through it, and the tally would not
        // see a change to a copy.
        std::int64_t& dealt = m_dealt.reading(serial);
        state_node response("response");
        const auto* pool = framework().object_factory().config<order_pool>();
        // Without a board or any orders the response stays empty. The check for an empty pool also
        // protects the remainder in deal.
        if (!military_board() || !pool || pool->orders.empty())
            return response;
        const state_node held = m_server.held_country_node(board_node);
        std::vector<military_order> orders;
        for (const state_node& order : held.get_childs_vector())
            if (order.get_name() == "order")
                orders.emplace_back(order);
        vorn_military_board::store(response.child("country").child(board_node), held.get_integer("cooldown_time"),
            held.get_integer("skip_cooldown_price"), refilled(std::move(orders), *pool, dealt));
        return response;
    }

private:
    // Used-up orders are replaced where they stand, so the others keep their positions; then new
    // ones are added at the end up to the number for the player's rank. Nothing is removed, even
    // if the board holds more than that.
    static std::vector<military_order> refilled(
        std::vector<military_order> orders, const order_pool& pool, std::int64_t& dealt)
    {
        for (military_order& order : orders)
            if (order.is_empty || (!order.is_undef_time() && order.time() <= 0))
                order = deal(pool, dealt);
        while (count_of(orders) < get_orders_at_rank())
            orders.push_back(deal(pool, dealt));
        return orders;
    }

    static military_order deal(const order_pool& pool, std::int64_t& dealt)
    {
        // The count goes round the pool: with four orders, a count of 5 deals the one at index 1.
        military_order order(pool.orders[static_cast<std::size_t>(dealt++) % pool.orders.size()]);
        // The bonus is worked out from the raw points, so it is not applied on top of points that
        // were already raised.
        if (const auto* bonuses = get_unique_building_controller())
            order.military_points = bonuses->increase_military_points(order.raw_military_points);
        return order;
    }

    fake_server& m_server;
    answer_tally m_dealt;
};

} // namespace

void add_military_order_responders(fake_server& server)
{
    const auto answer = [dealer = std::make_shared<order_dealer>(server)](const wire_command& command) {
        return dealer->answer(command.serial);
    };
    server.add_responder("military_get_orders", answer, true);
    server.add_responder("military_skip_cooldown", answer, true);
}

} // namespace city::headless
