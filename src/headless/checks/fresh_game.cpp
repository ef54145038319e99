#include "headless/checks/fresh_game.h"

#include "engine/clock.h"
#include "engine/engine.h"
#include "headless/game_driver.h"
#include "headless/scenario/player.h"
#include "headless/scenario/steps.h"

#include <fnmatch.h>

namespace city::headless {
namespace {

/// What a load is meant to drop or to work out anew, as patterns for the lines of `differences`.
constexpr std::array not_kept = {
    // An order's flight time is saved as it was last set, and a load winds the plane's timer to it.
    "/country/field/object/*:airplane_*/process_end: *",
    // A clan competition keeps the time left that the server last sent; a load counts its end from there again.
    "/country/competitions_of_neighborhoods/$text/json/states/*/end_date: *",
};

bool sets_up(const script_line& line)
{
    return std::ranges::any_of(setup_steps(),
        [&](const step& each) { return each.kind == step_kind::prepares && each.name == line.words.front().text; });
}

} // namespace

void load_in_fresh_game(
    scenario_player& player, const std::vector<script_line>& history, millis server_time, const state_node& state)
{
    for (const script_line& line : history)
        if (sets_up(line))
            player.play(line.source, line.file, line.number);
    framework().clock().set_server_time(server_time);
    player.driver().start_from(state);
}

bool is_worked_out_anew(const std::string& difference)
{
    return std::ranges::any_of(
        not_kept, [&](const char* pattern) { return fnmatch(pattern, difference.c_str(), 0) == 0; });
}

} // namespace city::headless
