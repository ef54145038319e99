#include "engine/model/game.h"
#include "headless/checks/checks.h"
#include "headless/checks/random_player.h"
#include "headless/checks/trials.h"
#include "headless/scenario/player.h"

#include <filesystem>

namespace city::headless {
namespace {

/// What is below 0, by what an expectation would name: "gold", "barn stone".
item_amounts debts()
{
    item_amounts owed;
    for (const auto& [name, quantity] : game().barn())
        owed["barn " + name] = quantity;
    owed.insert({{"coins", game().coins}, {"gold", game().gold}, {"exp", game().exp}});
    std::erase_if(owed, [](const auto& each) { return each.second >= 0; });
    return owed;
}

void play_at_random(scenario_player& player, dice chance, int steps, trial_runner& trials)
{
    const item_amounts old_debts = debts();
    random_player anybody(chance, player.driver().server(), player.history());
    for (int number = 1; number <= steps; ++number) {
        const std::string step = anybody.next_step();
        trials.note(step);
        player.play(step, "random step", number);
        for (const auto& [subject, quantity] : debts()) {
            if (old_debts.contains(subject))
                continue;
            // So that the steps alone fail the same way.
            trials.note(fmt::format("expect {} >-1", subject));
            fail("the player has {} {}", quantity, subject.substr(subject.find(' ') + 1));
        }
    }
}

} // namespace

check_result check_random_play(const game_setup& setup, const std::string& scenario, const check_options& options)
{
    const std::string path = json_value(std::filesystem::absolute(scenario).string()).dump();
    const std::int64_t steps_in_all =
        options.steps_in_all > 0 ? options.steps_in_all : std::int64_t(options.games) * options.steps;
    if (options.steps < 1)
        fail("a random game has at least one step");
    const int games = static_cast<int>((steps_in_all + options.steps - 1) / options.steps);
    const int end_seed = options.first_seed + games;
    const auto steps_of = [&](int seed) {
        return static_cast<int>(std::min<std::int64_t>(
            options.steps, steps_in_all - std::int64_t(seed - options.first_seed) * options.steps));
    };
    std::int64_t played = 0;
    trial_runner trials(/*looks_for_leaks=*/true);
    for (int first = options.first_seed; first < std::min(options.first_seed + 2, end_seed); ++first) {
        // The scenario may have been written for the other device, so its expectations do not count.
        const std::string opening = fmt::format("device {}\ntry include {}", first % 2 ? "phone" : "tablet", path);
        trials.run([&] {
            game_driver driver(setup);
            scenario_player player(driver);
            player.play(opening, "the opening");
            driver.start();
            for (int seed = first; seed < end_seed; seed += 2) {
                played += steps_of(seed);
                if (trials.branch(fmt::format("Random play with seed {}", seed))) {
                    trials.note(opening);
                    return play_at_random(player, dice(seed, scenario), steps_of(seed), trials);
                }
            }
        });
    }
    return {fmt::format("{} random steps", played), trials.failures()};
}

} // namespace city::headless
