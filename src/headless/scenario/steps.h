#pragma once

#include "headless/scenario/player.h"

#include <span>
#include <string_view>

namespace city::headless {

enum class step_kind {
    prepares, ///< Does not start the game.
    acts,     ///< The game settles afterwards.
    looks,
};

/// A row of the table of steps. It fails by raising an error.
struct step {
    std::string_view name;
    step_kind kind;
    void (*run)(scenario_player& player, step_arguments& arguments);
};

std::span<const step> setup_steps();
std::span<const step> state_steps();
std::span<const step> play_steps();
std::span<const step> server_steps();
std::span<const step> expectation_steps();

} // namespace city::headless
