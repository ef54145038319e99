#pragma once

#include "craft/airplanes/craft_airplane_order.h"
#include "engine/model/kept_record.h"

namespace city::craft {

/// The planes' orders. Readers get copies, and store back what they change. It takes nothing until it has been
/// replaced once. Each plane's order is a record of its own, into which answers merge what the server rolled: a
/// refused command's change goes from it, and what the answers merged stays (`without_command`).
class craft_airplane_cache {
public:
    /// `follows` brings what shows the orders into line with them.
    explicit craft_airplane_cache(record_follows follows = {});

    struct listeners {
        /// With the plane's type id, for each order that a merge has changed.
        std::function<void(object_type_id)> fire_event_callback;
        /// With the order key, when a newer order has taken the place of the one held.
        std::function<void(const std::string&)> clear_send_cache_callback;
    };

    /// A full update replaces everything and tells nobody. Any other is merged order by order, keeping the progress
    /// that the server has not confirmed yet.
    void update_orders_data(airplane_orders data, bool force_full, const listeners& notify = {});

    const airplane_orders& get_airplanes() const { return m_orders.all(); }
    std::optional<airplane_order> get_airplane_data(std::string_view airplane_idx) const;
    void set_airplane_data(std::string_view airplane_idx, airplane_order order);

private:
    void merge(const std::string& airplane_idx, const airplane_order& incoming, const listeners& notify);
    void set_airplane_data_with_callback(
        std::string_view airplane_idx, const airplane_order& order, const listeners& notify);

    kept_map<std::string, airplane_order> m_orders;
    bool m_is_held = false;
};

/// An order that a command changed from `before` to `after`, and that answers have since merged into to make `now`,
/// as it is without the command: what the answers changed stays. Nothing where an answer has put another order in its
/// place, which is then the server's record whole.
std::optional<airplane_order> without_command(
    const airplane_order& before, const airplane_order& after, const airplane_order& now);

} // namespace city::craft
