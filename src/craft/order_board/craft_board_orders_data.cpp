#include "craft/order_board/craft_board_orders_data.h"

#include "core/city_utils.h"
#include "craft/craft_manager.h"
#include "craft/craft_utils.h"
#include "craft/order_board/craft_board_events.h"
#include "craft/order_board/craft_board_order_checks.h"
#include "craft/order_board/craft_board_orders_commands.h"
#include "craft/order_board/craft_board_orders_field_monitor.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city::craft {
namespace {

constexpr millis timer_step = 250;

void notify_board()
{
    framework().notify_center().fire_event(board_orders_updated, call_async);
}

/// The orders follow a take-back, a run again or a change from outside: the open board redraws and keeps its tooltip.
void notify_board_followed()
{
    framework().notify_center().fire_event(board_orders_updated, call_async, std::string(board_orders_followed));
}

void announce_completion(const board_order& order)
{
    city_utils::fire_event("event:complete_craft_order_board");
    for (const order_item& reward : order.rewards) {
        if (const object_info* info = find_info(reward.item_id))
            city_utils::fire_event(info->type_name + ":craft_order_board_reward", reward.quantity);
    }
    framework().notify_center().fire_event(board_order_completed, call_async, order.slots.size());

    std::set<object_type_id> announced;
    for (const order_item& slot : order.slots) {
        if (const object_info* info = find_info(slot.item_id); info && announced.insert(slot.item_id).second)
            city_utils::fire_event(info->type_name + ":complete_craft_order_board_slot");
    }
}

void refuse(std::string_view what, int index, const callback& on_error)
{
    log_board_data(fmt::format("can't {} the order at index {}", what, index));
    call_if_set(on_error);
}

} // namespace

craft_board_orders_data::craft_board_orders_data()
    // After a take-back, a run again or a change from outside, the open board follows its orders.
    : m_cache({.announce = notify_board_followed}), m_tick(timer_step), m_factories([this] {
          const std::string& tag = settings().factories_quest_tag;
          if (tag.empty())
              log_board_data("factories_quest_tag is empty");
          return !tag.empty() && field().find_object_by_quest_tag(tag);
      })
{
    framework().notify_center().subscribe(m_listening, [this](const notification& event) {
        if (event.is(events::country_level_changed))
            framework().cmd_processor().land_outside("craft order board: level changed", [this] { on_level_changed(); });
        // A refusal puts back what the refused commands changed on the field, a sold factory too: the flag follows
        // the field as it now stands, as it would had they never been sent, and the open board follows the flag.
        else if (event.is(events::command_processor_command_error) && m_factories.is_followed() &&
            is_available_on_location())
            framework().cmd_processor().land_outside("craft order board: factories after a refusal", [this] {
                if (follow_factories_on_field())
                    notify_board_followed();
            });
    });
}

void craft_board_orders_data::parse_data(const state_node& state, bool is_response)
{
    std::optional<board_update> update = craft_board_orders_parser::parse_orders_data(state);
    if (!is_response && is_available_on_location())
        update_factories_existing_state();
    if (!update)
        return;

    m_cache.update_orders_data(std::move(*update), !is_response);
    check_and_send_get_orders(!is_response);
    notify_board();
    craft_field_monitor::update_tv_state();
}

void craft_board_orders_data::reset_data()
{
    conlog("{} reset data", board_data_log_prefix);
    m_cache.update_orders_data({}, true);
    m_orders_send_cache.clear();
    m_settings = {};
    m_factories.forget();
}

std::optional<std::string> craft_board_orders_data::get_data_json() const
{
    return craft_board_orders_parser::convert_data_to_json(get_orders());
}

// Cells.

const craft_board_settings& craft_board_orders_data::settings() const
{
    if (!m_settings.is_config_inited)
        m_settings.load();
    return m_settings;
}

bool craft_board_orders_data::orders_board_is_available_by_level() const
{
    const int lowest_level = m_settings.get_min_board_order_lvl();
    return m_settings.is_config_inited && lowest_level != 0 && game().level >= lowest_level;
}

bool craft_board_orders_data::is_available_on_location()
{
    return game().is_own_field() && game().room_id == vorn_city_tarvelund_room_id;
}

int craft_board_orders_data::get_orders_count_on_current_level() const
{
    return settings().get_orders_count_on_level(game().level);
}

bool craft_board_orders_data::is_valid_order_index(std::int64_t index) const
{
    return index >= 0 && index < get_orders_count_on_current_level();
}

std::optional<board_order> craft_board_orders_data::get_order(std::int64_t index) const
{
    return is_valid_order_index(index) ? m_cache.get_order(static_cast<int>(index)) : std::nullopt;
}

void craft_board_orders_data::set_order(int index, board_order order)
{
    if (!is_valid_order_index(index))
        return;
    m_cache.set_order(index, std::move(order));
}

// Asking for new orders.

std::optional<std::string_view> craft_board_orders_data::why_closed_for_orders()
{
    // The board is available by level only once its configuration has been read.
    settings();
    if (!craft_utils::get_craft_manager().is_craft_orders_board_available())
        return "the board is not open here";
    if (!m_factories.stand_for_request())
        return "no craft factory stands on the field";
    return std::nullopt;
}

bool craft_board_orders_data::is_every_order_active() const
{
    return std::ranges::all_of(get_orders(), &board_order::is_active, &board_orders::value_type::second);
}

std::optional<std::string_view> craft_board_orders_data::why_no_orders_asked()
{
    if (const std::optional<std::string_view> closed = why_closed_for_orders())
        return closed;
    if (is_every_order_active())
        return "no cell of the board waits for an order";
    return std::nullopt;
}

bool craft_board_orders_data::check_and_send_get_orders(bool full_update, callback on_complete, callback on_error)
{
    if (why_closed_for_orders())
        return false;
    try_to_create_stubs();

    const bool is_all_active = is_every_order_active();
    if (full_update || is_all_active)
        m_orders_send_cache.clear();

    std::vector<std::pair<int, std::optional<std::int64_t>>> asked;
    for (const auto& [cell, order] : get_orders()) {
        if (!order.is_active() && !m_orders_send_cache.contains({cell, order.v}))
            asked.emplace_back(cell, order.v);
    }
    // Played again beneath a refusal, a check sends nothing, so it notes nothing as asked for: what it asked for the
    // first time has gone out then, and what only the game as the refusal leaves it asks for, a factory brought back
    // say, the board asks for once the refusal has landed.
    if (asked.empty() || game().journal().is_running_again())
        return false;
    m_orders_send_cache.insert(asked.begin(), asked.end());

    conlog(
        "{} orders count = {}, has not active order = {}", board_data_log_prefix, get_orders().size(), !is_all_active);
    // Refused, the request has asked for nothing: the next check asks again.
    const auto forget = m_listening.guard([this, asked] {
        for (const auto& pair : asked)
            m_orders_send_cache.erase(pair);
    });
    const auto on_refused = [forget, on_error = std::move(on_error)] {
        forget();
        call_if_set(on_error);
    };
    craft_orders_commands::get_orders(std::move(on_complete), on_refused);
    return true;
}

void craft_board_orders_data::try_to_create_stubs()
{
    for (int cell = 0; is_valid_order_index(cell); ++cell) {
        if (!get_orders().contains(cell))
            m_cache.set_order(cell, create_stub_order());
    }
}

bool craft_board_orders_data::remove_closed_stubs()
{
    std::vector<int> closed;
    for (const auto& [cell, order] : get_orders())
        if (order.stub && !is_valid_order_index(cell))
            closed.push_back(cell);
    for (const int cell : closed) {
        m_cache.remove_order(cell);
        std::erase_if(m_orders_send_cache, [cell](const auto& asked) { return asked.first == cell; });
    }
    return !closed.empty();
}

void craft_board_orders_data::on_level_changed()
{
    // Only a take-back or a change from outside lowers the level: the board is left as if that level was never had.
    if (remove_closed_stubs())
        notify_board_followed();
    if (orders_board_is_available_by_level())
        check_and_send_get_orders(false, notify_board, notify_board);
}

// Cooldowns.

std::optional<millis> craft_board_orders_data::next_update_timestamp() const
{
    std::optional<millis> earliest;
    for (const auto& [cell, order] : get_orders()) {
        if (const millis end = order.get_timestamp(); end != 0)
            earliest = std::min(end, earliest.value_or(end));
    }
    return earliest;
}

void craft_board_orders_data::on_timer(millis tick)
{
    if (!m_tick.is_due(tick))
        return;
    if (const std::optional<millis> next = next_update_timestamp(); next && *next < game().get_server_time_msec())
        framework().cmd_processor().land_outside("craft order board: cooldowns ended", [this] { end_passed_cooldowns(); });
}

void craft_board_orders_data::end_passed_cooldowns()
{
    bool is_changed = false;
    for (auto [cell, order] : board_orders(get_orders())) {
        if (order.get_cooldown_time() >= 0)
            continue;
        order.reset_cooldown();
        if (order.is_canceled() || order.is_completed()) {
            order.empty = true;
            check_and_send_get_orders(false, notify_board, notify_board);
        }
        // Even in a cell that is not open, or its cooldown would end again at every step.
        m_cache.set_order(cell, std::move(order));
        is_changed = true;
    }
    // Drawn anew, not followed: a tooltip that it shows closes.
    if (is_changed)
        notify_board();
}

// Factories. No order is asked for while nothing could make its goods.

void craft_board_orders_data::update_factories_existing_state()
{
    m_factories.follow();
}

bool craft_board_orders_data::does_factories_created()
{
    return m_factories.stand();
}

void craft_board_orders_data::factories_existing_state_checker()
{
    // A factory built or sold: the open board shows its orders as the field now stands, asked for or awaiting one.
    if (follow_factories_on_field())
        notify_board();
}

bool craft_board_orders_data::follow_factories_on_field()
{
    if (!m_factories.follow())
        return false;
    // Where factories have appeared, the orders that waited for one are asked for.
    if (m_factories.stand())
        check_and_send_get_orders();
    return true;
}

// The player's operations.

void craft_board_orders_data::complete_order(
    int index, const before_complete_callback& before_complete, callback on_success, callback on_error) const
{
    const std::optional<board_order> order = get_order(index);
    if (!order || !is_order_can_be_completed(*order) || !before_complete)
        return refuse("complete", index, on_error);

    const amount price = calculate_order_price(*order);
    const callback on_complete = [on_success, order] {
        call_if_set(on_success);
        announce_completion(*order);
    };
    before_complete(price, [=] { craft_orders_commands::complete_order(index, on_complete, on_error, price); });
}

void craft_board_orders_data::cancel_order(int index, callback on_success, callback on_error) const
{
    if (!framework().cmd_processor().dry_run(craft_orders_commands::cancel_order_command(index)))
        return refuse("cancel", index, on_error);
    craft_orders_commands::cancel_order(index, std::move(on_success), std::move(on_error));
}

bool craft_board_orders_data::can_skip_cooldown(const board_order& order)
{
    return can_order_cooldown_be_skipped(order) && does_factories_created();
}

void craft_board_orders_data::skip_cooldown_order(int index, callback on_success, callback on_error)
{
    if (!framework().cmd_processor().dry_run(craft_orders_commands::skip_cooldown_command(index)))
        return refuse("skip the cooldown of", index, on_error);
    craft_orders_commands::skip_cooldown_order(index, std::move(on_success), std::move(on_error));
}

} // namespace city::craft
