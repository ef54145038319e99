#pragma once

#include "craft/airplanes/craft_airplane_order.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace city::craft {

/// The planes' orders. Readers get copies, and store back what they change. It takes nothing until it has been
/// replaced once.
class craft_airplane_cache {
public:
    struct listeners {
        /// With the plane's type id, for each order that a merge has changed.
        std::function<void(object_type_id)> fire_event_callback;
        /// With the order key, when a newer order has taken the place of the one held.
        std::function<void(const std::string&)> clear_send_cache_callback;
    };

    /// A full update replaces everything and tells nobody. Any other is merged order by order, keeping the progress
    /// that the server has not confirmed yet.
    void update_orders_data(airplane_orders data, bool force_full, const listeners& notify = {});

    airplane_orders get_airplanes() const { return m_orders.value_or(airplane_orders()); }
    std::optional<airplane_order> get_airplane_data(std::string_view airplane_idx) const;
    void set_airplane_data(std::string_view airplane_idx, airplane_order order);

private:
    void merge(const std::string& airplane_idx, const airplane_order& incoming, const listeners& notify);
    void set_airplane_data_with_callback(
        std::string_view airplane_idx, const airplane_order& order, const listeners& notify);

    std::optional<airplane_orders> m_orders;
};

/// An order that a command changed from `before` to `after`, and that answers have since merged into to make `now`,
/// as it is without the command: what the answers changed stays. Nothing where an answer has put another order in its
/// place, which is then the server's record whole.
std::optional<airplane_order> without_command(
    const airplane_order& before, const airplane_order& after, const airplane_order& now);

} // namespace city::craft
