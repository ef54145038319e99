#pragma once

#include "engine/model/game_object.h"
#include "engine/ui/internal/widget_control.h"

/// The things of the game that steps name.
namespace city::headless {

/// By id, or the first of that type.
game_object* find_named_object(std::string_view name);
game_object& require_named_object(std::string_view name);

/// Of the state as it would be saved now, by a path such as "country/boosters"; the empty one is the root.
std::optional<state_node> find_saved_node(std::string_view path);

property_list properties_of(const state_node& node);
property_list properties_of(game_object& object);

} // namespace city::headless
