#pragma once

#include "support/types.h"

/// Travel between the rooms of the player's own city. The stand-in arrives on a later turn, traced as
/// "enter_room N zone=N", and cannot leave without internet.
namespace city::rooms_api {

/// `on_start` runs at once when the journey begins; exactly one of the others runs later. The windows stay as they are.
void goto_room(
    int room_id, int zone, callback on_start, callback on_complete, callback on_error, bool center_zone = false);
/// The field's room zone provider: the same journey, without a start.
void enter_room(int room_id, int zone, callback on_success, callback on_failure);
/// The engine's message that travel needs a connection, tagged "need_connect_msg".
void show_need_connect_message(bool on_top_desktop = false);

} // namespace city::rooms_api
