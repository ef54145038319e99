#include "headless/checks/checks.h"
#include "headless/checks/damage.h"
#include "headless/checks/random_player.h"
#include "headless/checks/trials.h"
#include "headless/scenario/player.h"

namespace city::headless {
namespace {

constexpr int random_steps_after_damage = 8;

/// Plays a scenario, and at each input branches off trials that get it damaged and play on as well as they can.
class bad_input_run {
public:
    bad_input_run(
        trial_runner& trials, const game_setup& setup, const std::string& scenario, const check_options& options)
        : m_trials(trials), m_scenario(scenario), m_seed(options.first_seed), m_vandal(dice(m_seed, scenario), options),
          m_driver(setup)
    {
        m_driver.server().tamper_with_node = [this](state_node& node) { tamper(node); };
        m_driver.server().tamper_with_reply = [this](std::string& reply) {
            reply = branch_on(reply, false).value_or(reply);
        };
        m_player.on_step = [this](const script_line& line) {
            if (m_trials.is_in_trial())
                m_trials.note(line.source);
        };
    }

    void play()
    {
        m_player.play_file(m_scenario);
        // What the game has made of the state is an input too.
        if (!m_trials.is_in_trial())
            m_player.play("reload", "the end");
        if (m_trials.is_in_trial())
            live_with_damage();
    }

private:
    void tamper(state_node& node)
    {
        if (m_trials.is_in_trial())
            return;
        if (const auto text = branch_on(node.to_json().dump(), true))
            node = state_node::from_json(node.get_name(), json_value::parse(*text).value_or(json_value()).view());
    }

    /// The damaged text in a new trial, and nothing elsewhere.
    std::optional<std::string> branch_on(const std::string& input, bool must_parse)
    {
        if (m_trials.is_in_trial())
            return std::nullopt;
        const script_line& step = m_player.history().back();
        for (const auto& [description, text] : m_vandal.damage(input, must_parse)) {
            if (m_trials.branch(
                    fmt::format("Seed {}, the input at {}:{}, {}", m_seed, step.file, step.number, description))) {
                m_player.forgive_from_now_on();
                return text;
            }
        }
        return std::nullopt;
    }

    void live_with_damage()
    {
        random_player anybody(dice(m_seed + m_trials.count(), m_scenario), m_driver.server(), m_player.history());
        for (int step = 0; step < random_steps_after_damage; ++step)
            m_player.play(anybody.next_step(), "afterwards");
        m_player.play("jump 1s\njump 30d\nreload", "afterwards");
    }

    trial_runner& m_trials;
    std::string m_scenario;
    int m_seed;
    vandal m_vandal;
    game_driver m_driver;
    scenario_player m_player{m_driver};
};

} // namespace

check_result check_bad_input(const game_setup& setup, const std::string& scenario, const check_options& options)
{
    trial_runner trials(/*looks_for_leaks=*/false);
    trials.run([&] { bad_input_run(trials, setup, scenario, options).play(); });
    return {fmt::format("{} damaged inputs", trials.count()), trials.failures()};
}

} // namespace city::headless
