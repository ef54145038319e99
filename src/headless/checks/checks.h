#pragma once

#include "headless/game_driver.h"

#include <cstdint>
#include <string>
#include <vector>

/// Three checks that know no feature: each takes a scenario as its way into the game (docs/scenarios.md).
namespace city::headless {

/// Of the bad-input check: whether it damages inputs by their size too, or those alone. Damage by size looks for a cost
/// in time and memory that grows with the square of an input, which a build without the sanitizers measures best; the
/// other damages look for crashes, which the sanitizers find best.
enum class by_size { also, only, never };

struct check_options {
    int first_seed = 1;
    int games = 4;   ///< With one seed after the other; odd ones play on a phone and even ones on a tablet.
    int steps = 200; ///< Of each random game.
    /// When above 0, the random games play this many steps in all: as many games as that takes, the last one shorter.
    std::int64_t steps_in_all = 0;
    /// Of the random steps, those that begin a sequence of commands in flight, one of which the server refuses
    /// (docs/scenarios.md).
    int sequences_by_percent = 30;
    /// After a refusal, random play compares what the front window shows with the game that never sent the command.
    bool compares_windows = true;
    int rounds = 1;     ///< Trials for each input and kind of damage; 0 is as many as it takes to damage every member.
    std::string damage; ///< The one kind to try, such as "huge"; empty for all.
    by_size sizes = by_size::also;
};

/// The kinds of damage that the bad-input check knows, such as "huge" and "many_members".
std::vector<std::string> damage_kind_names();

struct check_result {
    std::string summary; ///< How much was tried.
    std::vector<std::string> failures;
};

/// Each raises an error when the scenario itself fails.
using check = check_result(const game_setup& setup, const std::string& scenario, const check_options& options);

check check_random_play;
check check_bad_input;
check check_save_and_load;

} // namespace city::headless
