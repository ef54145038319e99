/*
 * Stands in for a chest bank that is absent: no bank, zero points whatever the rewards, and
 * increments dropped.
 */
#include "neighborhood/quests/quest_chest_points.h"

namespace city::neighborhood::quest_chest_points {

bool has_chest_bank()
{
    return false;
}

amount get_quest_chest_bank_exp(const std::vector<order_reward>* /*rewards*/)
{
    return 0;
}

void increment_chest_points(double /*delta*/) {}

} // namespace city::neighborhood::quest_chest_points
