#pragma once

#include <string_view>

/// What the "go" buttons of windows do: they clear the screen and take the player somewhere.
namespace city {

class game_object;

/// Closes every modal window and turns the camera to the object.
void go_to_object(const game_object& object, bool animated = true);

/// To the same room of another player's city. The windows stay open when the visit cannot start.
void visit_player(std::string_view uid);

} // namespace city
