#pragma once

#include "competitions/competition_data.h"

/// Points move the player in a top at once, ahead of the server's count. The record must hold a top.
namespace city::competitions {

/// Marks the passed rows, and congratulates the player on a better place.
void add_local_points(competition_data& record, const vorn_quest& competition_quest, amount points);
void add_local_military_points(competition_data& record, amount military_points);

} // namespace city::competitions
