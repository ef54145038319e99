#include "events/new_year_2019/board/ny_2019_room_board_orders.h"

#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/new_year_2019/new_year_2019.h"
#include "engine/ui/windows.h"
#include "events/new_year_2019/board/new_year_2019_commands.h"
#include "events/new_year_2019/new_year_2019_dialogs.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "support/text.h"

namespace city::new_year {
namespace {

constexpr std::string_view prefix = "ny_2019_room_board_orders:";

std::int64_t server_time_sec()
{
    return game().get_server_time_sec();
}

/// The running order's place in the list, from 0.
std::optional<std::size_t> active_index(const room_board_orders& orders, bool endless)
{
    if (endless)
        return orders.empty() ? std::nullopt : std::optional<std::size_t>(0);
    for (std::size_t index = 0; index < orders.size(); ++index)
        if (orders[index].ope)
            return index;
    return std::nullopt;
}

/// The applied count of the slot of the order of that id.
std::optional<amount> applied(
    const room_board_orders& orders, std::optional<std::int64_t> order_id, std::int64_t pair, std::int64_t slot)
{
    const auto order = std::ranges::find(orders, order_id, &room_board_order::oi);
    const board_slot* found = order == orders.end() ? nullptr : order->slot(pair, slot);
    return found ? std::optional(found->qa) : std::nullopt;
}

/// The board as it would be had the first of `before` not been shifted out, with what has changed since in the order
/// that came up; none once the running order is another.
std::optional<room_board_orders> unshift(room_board_orders now, const room_board_orders& before)
{
    const std::optional<std::int64_t> came_up = before.size() < 2 ? std::nullopt : before[1].oi;
    if (before.empty() || now.empty() || now.front().oi != came_up)
        return std::nullopt;
    if (came_up)
        now.front().ope = before[1].ope;
    else
        now.erase(now.begin());
    now.insert(now.begin(), before.front());
    while (now.size() > before.size() && !now.back().oi)
        now.pop_back();
    return now;
}

} // namespace

bool ny_2019_room_board_orders::is_time_up(std::int64_t expire_time, bool endless)
{
    return !endless && expire_time > 0 && expire_time <= server_time_sec();
}

void ny_2019_room_board_orders::parse_game_state(const state_node& state, bool response)
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!manager)
        return;
    std::optional<room_board_orders> orders = parse_room_board_orders(state, manager->get_new_year_board_name());
    if (!orders) {
        if (!response)
            generate_orders();
        return;
    }
    // An answer without a first order leaves the cache, and with it the deadline, as it was.
    const bool takes_new_data = !response || !orders->empty();
    std::optional<room_board_orders> answer = response && takes_new_data ? orders : std::nullopt;
    const room_board_orders before = get_data();
    m_cache.update_room_board_orders(std::move(orders), !response);
    ++m_changes;
    if (!response || answer)
        count_fills(before, answer);
    if (answer) {
        m_answer = std::move(answer);
        m_answer_changes = m_changes;
    }
    if (takes_new_data)
        calc_next_expire_time(server_time_sec());
    refresh_open_board(false);
}

void ny_2019_room_board_orders::count_fills(
    const room_board_orders& before, const std::optional<room_board_orders>& answer)
{
    const room_board_orders after = get_data();
    for (slot_fill& fill : m_fills) {
        const std::optional<amount> was = applied(before, fill.order_id, fill.pair, fill.slot);
        const std::optional<amount> is = applied(after, fill.order_id, fill.pair, fill.slot);
        if (!answer || !was || !is) {
            fill.toys = 0;
            continue;
        }
        const amount brought = applied(*answer, fill.order_id, fill.pair, fill.slot).value_or(0);
        fill.toys = std::clamp<amount>(*is - std::max(brought, *was - fill.toys), 0, fill.toys);
    }
    std::erase_if(m_fills, [](const slot_fill& fill) { return fill.toys <= 0; });
}

amount ny_2019_room_board_orders::take_fill(std::int64_t id)
{
    const auto found = std::ranges::find(m_fills, id, &slot_fill::id);
    if (found == m_fills.end())
        return 0;
    const amount toys = found->toys;
    m_fills.erase(found);
    return toys;
}

void ny_2019_room_board_orders::calc_next_expire_time(std::int64_t now)
{
    const room_board_orders orders = get_data();
    if (orders.empty())
        return;
    const room_board_order& first = orders.front();
    if (!first.p) {
        endless_expire_time = false;
        next_expire_time = 0;
    } else if (first.ope && first.t) {
        next_expire_time = to_whole(*first.ope) + now;
        endless_expire_time = false;
    } else {
        // Without a deadline nothing may expire it.
        endless_expire_time = true;
        next_expire_time = 0;
    }
}

void ny_2019_room_board_orders::on_timer(millis tick)
{
    if (tick <= m_next_check_tick)
        return;
    m_next_check_tick = tick + timer_step;
    check_expiry();
}

bool ny_2019_room_board_orders::is_expiry_due() const
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    return manager && manager->is_in_new_year_room() && next_expire_time > 0 && next_expire_time < server_time_sec();
}

void ny_2019_room_board_orders::check_expiry()
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!is_expiry_due() || send_room_board_expire_order_in_process)
        return;
    send_room_board_expire_order_in_process = true;
    // The model lasts as long as the game, so the callbacks may hold it.
    new_year2019_commands::send_room_board_expire_order(
        manager->get_new_year_board_name(),
        [this] {
            send_room_board_expire_order_in_process = false;
            if (next_expire_time < server_time_sec())
                next_expire_time = 0;
            refresh_open_board(true);
        },
        [this] {
            send_room_board_expire_order_in_process = false;
            if (next_expire_time < server_time_sec())
                next_expire_time = 0;
            refresh_open_board(false);
        });
}

void ny_2019_room_board_orders::on_notification_received(const notification& event)
{
    if (event.is(new_year_first_fabric_event))
        generate_orders();
}

void ny_2019_room_board_orders::generate_orders() const
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!manager || !manager->is_in_new_year_room())
        return;
    if (field().get_objects_by_quest_tag(manager->get_first_factory_quest_tag()).empty())
        return;
    const std::optional<room_board_order> active =
        get_active_order_num() ? get_active_order() : std::optional<room_board_order>();
    if (!active || !active->p || active->p->empty())
        new_year2019_commands::send_room_board_generate_order(manager->get_new_year_board_name());
}

void ny_2019_room_board_orders::refresh_open_board(bool animation_reward)
{
    if (auto* board = framework().windows().find_module<board_orders_view>(board_orders_dlg_name))
        board->unpdate_board_orders_data(animation_reward);
}

std::optional<std::size_t> ny_2019_room_board_orders::get_active_order_num() const
{
    const std::optional<std::size_t> index = active_index(get_data(), endless_expire_time);
    return index ? std::optional<std::size_t>(*index + 1) : std::nullopt;
}

std::optional<room_board_order> ny_2019_room_board_orders::get_active_order() const
{
    room_board_orders orders = get_data();
    const std::optional<std::size_t> index = active_index(orders, endless_expire_time);
    if (!index) {
        errlog("{}get_active_order active_order_num is nil", prefix);
        return std::nullopt;
    }
    return std::move(orders[*index]);
}

std::optional<std::vector<reward_step>> ny_2019_room_board_orders::get_active_order_rewards() const
{
    const std::optional<room_board_order> order = get_active_order();
    if (!order || !order->r) {
        errlog("{}get_active_order_rewards active_order is nil", prefix);
        return std::nullopt;
    }
    return order->r;
}

std::optional<board_pair> ny_2019_room_board_orders::get_active_order_pair(std::int64_t pair) const
{
    const std::optional<room_board_order> order = get_active_order();
    const board_pair* found = order ? order->pair(pair) : nullptr;
    if (!found) {
        errlog("{}get_active_order_pair active_order is nil:{}", prefix, pair);
        return std::nullopt;
    }
    return *found;
}

std::optional<board_slot> ny_2019_room_board_orders::get_active_order_pair_slot(
    std::int64_t pair, std::int64_t slot) const
{
    const std::optional<room_board_order> order = get_active_order();
    const board_slot* found = order ? order->slot(pair, slot) : nullptr;
    return found ? std::optional<board_slot>(*found) : std::nullopt;
}

std::optional<item_amounts> ny_2019_room_board_orders::get_active_order_slot_reward(
    std::int64_t pair, std::int64_t slot) const
{
    const std::optional<board_slot> found = get_active_order_pair_slot(pair, slot);
    return found ? found->r : std::nullopt;
}

std::optional<reward_step> ny_2019_room_board_orders::get_active_order_pair_reward(std::int64_t pair) const
{
    const std::optional<room_board_order> order = get_active_order();
    const reward_step* found = order ? order->reward(pair) : nullptr;
    return found ? std::optional<reward_step>(*found) : std::nullopt;
}

bool ny_2019_room_board_orders::is_slot_full(std::int64_t pair, std::int64_t slot) const
{
    const std::optional<board_slot> found = get_active_order_pair_slot(pair, slot);
    return found && found->is_full();
}

bool ny_2019_room_board_orders::is_pair_full(std::int64_t pair) const
{
    const std::optional<room_board_order> order = get_active_order();
    const board_pair* found = order ? order->pair(pair) : nullptr;
    return found && found->is_full();
}

bool ny_2019_room_board_orders::add_materials_to_slot(std::int64_t pair, std::int64_t slot, amount quantity)
{
    room_board_orders orders = get_data();
    if (orders.empty()) {
        errlog("{}add_materials_to_slot data is nil", prefix);
        return false;
    }
    const std::optional<std::size_t> index = active_index(orders, endless_expire_time);
    board_slot* found = index ? orders[*index].slot(pair, slot) : nullptr;
    if (!found)
        return false;
    // Quantities are at most `largest_quantity`, so the sum cannot overflow.
    found->qa = std::min(found->qa + quantity, found->iq);
    update_data(std::move(orders));
    return true;
}

void ny_2019_room_board_orders::set_expire_order(std::int64_t now)
{
    m_cache.shift_order();
    calc_next_expire_time(now);
}

void ny_2019_room_board_orders::keep_for_rollback(local_state& state)
{
    // Taken back after an answer has brought the board anew, the answer's board stays.
    const std::int64_t previous = m_changes;
    state.on_rollback([this, previous, own = ++m_changes, cache = m_cache, expire_time = next_expire_time,
                          endless = endless_expire_time] {
        if (m_changes != own)
            return;
        m_cache = cache;
        next_expire_time = expire_time;
        endless_expire_time = endless;
        m_changes = previous;
        announce_change();
    });
}

void ny_2019_room_board_orders::keep_slot_until_answered(
    local_state& state, std::int64_t pair, std::int64_t slot, amount quantity)
{
    keep_for_rollback(state);
    const std::int64_t own = m_changes;
    const std::optional<room_board_order> order = get_active_order();
    const std::optional<std::int64_t> order_id = order ? order->oi : std::nullopt;
    const std::int64_t id = ++m_last_fill;
    m_fills.push_back({id, order_id, pair, slot, quantity});
    // Runs before the put-back above, which serves alone while nothing has changed the board since.
    state.on_rollback([this, own, order_id, pair, slot, id] {
        const amount toys = take_fill(id);
        if (m_changes == own || toys == 0)
            return;
        // The order may wait again by now, behind a hand-in that the server has refused.
        room_board_orders orders = get_data();
        const auto order = std::ranges::find(orders, order_id, &room_board_order::oi);
        board_slot* found = order == orders.end() ? nullptr : order->slot(pair, slot);
        if (!found)
            return;
        found->qa = std::max<amount>(found->qa - toys, 0);
        m_cache.update_room_board_orders(std::move(orders), true);
        ++m_changes;
        announce_change();
    });
}

void ny_2019_room_board_orders::keep_shift_until_answered(local_state& state)
{
    keep_for_rollback(state);
    const std::int64_t own = m_changes;
    room_board_orders orders = get_data();
    const std::optional<std::int64_t> before = m_cache.last_complete_order_id;
    const std::optional<std::int64_t> shifted = orders.empty() ? before : orders.front().oi;
    // Runs before the put-back above, which serves alone while nothing has changed the board since. Once an answer
    // or a later command has changed it, the order shifted out goes back only while no later command has shifted
    // another.
    state.on_rollback([this, own, before, shifted, orders = std::move(orders), expire_time = next_expire_time,
                          endless = endless_expire_time] {
        if (m_changes == own || m_cache.last_complete_order_id != shifted)
            return;
        m_cache.last_complete_order_id = before;
        if (m_answer && m_answer_changes == m_changes) {
            // The answer was merged as if the order had gone: read it again, as the server holds it.
            m_cache.update_room_board_orders(*m_answer, false);
            calc_next_expire_time(server_time_sec());
        } else if (std::optional<room_board_orders> unshifted = unshift(get_data(), orders)) {
            // A later command has changed the order that came up: it goes back behind the refused one, waiting
            // again, with those changes.
            m_cache.update_room_board_orders(std::move(unshifted), true);
            next_expire_time = expire_time;
            endless_expire_time = endless;
        }
        ++m_changes;
        announce_change();
    });
}

void ny_2019_room_board_orders::announce_change()
{
    game().journal().announce("new year board", [] { refresh_open_board(false); });
}

} // namespace city::new_year
