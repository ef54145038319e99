#pragma once

#include "engine/notifications.h"

namespace city {

class engine;

/// A visit goes to the server as the command "visit_friend" ("user_id", "object_id", "zone_id") to the room. Its answer
/// brings the visited city as the response's top-level "visit": "city_name", "field" (the objects, as in the
/// state) and the texts of the nodes that the visited player's features keep ("friend_marketplace", ...). The game
/// then reads the state again with that field and owner, keeping everything of the player's own.
constexpr std::string_view visit_command_name = "visit_friend";
constexpr std::string_view visit_node = "visit";

/// After a visit that was started without callbacks of its own has moved to the other city.
constexpr event_name friend_visit_completed{"scene_view_provider_id", "friend_visit_completed"};

void register_friend_visits(engine& host);

} // namespace city
