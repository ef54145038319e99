/*
 * Runs the order board's model: it takes server states into the cache, derives the deadline of the
 * first order from them and sends the expiry once that deadline has passed. Look-ups find the
 * running order in a copy of the cache, while fillings and shifts write to the cache itself. A
 * change to the first order has to be followed by `calc_next_expire_time`, because the expiry
 * checks read the stored deadline and the endless mark, not the order. Views are redrawn directly
 * after an answer, and through the journal for changes that commands make.
 */
#include "events/new_year_2019/board/ny_2019_room_board_orders.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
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
    // An endless order may have no time left set, so the search below could miss it; the first
    // place counts as running instead.
    if (endless)
        return orders.empty() ? std::nullopt : std::optional<std::size_t>(0);
    // The first order with a time left is the running one; a waiting order without `ope` is passed
    // over.
    for (std::size_t index = 0; index < orders.size(); ++index)
        if (orders[index].ope)
            return index;
    return std::nullopt;
}

} // namespace

bool ny_2019_room_board_orders::is_time_up(std::int64_t expire_time, bool endless)
{
    return is_time_up(expire_time, endless, server_time_sec());
}

bool ny_2019_room_board_orders::is_time_up(std::int64_t expire_time, bool endless, std::int64_t now)
{
    // A deadline of 0 means none. Time is up at the very second of the deadline, whereas
    // `is_expiry_due` waits until it has passed: with deadline 100, the order closes at 100 and
    // the expiry goes out from 101.
    return !endless && expire_time > 0 && expire_time <= now;
}

void ny_2019_room_board_orders::parse_game_state(const state_node& state, bool response)
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!manager)
        return;
    std::optional<room_board_orders> orders = parse_room_board_orders(state, manager->get_new_year_board_name());
    if (!orders) {
        // Only a full state without the board's node leads to a request; an answer may simply not
        // mention the board.
        if (!response)
            generate_orders();
        return;
    }
    // An answer without a first order leaves the cache, and with it the deadline, as it was.
    const bool takes_new_data = !response || !orders->empty();
    // The list is moved away here, so whether it was empty has to be read before. A full state
    // replaces by force, an answer merges.
    m_cache.update_room_board_orders(std::move(orders), !response);
    if (takes_new_data)
        calc_next_expire_time(server_time_sec());
    refresh_open_board(false);
}

void ny_2019_room_board_orders::calc_next_expire_time(std::int64_t now)
{
    // This reads the cache, so the cache has to be updated or shifted first. With no orders at
    // all, the old deadline and mark stay.
    const room_board_orders orders = get_data();
    if (orders.empty())
        return;
    const room_board_order& first = orders.front();
    const bool endless = first.p && !(first.ope && first.t);
    // Without a deadline nothing may expire it.
    const std::int64_t expire_time = first.p && first.ope && first.t ? to_whole(*first.ope) + now : 0;
    // Both records are written only when the value differs, so a state that repeats the same data
    // leaves them alone.
    if (endless_expire_time != endless)
        endless_expire_time.set(endless);
    if (next_expire_time != expire_time)
        next_expire_time.set(expire_time);
}

void ny_2019_room_board_orders::on_timer(millis tick)
{
    if (tick <= m_next_check_tick)
        return;
    // Expiry is looked at no more than once in 300 ms of ticks, however often the timer calls.
    m_next_check_tick = tick + timer_step;
    check_expiry();
}

bool ny_2019_room_board_orders::is_expiry_due(std::int64_t now) const
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    return manager && manager->is_in_new_year_room() && next_expire_time > 0 && next_expire_time < now;
}

void ny_2019_room_board_orders::check_expiry()
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    // The manager needs no null test of its own here, because `is_expiry_due` is false without
    // one.
    if (!is_expiry_due(server_time_sec()) || send_room_board_expire_order_in_process)
        return;
    // The flag is raised before sending and lowered by either callback, so later ticks send no
    // second expiry while one is on its way.
    send_room_board_expire_order_in_process = true;
    // The model lasts as long as the game, so the callbacks may hold it.
    new_year2019_commands::send_room_board_expire_order(
        manager->get_new_year_board_name(), [this] { end_expiry(true); }, [this] { end_expiry(false); });
}

void ny_2019_room_board_orders::end_expiry(bool animation_reward)
{
    send_room_board_expire_order_in_process = false;
    if (next_expire_time < server_time_sec())
        framework().cmd_processor().land_outside("new year board: expiry answered", [this] {
            // The deadline is tested again as the change lands, so one that a new order has
            // brought meanwhile is not wiped. Setting it to 0 keeps the timer from sending for the
            // same deadline again.
            if (next_expire_time < server_time_sec())
                next_expire_time.set(0);
        });
    refresh_open_board(animation_reward);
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
    // No orders are requested until the field holds an object with the first factory's quest tag.
    if (field().get_objects_by_quest_tag(manager->get_first_factory_quest_tag()).empty())
        return;
    // `get_active_order` logs an error when nothing runs, which is an ordinary case here, so the
    // number is asked first.
    const std::optional<room_board_order> active =
        get_active_order_num() ? get_active_order() : std::optional<room_board_order>();
    // A running order that already has pairs stops the request; one without pairs does not.
    if (!active || !active->p || active->p->empty())
        new_year2019_commands::send_room_board_generate_order(manager->get_new_year_board_name());
}

void ny_2019_room_board_orders::refresh_open_board(bool animation_reward)
{
    // With the board closed there is no view to find, and nothing happens.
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
    // The list is this method's own copy, so moving the order out leaves the cache whole.
    return std::move(orders[*index]);
}

std::optional<std::vector<reward_step>> ny_2019_room_board_orders::get_active_order_rewards() const
{
    const std::optional<room_board_order> order = get_active_order();
    // An order without a reward list ends here too, with the same message as no order at all.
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
    // A missing slot is not logged here, though a missing running order is, by `get_active_order`.
    return found ? std::optional<board_slot>(*found) : std::nullopt;
}

std::optional<item_amounts> ny_2019_room_board_orders::get_active_order_slot_reward(
    std::int64_t pair, std::int64_t slot) const
{
    const std::optional<board_slot> found = get_active_order_pair_slot(pair, slot);
    // An empty result means either no such slot or a slot without a reward; callers that must tell
    // them apart have to test the slot first.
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
    // A slot that does not exist counts as not full.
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
    const room_board_orders orders = get_data();
    if (orders.empty()) {
        errlog("{}add_materials_to_slot data is nil", prefix);
        return false;
    }
    const std::optional<std::size_t> index = active_index(orders, endless_expire_time);
    // The slot is looked up in the copy first, so a call that fails never opens a record for
    // writing, and the write below can rely on the slot being there.
    if (!index || !orders[*index].slot(pair, slot))
        return false;
    // Only the running order is written. Quantities are at most `largest_quantity`, so the sum cannot overflow.
    board_slot& found = *m_cache.write_order(*index).slot(pair, slot);
    // With 3 of 5 applied, adding 4 gives 5; the surplus is dropped without notice, so a caller
    // has to check the room beforehand.
    found.qa = std::min(found.qa + quantity, found.iq);
    show_once_held();
    return true;
}

void ny_2019_room_board_orders::show_once_held(void (*show)())
{
    change_journal& journal = game().journal();
    // Outside an open journal, or during a take-back, nothing is queued. Otherwise the redraw
    // waits for the commit and is then posted, so a command that fails before committing does not
    // show.
    if (journal.is_open() && !journal.is_taking_back())
        journal.on_commit([show] { framework().post(show); });
}

void ny_2019_room_board_orders::set_expire_order(std::int64_t now)
{
    // The shift comes first, because the deadline is worked out from whichever order is then in
    // front.
    m_cache.shift_order();
    calc_next_expire_time(now);
}

void ny_2019_room_board_orders::ship_order(std::int64_t now)
{
    set_expire_order(now);
    // The shift is in the cache already; only its display waits for the commit.
    show_once_held(show_shipped);
}

void ny_2019_room_board_orders::show_shipped()
{
    const auto* board = framework().windows().find_module<board_orders_view>(board_orders_dlg_name);
    // A board still flying its rewards is not reloaded, but listeners outside it hear of the
    // change at once.
    if (board && board->is_shipping())
        return framework().notify_center().fire_event(new_year_board_followed, call_sync);
    show_board();
}

void ny_2019_room_board_orders::show_board()
{
    // The open board reloads before the event goes out to the other listeners.
    refresh_open_board(false);
    framework().notify_center().fire_event(new_year_board_followed, call_sync);
}

record_follows ny_2019_room_board_orders::follows()
{
    // The deadline, the endless mark and the orders show together: a take-back of several redraws the board once.
    return {.announce = show_board, .shown_in = "the new year board"};
}

} // namespace city::new_year
