/*
 * Keeps the orders board and passes its changes on to the field view. The host component parses
 * the board's node, each parse fires the update event, and the host hears that event itself and
 * refreshes the view. The board exists from the first node that arrives until the state is reset;
 * outside that time the lookup functions answer null.
 */
#include "engine/military/military_board.h"

#include <ranges>

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/military/military_config.h"
#include "engine/military/military_ranks.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"

namespace city {
namespace {

constexpr std::string_view node_name = "military_orders";

/// Keeps the board in step with the state, and the building in step with the board.
class military_board_host {
public:
    // The handlers capture this object, so it has to stay at its address for as long as they are
    // registered.
    explicit military_board_host(engine& host)
    {
        const auto parse = [this](const state_node& state) { parse_board(state); };
        host.game_state().add_handler({.name = "military_board",
            .reset_data = [this] { board.reset(); },
            .parse_game_state = parse,
            .parse_server_response = parse,
            .save = [this](state_node& country) { save_board(country); }});
        host.notify_center().subscribe(m_life, [this](const notification& event) {
            if (event.is(events::country_state_changed) || event.is(military_board_updated))
                update_field_view();
        });
    }

    std::optional<vorn_military_board> board;

private:
    void parse_board(const state_node& state)
    {
        // An existing board is parsed into rather than replaced, because parsing falls back on the
        // values it holds for attributes that the node lacks. A state without the node leaves the
        // board as it is.
        if (const state_node* node = state.find_in_country(node_name))
            (board ? *board : board.emplace()).parse(*node);
    }

    void save_board(state_node& country) const
    {
        if (board)
            board->store(country.child(node_name));
    }

    void update_field_view()
    {
        if (!board)
            return;
        // The view is created at the first update that finds a board. If creation gives nothing,
        // the next update tries again.
        if (!m_field_view)
            m_field_view =
                framework().modules().create<military_field_view_controller>(military_field_view_controller::name);
        if (!m_field_view)
            return;
        // Set before the hook runs, since the hook method takes no argument and this pointer is
        // how the view gets at the board.
        m_field_view->native_military_board = &*board;
        run_hook(m_field_view->module_name(), [this] { m_field_view->parse_orders_done(); });
    }

    std::unique_ptr<military_field_view_controller> m_field_view;
    lifetime m_life;
};

} // namespace

military_order* vorn_military_board::write_board_order(std::int64_t index, code_place where)
{
    return m_orders.contains(index) ? &m_orders.write(index, where) : nullptr;
}

void vorn_military_board::delete_board_order(std::int64_t index)
{
    if (!m_orders.contains(index))
        return;
    // Closes the gap so that positions stay 0 to count - 1. With four orders, deleting index 1
    // copies 2 to 1 and 3 to 2, then erases 3. Copying upwards from the deleted index means that
    // no order is overwritten before it has been moved.
    const std::int64_t last = count() - 1;
    for (std::int64_t position = index; position < last; ++position)
        m_orders.set(position, *m_orders.find(position + 1));
    m_orders.erase(last);
}

std::vector<military_order> vorn_military_board::orders() const
{
    std::vector<military_order> listed;
    for (const auto& [index, order] : m_orders)
        listed.push_back(order);
    return listed;
}

bool vorn_military_board::check_need_update_orders_by_empty_orders() const
{
    // The first test is needed because any_of is false for an empty range, and a board without
    // orders also needs an update.
    return m_orders.empty() || std::ranges::any_of(m_orders, [](const auto& held) { return held.second.is_empty; });
}

bool vorn_military_board::check_need_update_orders_by_cooldown_timer() const
{
    const millis now = game().get_server_time_msec();
    return std::ranges::any_of(m_orders | std::views::values, [&](const military_order& order) {
        // A negative time is how long ago the cooldown ended, so adding it to now gives the moment
        // it ended. With now at 10000 and a time of -2000 it ended at 8000: that counts if the
        // last check was at 7000, but not if it was at 9000. Without a last check, each negative
        // time counts.
        return order.time() < 0 && (!m_checked_at || now + order.time() >= *m_checked_at);
    });
}

void vorn_military_board::on_update_board() const
{
    framework().notify_center().fire_event(military_board_updated, call_async);
}

void vorn_military_board::parse(const state_node& node)
{
    // A missing attribute keeps the value held so far, and a negative one becomes 0.
    cooldown_time = std::max<millis>(node.get_integer("cooldown_time", cooldown_time), 0);
    skip_cooldown_price = std::max<amount>(node.get_integer("skip_cooldown_price", skip_cooldown_price), 0);
    kept_map<std::int64_t, military_order>::map_type orders;
    for (const state_node& order : node.get_childs_vector())
        if (order.get_name() == "order")
            orders.emplace(count_of(orders), military_order(order));
    m_orders.assign(std::move(orders));
    // Cooldowns that ended before this moment stop asking for an update; otherwise an order that
    // the server sent as already over would ask again after every answer.
    m_checked_at = game().get_server_time_msec();
    on_update_board();
}

void vorn_military_board::store(state_node& node) const
{
    store(node, cooldown_time, skip_cooldown_price, orders());
}

// Takes the values as arguments so that a node can be written without a board object; the member
// overload passes its own.
void vorn_military_board::store(state_node& node, millis cooldown_time, amount skip_cooldown_price,
    const std::vector<military_order>& orders)
{
    node.set_attribute("cooldown_time", cooldown_time).set_attribute("skip_cooldown_price", skip_cooldown_price);
    for (const military_order& order : orders)
        node.append(order.store());
}

vorn_military_board* military_board()
{
    auto* host = framework().find_component<military_board_host>();
    // Null both without the host component and before a board has arrived. A reset destroys the
    // board, so the pointer should not be kept across one.
    return host && host->board ? &*host->board : nullptr;
}

const military_order* find_military_order(std::int64_t index)
{
    const vorn_military_board* board = military_board();
    return board ? board->board_order(index) : nullptr;
}

int get_orders_at_rank()
{
    const int level = get_level_by_points(game().get_resource(military_points_resource));
    const auto& orders_by_level = get_military_orders_config().orders_by_level;
    // Finds the last entry at or below the rank. With entries 1 to 3 orders and 4 to 5 orders,
    // rank 3 gets 3, rank 4 and higher ranks get 5, and rank 0 lies before the first entry and
    // gets 0.
    const auto above = orders_by_level.upper_bound(level);
    return above == orders_by_level.begin() ? 0 : std::prev(above)->second;
}

void register_military_board(engine& host)
{
    host.add_component<military_board_host>(host);
}

} // namespace city
