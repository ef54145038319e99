/*
 * Names the clan layer's events as compile-time pairs of a provider id and an event id, so that
 * senders and listeners share one constant instead of repeating strings. The manager passes them
 * to handle_event when it announces something and compares incoming notifications with them in
 * notify_callback. The constants hold no state and need no set-up.
 */
#pragma once

#include "engine/events.h"
#include "engine/notifications.h"

#include <string_view>

/// What the clan layer announces, and the engine's notifications that it answers.
namespace city::neighborhood::events {

constexpr std::string_view provider = "neighborhood_manager";

// clang-format off
constexpr event_name on_neighborhood_changed{provider, "on_neighborhood_changed"};
// Another name for the engine's own event, not a second event.
constexpr event_name on_leave_neighborhood = city::events::on_leave_neighborhood;
constexpr event_name update_neighborhood_info{provider, "update_neighborhood_info"};
constexpr event_name foreign_neighborhood_info_updated{provider, "foreign_neighborhood_info_updated"};
constexpr event_name on_neighborhood_search_result_changed{provider, "on_neighborhood_search_result_changed"};
constexpr event_name on_neighborhood_exp_changed{provider, "on_neighborhood_exp_changed"};
constexpr event_name on_neighborhood_lvl_changed{provider, "on_neighborhood_lvl_changed"};
constexpr event_name cached_emblem_changed{provider, "cached_emblem_changed"};
constexpr event_name on_clent_flags_changed{provider, "on_clent_flags_changed"};

// From here on the provider ids are written out, as these events do not belong to the provider
// named above.
constexpr event_name clans_unique_emblems_updated{"city_clans_competitions_provider_id", "city_clans_unique_emblems_updated_event_id"};
constexpr event_name neighborhood_room_update{"city_neighborhood_provider_id", "city_neighborhood_room_update_event_id"};
constexpr event_name neighborhood_friends_info_changed{"city_neighborhood_provider_id", "city_neighborhood_friends_info_changed_event_id"};
constexpr event_name neighborhood_material_response{"city_neighborhood_provider_id", "city_neighborhood_material_response_event_id"};
// clang-format on

} // namespace city::neighborhood::events
