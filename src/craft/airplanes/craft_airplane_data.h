#pragma once

#include "craft/airplanes/craft_airplane_cache.h"
#include "craft/factories/factories_on_field.h"
#include "engine/notifications.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class game_object;
class state_node;
} // namespace city

namespace city::craft {

/// The model of the cargo planes. It keeps an order or a placeholder for each plane, asks for the orders that are
/// missing, shows each order's phase on its plane, and checks the player's actions before they become commands.
class craft_airplane_data {
public:
    craft_airplane_data();

    // The game state.

    void parse_data(const state_node& state, bool is_response);
    std::optional<std::string> get_data_json() const;
    void reset_data();

    // The orders, as copies.

    std::optional<airplane_order> get_airplane_data(std::string_view airplane_idx) const;
    void set_airplane_data(std::string_view airplane_idx, airplane_order order);
    std::optional<airplane_order> get_airplane_data_by_object_id(object_id id) const;
    void set_airplane_data_by_object_id(object_id id, airplane_order order);
    /// One for each plane on the field; a plane without an order gets a placeholder, which is not stored.
    std::vector<airplane_order> get_airplanes() const;
    void create_and_set_orders_stub(std::string_view airplane_idx, std::int64_t order_id = 0);
    /// A new order may only take the place of a placeholder, or of no order at all.
    bool awaits_new_order(std::string_view airplane_idx) const;
    /// 0 unless the plane is in flight.
    amount get_force_order_cost(std::string_view airplane_idx) const;
    /// The same for the flight time that was left at a moment of the server's clock.
    amount get_force_order_cost_at(std::string_view airplane_idx, millis moment) const;

    // The actions. One that is refused calls `on_error` before it returns.

    /// `slot_index` counts from 0.
    void put_products_in_slot(std::string_view airplane_idx, int slot_index, std::string_view item_name,
        amount quantity, callback on_complete, callback on_error) const;
    void send_order(std::string_view airplane_idx, callback on_complete, callback on_error) const;
    void force_order(std::string_view airplane_idx, callback on_complete, callback on_error) const;
    void get_order_rewards(std::string_view airplane_idx, callback on_complete, callback on_error) const;
    void generate_order(std::string_view airplane_idx, callback on_complete = {}, callback on_error = {});

    // The send cache: the planes for which a new order is on its way.

    /// None takes the plane out.
    void insert_into_send_cache(std::string_view airplane_idx, std::optional<int> touch);
    bool check_generate_order_already_send(std::string_view airplane_idx) const;

    // The field.

    /// Asks for the missing orders, handing the callbacks to each request. False when the planes are out of service.
    bool process_airplanes_on_field(
        bool full_update = false, const callback& on_complete = {}, const callback& on_error = {});
    /// Marks the planes on the ground that have a slot which the storage can fill. False when the planes are out of
    /// service, which leaves them as the field has them.
    bool update_airplanes_statuses();
    /// Puts the plane into the phase of the order that it holds now, as a full state does, and tells its window when
    /// that changes what it shows.
    void show_phase_of_order(std::string_view airplane_idx) const;

    /// Without a craft factory there are no orders. The field as it is now, unanswered commands included.
    bool does_factories_created();
    /// The craft mechanics is there and a craft factory stands: what a request for an order needs.
    bool is_in_service();
    void update_factories_existing_state();

private:
    void on_notification_received(const notification& event);
    void send_order_impl(
        std::string_view airplane_idx, std::string_view target_country, callback on_complete, callback on_error) const;
    void send_if_loaded(const airplane_order& order) const;

    craft_airplane_cache m_cache;
    /// The planes whose next order has been asked for, and how often they have looked since.
    kept_map<std::string, int> m_orders_send_cache{"plane order requests"};
    factories_on_field m_factories;
    bool m_is_following_storage = false;
    lifetime m_listening;
};

} // namespace city::craft
