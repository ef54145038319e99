#pragma once

namespace city::military {

enum military_jingle : int { jingle_new_title = 0, jingle_order_completed = 1, jingle_order_deleted = 2 };

/// False when there is no such jingle, or its sample has not been downloaded yet.
bool military_play_sample_index(int index);

} // namespace city::military
