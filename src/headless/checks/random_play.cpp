#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "headless/checks/checks.h"
#include "headless/checks/document.h"
#include "headless/checks/random_player.h"
#include "headless/checks/trials.h"
#include "headless/scenario/player.h"

#include <filesystem>

namespace city::headless {
namespace {

/// Reports a fault when a command that is refused locally has changed what would be saved.
class refusal_watch final : command_watcher {
public:
    refusal_watch() { framework().cmd_processor().set_watcher(this); }
    ~refusal_watch() override { framework().cmd_processor().set_watcher(nullptr); }

private:
    void on_local_processing() override { m_before = framework().game_state().save(); }

    void on_local_refusal(std::string_view name) override
    {
        for (const std::string& difference : differences(m_before, framework().game_state().save()))
            report_fault("the refused command {} has changed {}", name, difference);
    }

    state_node m_before;
};

item_amounts debts()
{
    item_amounts owned = game().barn();
    owned.insert({{"coins", game().coins}, {"gold", game().gold}, {"exp", game().exp}});
    std::erase_if(owned, [](const auto& each) { return each.second >= 0; });
    return owned;
}

void play_at_random(scenario_player& player, dice chance, int steps, trial_runner& trials)
{
    const refusal_watch watch;
    const item_amounts old_debts = debts();
    random_player anybody(chance, player.driver().server(), player.history());
    for (int number = 1; number <= steps; ++number) {
        const std::string step = anybody.next_step();
        trials.note(step);
        player.play(step, "random step", number);
        if (!player.driver().has_settled())
            fail("the game does not come to rest");
        for (const auto& [name, quantity] : debts())
            if (!old_debts.contains(name))
                fail("the player has {} {}", quantity, name);
    }
}

} // namespace

check_result check_random_play(const game_setup& setup, const std::string& scenario, const check_options& options)
{
    const std::string path = json_value(std::filesystem::absolute(scenario).string()).dump();
    const int end_seed = options.first_seed + options.games;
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
                if (trials.branch(fmt::format("Random play with seed {}", seed))) {
                    trials.note(opening);
                    return play_at_random(player, dice(seed, scenario), options.steps, trials);
                }
            }
        });
    }
    return {fmt::format("{} random steps", std::int64_t(trials.count()) * options.steps), trials.failures()};
}

} // namespace city::headless
