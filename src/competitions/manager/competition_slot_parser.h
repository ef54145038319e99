#pragma once

#include "competitions/competition_data.h"

/// Each parser picks its own competitions from an attribute's array and makes a new record of them.
namespace city::competitions {

/// These give a record even when none of the competitions is theirs.
competition_slot parse_military_competitions(json_view standings);
competition_slot parse_railway_competitions(json_view standings);
competition_slot parse_factories_competitions(json_view standings);

/// These give none then. The new record takes over the top of `previous` when the player's rivals are the same.
competition_slot parse_group_competitions(json_view standings, const competition_slot& previous);
competition_slot parse_neighborhood_competitions(json_view standings, const competition_slot& previous);

competition_entry read_competition_entry(json_view standing);
/// Makes the competition that ends last the slot's current one.
void sort_competition_data(competition_data& record);

bool has_event_type(const vorn_quest& quest, std::string_view event_type);

} // namespace city::competitions
