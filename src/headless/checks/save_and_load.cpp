#include "engine/clock.h"
#include "engine/model/game_state.h"
#include "headless/checks/checks.h"
#include "headless/checks/document.h"
#include "headless/checks/fresh_game.h"
#include "headless/scenario/player.h"

namespace city::headless {
namespace {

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

} // namespace

check_result check_save_and_load(const game_setup& setup, const std::string& scenario, const check_options&)
{
    const saved_game saved = play_and_save(setup, scenario);

    game_driver driver(setup);
    scenario_player player(driver);
    load_in_fresh_game(player, saved.history, saved.server_time, saved.state);

    std::vector<std::string> failures = differences(saved.state, framework().game_state().save());
    std::erase_if(failures, is_worked_out_anew);
    driver.settle();
    for (const std::string& fault : driver.lines().take_faults())
        failures.push_back("fault: " + fault);
    return {"saved twice", std::move(failures)};
}

} // namespace city::headless
