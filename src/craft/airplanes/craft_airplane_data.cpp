#include "craft/airplanes/craft_airplane_data.h"

#include "core/city_utils.h"
#include "craft/airplanes/airplane_destination.h"
#include "craft/airplanes/airplane_fleet.h"
#include "craft/airplanes/craft_airplane_orders_commands.h"
#include "craft/airplanes/craft_airplane_parser.h"
#include "craft/craft_manager.h"
#include "craft/craft_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "support/containers.h"

namespace city::craft {
namespace {

namespace commands = craft_airplane_orders_commands;

constexpr std::string_view log_prefix = "[craft] [craft_airplane_data]";

bool is_mechanics_available()
{
    return craft_utils::get_craft_manager().is_mechanics_available();
}

/// Runs an action whose checks refuse it with `fail`.
template <class Action>
void attempt(std::string_view name, const callback& on_error, Action action)
{
    try {
        action();
    } catch (const error& refusal) {
        vrblog("general", "{} [ {} ] {}", log_prefix, name, refusal.what());
        call_if_set(on_error);
    }
}

/// Refuses what the command's rules refuse now, in their words.
void require_taken(const vorn_scriptable_command& command)
{
    if (const rule_verdict verdict = framework().cmd_processor().dry_run(command); !verdict)
        fail("{}", verdict.reason);
}

const game_object& require_plane(std::string_view airplane_idx)
{
    const game_object* plane = get_valid_airplane_on_field_by_quest_tag(airplane_idx);
    if (!plane)
        fail("airplane {} is not on the field", airplane_idx);
    return *plane;
}

airplane_order create_stub_order(std::string_view airplane_idx, std::int64_t order_id = 0)
{
    vrblog("general", "{} create stub order on airplane_idx {}", log_prefix, airplane_idx);
    const game_object* plane = get_valid_airplane_on_field_by_quest_tag(airplane_idx);
    airplane_order stub{.order_id = order_id,
        .airplane_stage = plane ? airplane_info_of(plane->info()).airplane_stage : 1,
        .stub = true};
    stub.link_to_airplane(airplane_idx);
    return stub;
}

bool is_factory_on_field()
{
    const auto* config = framework().object_factory().config<airplane_orders_config>();
    if (config && !config->factories_quest_tag.empty())
        return field().find_object_by_quest_tag(config->factories_quest_tag) != nullptr;
    vrblog("general", "{} factories quest tag is empty", log_prefix);
    return false;
}

vorn_object_state loading_state(const airplane_order& order)
{
    return is_airplane_order_can_be_filled(order) ? object_state_dirty : object_state_standby;
}

void show_phase(game_object& plane, const airplane_order& order)
{
    const millis flight_left = order.get_cooldown_time() * ms_per_second;
    show_at_airport(plane, flight_left > 0);
    if (!order.is_sent()) {
        plane.process_end = 0;
        plane.object_state = loading_state(order);
    } else if (flight_left <= 0) {
        // A flight that nothing has ended yet needs its tick, which a timer at 0 would never get.
        plane.process_end = order.is_away() ? std::min<millis>(flight_left, -1) : flight_left;
        plane.object_state = object_state_abandoned;
    } else {
        plane.process_end = flight_left + game().time_since_update();
        plane.object_state = object_state_working;
    }
}

/// An answer can start or end an order's flight, and one that mentions the plane itself leaves that in standby, also
/// where its order at the airport can be filled.
bool is_out_of_step(const game_object& plane, const airplane_order& order)
{
    if (!order.is_sent())
        return plane.process_end == 0 && plane.object_state != loading_state(order);
    return plane.object_state != (order.is_away() ? object_state_working : object_state_abandoned);
}

void fire_send_events(const object_info& plane_info)
{
    city_utils::emmit_event_by_quest_tags(&plane_info, "send_airplane_order");
    city_utils::fire_event("airport_contract:put");
}

void fire_reward_events(const airplane_order& order)
{
    item_amounts totals;
    for (const airplane_slot& slot : order.slots) {
        for (const auto& [type_name, quantity] : slot.rewards.value_or(item_amounts()))
            totals[type_name] = bounded_sum(totals[type_name], quantity);
    }
    for (const auto& [type_name, total] : totals) {
        city_utils::emmit_event_by_quest_tags(
            find_airplane_reward_info(type_name), "complete_airplane_order_reward", total);
    }
    city_utils::fire_event("airport_contract:pick");
}

} // namespace

craft_airplane_data::craft_airplane_data()
    // A plane shows the phase of the order that a take-back leaves, not of the one that the command found.
    : m_cache({.follow = [this] {
          for (const auto& [airplane_idx, order] : m_cache.get_airplanes())
              show_phase_of_order(airplane_idx);
      }}),
      m_factories(is_factory_on_field)
{
    framework().notify_center().subscribe(
        m_listening, [this](const notification& event) { on_notification_received(event); });
}

void craft_airplane_data::parse_data(const state_node& state, bool is_response)
{
    if (!is_response)
        update_factories_existing_state();
    std::optional<airplane_orders> parsed = craft_airplane_parser::parse_orders_data(state);
    if (!parsed)
        return;
    m_cache.update_orders_data(std::move(*parsed), !is_response,
        {notify_client, [this](const std::string& airplane_idx) { insert_into_send_cache(airplane_idx, {}); }});
    process_airplanes_on_field(!is_response);
}

std::optional<std::string> craft_airplane_data::get_data_json() const
{
    return craft_airplane_parser::convert_data_to_json(m_cache.get_airplanes());
}

void craft_airplane_data::reset_data()
{
    conlog("{} reset data", log_prefix);
    m_cache.update_orders_data({}, true);
    m_orders_send_cache.clear();
    m_factories.forget();
}

std::optional<airplane_order> craft_airplane_data::get_airplane_data(std::string_view airplane_idx) const
{
    return m_cache.get_airplane_data(airplane_idx);
}

void craft_airplane_data::set_airplane_data(std::string_view airplane_idx, airplane_order order)
{
    m_cache.set_airplane_data(airplane_idx, std::move(order));
}

std::optional<airplane_order> craft_airplane_data::get_airplane_data_by_object_id(object_id id) const
{
    const std::string airplane_idx = get_airplane_index_by_object_id(id);
    return airplane_idx.empty() ? std::nullopt : get_airplane_data(airplane_idx);
}

void craft_airplane_data::set_airplane_data_by_object_id(object_id id, airplane_order order)
{
    set_airplane_data(get_airplane_index_by_object_id(id), std::move(order));
}

std::vector<airplane_order> craft_airplane_data::get_airplanes() const
{
    std::vector<airplane_order> orders;
    for (const game_object* plane : get_airplanes_on_field()) {
        const std::string& airplane_idx = airplane_info_of(plane->info()).order_key;
        const std::optional<airplane_order> order = get_airplane_data(airplane_idx);
        orders.push_back(order ? *order : create_stub_order(airplane_idx));
    }
    return orders;
}

void craft_airplane_data::create_and_set_orders_stub(std::string_view airplane_idx, std::int64_t order_id)
{
    set_airplane_data(airplane_idx, create_stub_order(airplane_idx, order_id));
}

bool craft_airplane_data::awaits_new_order(std::string_view airplane_idx) const
{
    const std::optional<airplane_order> order = get_airplane_data(airplane_idx);
    return !order || order->is_stub();
}

amount craft_airplane_data::get_force_order_cost(std::string_view airplane_idx) const
{
    return get_force_order_cost_at(airplane_idx, game().get_server_time_msec());
}

amount craft_airplane_data::get_force_order_cost_at(std::string_view airplane_idx, millis moment) const
{
    const game_object* plane = get_valid_airplane_on_field_by_quest_tag(airplane_idx);
    return plane && get_airplane_data(airplane_idx) ? get_airplane_force_cost_at(*plane, moment) : 0;
}

void craft_airplane_data::put_products_in_slot(std::string_view airplane_idx, int slot_index,
    std::string_view item_name, amount quantity, callback on_complete, callback on_error) const
{
    attempt("put_products_in_slot", on_error, [&] {
        const game_object& plane = require_plane(airplane_idx);
        // The load's rules say whether the slot takes it: a plane sent, a slot full or the storage short.
        require_taken(commands::put_products_in_slot_command(plane.id(), slot_index, item_name, quantity));
        commands::put_products_in_slot(plane.id(), slot_index, item_name, quantity, on_complete, on_error);
    });
}

void craft_airplane_data::send_order(std::string_view airplane_idx, callback on_complete, callback on_error) const
{
    attempt("send_order", on_error, [&] {
        send_order_impl(
            airplane_idx, generate_target_country(require_plane(airplane_idx).info()), on_complete, on_error);
    });
}

void craft_airplane_data::send_order_impl(
    std::string_view airplane_idx, std::string_view target_country, callback on_complete, callback on_error) const
{
    const game_object& plane = require_plane(airplane_idx);
    // The flight's rules say whether it leaves: a plane sent already, not fully loaded or with nowhere to fly.
    require_taken(commands::send_order_command(plane.id(), target_country));
    const auto on_sent = [on_complete, &plane_info = plane.info()] {
        call_if_set(on_complete);
        fire_send_events(plane_info);
    };
    commands::send_order(plane.id(), target_country, on_sent, on_error);
}

void craft_airplane_data::force_order(std::string_view airplane_idx, callback on_complete, callback on_error) const
{
    attempt("force_order", on_error, [&] {
        const game_object& plane = require_plane(airplane_idx);
        // The flight's rules say whether it ends now: a plane that is not in flight, or too little gold.
        require_taken(commands::force_order_command(plane.id()));
        commands::force_order(plane.id(), on_complete, on_error);
    });
}

void craft_airplane_data::get_order_rewards(
    std::string_view airplane_idx, callback on_complete, callback on_error) const
{
    attempt("get_order_rewards", on_error, [&] {
        const game_object& plane = require_plane(airplane_idx);
        // The rules pay only an order that has been sent and has landed: collecting one never sent would throw its
        // cargo away. The events tell of the rewards of the order that they take.
        require_taken(commands::get_order_rewards_command(plane.id()));
        const std::optional<airplane_order> order = get_airplane_data(airplane_info_of(plane.info()).order_key);
        if (!order)
            fail("airplane {} has no order", airplane_idx);
        const auto on_collected = [on_complete, order = *order] {
            call_if_set(on_complete);
            fire_reward_events(order);
        };
        commands::get_order_rewards(plane.id(), on_collected, on_error);
    });
}

void craft_airplane_data::generate_order(std::string_view airplane_idx, callback on_complete, callback on_error)
{
    attempt("generate_order", on_error, [&] {
        if (airplane_idx.empty())
            fail("no airplane is named");
        if (!is_mechanics_available())
            fail("the mechanics is not available");
        if (!m_factories.stand_for_request())
            fail("there is no craft factory");
        commands::generate_order(get_object_id_by_airplane_index(airplane_idx), on_complete, on_error);
    });
}

void craft_airplane_data::insert_into_send_cache(std::string_view airplane_idx, std::optional<int> touch)
{
    if (touch)
        m_orders_send_cache.set(std::string(airplane_idx), *touch);
    else
        m_orders_send_cache.erase(std::string(airplane_idx));
}

bool craft_airplane_data::check_generate_order_already_send(std::string_view airplane_idx) const
{
    return m_orders_send_cache.contains(airplane_idx);
}

bool craft_airplane_data::process_airplanes_on_field(
    bool full_update, const callback& on_complete, const callback& on_error)
{
    if (!is_in_service())
        return false;
    // On the way to another field the planes of the one being left ask for nothing: the pass of the arrival's state
    // looks at the field that the player comes to, or that of the failure at the one he stays on. Until then they
    // still show their phase, as the storage or a refusal moves it.
    const bool may_ask = !framework().rooms_api().is_travelling();
    if (full_update)
        m_orders_send_cache.clear();

    bool is_stub_added = false;
    for (game_object* plane : get_airplanes_on_field()) {
        const std::string& airplane_idx = airplane_info_of(plane->info()).order_key;
        const std::optional<airplane_order> order = get_airplane_data(airplane_idx);
        if (!order) {
            create_and_set_orders_stub(airplane_idx);
            is_stub_added = true;
        }
        if (may_ask && awaits_new_order(airplane_idx) && !check_generate_order_already_send(airplane_idx)) {
            generate_order(airplane_idx, on_complete, on_error);
            if (order)
                notify_client(order->object_type_id);
        }
        if (order && (full_update || is_out_of_step(*plane, *order)))
            show_phase(*plane, *order);
        if (order && full_update && may_ask)
            send_if_loaded(*order);
    }

    if (full_update)
        framework().notify_center().fire_event(events::country_field_changed, call_async);
    if (full_update || is_stub_added)
        notify_client();
    return true;
}

/// The game may have been closed between the last load and the sending.
void craft_airplane_data::send_if_loaded(const airplane_order& order) const
{
    if (!is_order_fully_equipped(order))
        return;
    const auto notify = [type_id = order.object_type_id] { notify_client(type_id); };
    send_order(order.airplane_idx, notify, notify);
}

bool craft_airplane_data::update_airplanes_statuses()
{
    // Without a factory the planes are out of service, as in the pass: they keep the phase that the field gives them.
    if (!is_in_service())
        return false;
    for (game_object* plane : get_airplanes_on_field()) {
        const std::optional<airplane_order> order = get_airplane_data(airplane_info_of(plane->info()).order_key);
        if (!order || order->is_sent() || plane->process_end != 0)
            continue;
        // The plane's window shows the phase too.
        if (const vorn_object_state phase = loading_state(*order); plane->object_state != phase) {
            plane->object_state = phase;
            notify_client(plane->info().type_id);
        }
    }
    return true;
}

void craft_airplane_data::show_phase_of_order(std::string_view airplane_idx) const
{
    game_object* plane = get_valid_airplane_on_field_by_quest_tag(airplane_idx);
    const std::optional<airplane_order> order = get_airplane_data(airplane_idx);
    if (!plane || !order)
        return;
    // Several commands on the plane may ask for it after one refusal: the window hears of a change once.
    const auto shown = [plane] {
        return std::tuple(plane->process_end, plane->object_state, plane->is_drawing_enabled("plane"),
            plane->is_drawing_enabled("bubble"));
    };
    const auto before = shown();
    show_phase(*plane, *order);
    if (shown() != before)
        notify_client(plane->info().type_id);
}

bool craft_airplane_data::is_in_service()
{
    return is_mechanics_available() && m_factories.stand_for_request();
}

bool craft_airplane_data::does_factories_created()
{
    return m_factories.stand();
}

void craft_airplane_data::update_factories_existing_state()
{
    m_factories.follow();
}

void craft_airplane_data::on_notification_received(const notification& event)
{
    // A refusal puts back what the refused commands changed on the field, a sold factory too: the flag follows the
    // field as it now stands, as it would had they never been sent. The planes then look again, as the field's
    // change brings them to. The open window follows the field by itself, redrawing only the planes that the flag
    // locks or frees: drawing it all anew would cut short a plane on its way, its rewards still flying to the barn.
    if (event.is(events::command_processor_command_error) && m_factories.is_followed()) {
        if (m_factories.follow())
            framework().cmd_processor().land_outside(
                "planes: factories after a refusal", [this] { process_airplanes_on_field(); });
    }
    // A travel that fails leaves the player where he was: the pass that waited for its end looks at this field.
    else if (event.is(events::country_field_changed) || event.is(travel_failed))
        framework().cmd_processor().land_outside("planes: the field changed", [this] { process_airplanes_on_field(); });
    // The storage changes without the field too: a plane on the ground still shows whether it can be loaded. It
    // looks once the turn's commands have settled, as an answer is announced while the later ones are taken back.
    else if (event.is(events::country_state_changed) && !std::exchange(m_is_following_storage, true))
        framework().post(m_listening.guard([this] {
            m_is_following_storage = false;
            update_airplanes_statuses();
        }));
}

} // namespace city::craft
