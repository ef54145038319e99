#pragma once

#include "craft/airplanes/craft_airplane_data.h"
#include "craft/craft_facades.h"

#include <functional>
#include <optional>
#include <string>

namespace city::craft {

/// The entry to the cargo airplanes. It answers the hub, and chains the commands that are one action to the player.
/// Everything else is asked of the model directly.
class craft_airplane_orders_manager final : public airplane_orders_facade {
public:
    /// `is_last_delivery` tells a load that has also sent the plane from a plain one.
    using put_callback = std::function<void(bool is_last_delivery)>;

    craft_airplane_data& data() { return m_data; }

    /// Loads as many units as the storage allows, and sends the plane when that completes its order. `slot_index`
    /// counts from 0.
    void put_products_in_slot(
        const std::string& airplane_idx, int slot_index, put_callback on_complete, callback on_error);
    /// Collects, and then asks for the plane's next order.
    void get_order_rewards(const std::string& airplane_idx, callback on_complete, callback on_error);

    void parse_game_state(const state_node& state) override { m_data.parse_data(state, false); }
    void parse_server_response(const state_node& state) override { m_data.parse_data(state, true); }
    /// A flight is timed by its plane's object.
    void on_timer(millis /*tick*/) override {}
    void reset_data() override { m_data.reset_data(); }
    /// The planes read the field's factories as they look, and its change brings them to look.
    void factories_existing_state_checker() override {}
    std::optional<std::string> get_airplane_orders_json() const override { return m_data.get_data_json(); }
    void update_airplanes_statuses() override { m_data.update_airplanes_statuses(); }

private:
    void on_products_put(const std::string& airplane_idx, const put_callback& on_complete, const callback& on_error);

    craft_airplane_data m_data;
};

/// The one that the hub holds.
craft_airplane_orders_manager& airplanes_manager();

} // namespace city::craft
