#include "engine/clock.h"
#include "engine/model/game_state.h"
#include "headless/checks/checks.h"
#include "headless/checks/document.h"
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

struct saved_game {
    std::vector<script_line> history;
    millis server_time = 0;
    state_node state;
};

saved_game play_and_save(const game_setup& setup, const std::string& scenario)
{
    game_driver driver(setup);
    scenario_player player(driver);
    player.play_file(scenario);
    driver.start();
    return {player.history(), framework().clock().server_time(), framework().game_state().save()};
}

/// The device, the configuration and the like are not state: the fresh game needs them too.
bool sets_up(const script_line& line)
{
    return std::ranges::any_of(setup_steps(),
        [&](const step& each) { return each.kind == step_kind::prepares && each.name == line.words.front().text; });
}

} // namespace

bool is_worked_out_anew(const std::string& difference)
{
    return std::ranges::any_of(
        not_kept, [&](const char* pattern) { return fnmatch(pattern, difference.c_str(), 0) == 0; });
}

check_result check_save_and_load(const game_setup& setup, const std::string& scenario, const check_options&)
{
    const saved_game saved = play_and_save(setup, scenario);

    game_driver driver(setup);
    scenario_player player(driver);
    for (const script_line& line : saved.history)
        if (sets_up(line))
            player.play(line.source, line.file, line.number);
    framework().clock().set_server_time(saved.server_time);
    driver.start_from(saved.state);

    std::vector<std::string> failures = differences(saved.state, framework().game_state().save());
    std::erase_if(failures, is_worked_out_anew);
    driver.settle();
    for (const std::string& fault : driver.lines().take_faults())
        failures.push_back("fault: " + fault);
    return {"saved twice", std::move(failures)};
}

} // namespace city::headless
