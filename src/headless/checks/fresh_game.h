#pragma once

#include "engine/model/state_node.h"
#include "headless/scenario/script.h"

namespace city::headless {

class scenario_player;

/// Starts the player's game as the saved game would be loaded on another device: the device, the configuration and
/// the like of the steps that led to it, for they are not state, then the state at the server time it was saved at.
/// It runs no turn.
void load_in_fresh_game(
    scenario_player& player, const std::vector<script_line>& history, millis server_time, const state_node& state);

/// A line of `differences` between the saved state and the loaded game's that the load is meant to make: what it
/// drops or works out anew.
bool is_worked_out_anew(const std::string& difference);

} // namespace city::headless
