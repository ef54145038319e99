#pragma once

#include "support/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace city {

class engine;

/// The window of the clan expedition, which the engine opens when the expedition's map object answers a tap with
/// `action_show_clans_expedition_dlg`.
constexpr std::string_view clans_expedition_dlg_name = "clans_expedition_dlg";

struct clans_expedition_dlg_params {
    std::optional<std::int64_t> event_id; ///< The action's int value.
    std::string page;                     ///< "members" opens that tab first.
};

/// A facet of the expedition place's object info.
struct clans_expedition_place_info {
    explicit clans_expedition_place_info(json_view source) : neighborhood_event(source["neighborhood_event"].text()) {}

    std::string neighborhood_event; ///< The name of the expedition's event.
};

/// How the members of a clan invest the event currency: the competition event's "exchange_points".
struct exchange_points_settings {
    explicit exchange_points_settings(json_view source)
        : exchange_item(source["exchange_item"].text()),
          max_points_for_exchange(source["max_points_for_exchange"].integer()),
          max_points(source["max_points"].as_number())
    {
    }

    std::string exchange_item; ///< The type name of the currency.
    amount max_points_for_exchange = 0;
    std::optional<double> max_points; ///< The clan's cap.
};

/// A facet of a competition event of the quests processor.
struct clans_expedition_event_info {
    explicit clans_expedition_event_info(json_view source)
        : new_members_queue_min_remaining_time(source["new_members_queue_min_remaining_time"].as_integer())
    {
        if (const json_view settings = source["exchange_points"])
            m_exchange_points.emplace(settings);
    }

    /// Null when the event has none.
    const exchange_points_settings* get_exchange_points() const
    {
        return m_exchange_points ? &*m_exchange_points : nullptr;
    }
    std::optional<millis> new_members_queue_min_remaining_time;

private:
    std::optional<exchange_points_settings> m_exchange_points;
};

/// The engine's answer to `action_show_clans_expedition_dlg`.
void register_clans_expedition_action(engine& host);

} // namespace city
