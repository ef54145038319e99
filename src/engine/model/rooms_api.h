#pragma once

#include "support/types.h"

/// Travel between the city's locations.
namespace city::rooms_api {

/// Goes to the room and its zone; the callbacks come on a later turn. Without a connection the travel fails.
void goto_room(int room_id, int zone, callback on_start, callback on_complete, callback on_error, bool with_fade);
/// Tells the player that travel needs a connection.
void show_need_connect_message(bool on_top);

} // namespace city::rooms_api
