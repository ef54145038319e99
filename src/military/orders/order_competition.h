#pragma once

#include "support/types.h"

namespace city {
class local_state;
}

/// What a completed order does in the military competition.
namespace city::military {

struct military_standing {
    amount rating = 0;
    int place = 0; ///< From 1; anything less is no place.
};

/// Zeros without a competition.
military_standing get_military_standing();

/// Moves the player up the top ahead of the server's count, if the competition is running and its top has arrived.
void add_order_competition_points(amount points, local_state& state);

/// Queues the rating-up window if the competition is running and the player's place has become better.
void check_rating_up(const military_standing& before);

} // namespace city::military
