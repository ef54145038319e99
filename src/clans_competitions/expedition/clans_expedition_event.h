#pragma once

#include "engine/clans_competitions/clans_expedition.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace city::clans_competitions {

/// What both pages of the expedition window read of its event: the competition that keeps the clan's points, and
/// how its currency is invested.
struct clans_expedition_event {
    std::int64_t competition_id = 0; ///< The competition event's base quest.
    const exchange_points_settings* exchange = nullptr;
    std::optional<millis> new_members_queue_min_remaining_time;
};

/// Nothing, with an error line behind the page's prefix, while the event quest, its competition event or the
/// event's exchange settings are missing.
std::optional<clans_expedition_event> find_clans_expedition_event(std::int64_t event_id, std::string_view log_prefix);

/// The picture of the expedition's currency; "" with an error line when it has no object type.
std::string get_currency_icon(const exchange_points_settings* exchange, std::string_view log_prefix);

} // namespace city::clans_competitions
