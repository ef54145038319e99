#pragma once

#include "competitions/competition_data.h"

#include <functional>

/// Points move the player in a top at once, ahead of the server's count. The record must hold a top.
namespace city::competitions {

/// Runs `count` on the record and returns what puts its standing, entries and top back as they were, as long as the
/// record is still held and its rating is as `count` left it: points that the server has refused.
callback count_local_points(const competition_slot& record, const std::function<void()>& count);

/// Marks the passed rows, and congratulates the player on a better place.
void add_local_points(competition_data& record, const vorn_quest& competition_quest, amount points);
void add_local_military_points(competition_data& record, amount military_points);

} // namespace city::competitions
