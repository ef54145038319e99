#include "headless/checks/checks.h"
#include "headless/checks/damage.h"
#include "headless/checks/random_player.h"
#include "headless/checks/trials.h"
#include "headless/scenario/player.h"

#include <ctime>

namespace city::headless {
namespace {

constexpr int random_steps_after_damage = 8;
/// A damaged step may take this many times its undamaged time, or this many seconds, whichever is more: a cost that
/// grows with the square of the input's size takes far longer than both.
constexpr double slowest_ratio = 20;
constexpr double slow_seconds = 1;
/// Work in proportion to a damage by size may take long under the sanitizers; it is timed and judged against a tenth of
/// the size, and only a step ten times longer still counts as one that does not end.
constexpr int size_trial_seconds_until_stuck = 10 * trial_runner::seconds_until_stuck;
/// Between the tenfold of a cost that grows with the size and the hundredfold of one that grows with its square.
constexpr double square_growth = 30;

/// Of this process, which a trial begins at 0; it does not count the time that others take on a busy machine.
double processor_seconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

/// The processor time from one step to the next when nothing is damaged, in a game of its own: the first is what comes
/// before the first step (a step's start of the game comes before the step is heard of).
std::vector<double> undamaged_step_times(const game_setup& setup, const std::string& scenario)
{
    game_driver driver(setup);
    scenario_player player(driver);
    std::vector<double> starts{processor_seconds()};
    player.on_step = [&](const script_line&) { starts.push_back(processor_seconds()); };
    player.play_file(scenario);
    player.play("reload", "the end");
    starts.push_back(processor_seconds());
    std::vector<double> times;
    for (std::size_t step = 1; step < starts.size(); ++step)
        times.push_back(starts[step] - starts[step - 1]);
    return times;
}

/// What a trial damages: an input, or its size.
enum class trial { plain, full_size, tenth_size };

/// Plays a scenario, and at each input branches off trials that get it damaged and play on as well as they can.
class bad_input_run {
public:
    bad_input_run(trial_runner& trials, const game_setup& setup, const std::string& scenario,
        const check_options& options, std::vector<double> undamaged_times, int& tenths_timed)
        : m_trials(trials), m_tenths_timed(tenths_timed), m_scenario(scenario), m_seed(options.first_seed),
          m_vandal(dice(m_seed, scenario), options), m_undamaged_times(std::move(undamaged_times)), m_driver(setup)
    {
        m_driver.server().tamper_with_node = [this](state_node& node) { tamper(node); };
        m_driver.server().tamper_with_reply = [this](
                                                  std::string& reply) { reply = branch_on(reply, "").value_or(reply); };
        m_player.on_step = [this](const script_line& line) {
            if (m_is_judging)
                judge_time();
            m_step_started = processor_seconds();
            m_spent_damaging = 0;
            ++m_steps;
            if (m_trials.is_in_trial())
                m_trials.note(line.source);
        };
    }

    void play()
    {
        m_step_started = processor_seconds();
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
        if (const auto text = branch_on(node.to_json().dump(), node.get_name()))
            node = state_node::from_json(node.get_name(), json_value::parse(*text).value_or(json_value()).view());
    }

    /// The damaged text in a new trial, and nothing elsewhere. A state or an answer is a node of that name, which must
    /// stay JSON; a reply to a request has no name.
    std::optional<std::string> branch_on(const std::string& input, const std::string& node_name)
    {
        if (m_trials.is_in_trial())
            return std::nullopt;
        const double began = processor_seconds();
        const script_line& step = m_player.history().back();
        for (const damaged_input& copy :
            m_vandal.damage(input, node_name.empty() ? "reply" : node_name, !node_name.empty())) {
            const std::string title =
                fmt::format("Seed {}, the input at {}:{}, {}", m_seed, step.file, step.number, copy.description);
            if (enter_trial(title, began, copy.at_a_tenth ? trial::full_size : trial::plain))
                return copy.text;
            if (const auto full = m_trials.last_time(); copy.at_a_tenth && full) {
                const std::string full_report = m_trials.last_notes();
                const int full_game = m_trials.count();
                m_target_step = full->step;
                if (enter_trial(title + ", at a tenth of the size", began, trial::tenth_size, full_game))
                    return copy.at_a_tenth;
                ++m_tenths_timed;
                // A tenth that never reached the slow step, having passed, tells nothing either way.
                const auto tenth = m_trials.last_time();
                if (tenth && grows_with_square(full->seconds, tenth->seconds, full->step))
                    m_trials.add_failure(fmt::format("{}# FAILED: {}, and {:.2f} s at a tenth of the size\n",
                        full_report, slowness(full->seconds, full->step), tenth->seconds));
            }
        }
        m_spent_damaging += processor_seconds() - began;
        return std::nullopt;
    }

    /// `random_game` numbers the random steps after the damage; a tenth of the size plays those of its full size.
    bool enter_trial(const std::string& title, double damage_began, trial kind, std::optional<int> random_game = {})
    {
        if (!m_trials.branch(
                title, kind == trial::plain ? trial_runner::seconds_until_stuck : size_trial_seconds_until_stuck))
            return false;
        m_random_game = random_game.value_or(m_trials.count());
        // The trial's clock starts at 0, and what this check spends on it is not the game's.
        m_trial = kind;
        m_is_judging = true;
        m_step_started = -(damage_began - m_step_started - m_spent_damaging);
        m_player.forgive_from_now_on();
        return true;
    }

    double undamaged_time(std::size_t step) const
    {
        return step < m_undamaged_times.size() ? m_undamaged_times[step] : 0;
    }

    bool is_slow(double took, std::size_t step) const
    {
        return took > slow_seconds && took > slowest_ratio * undamaged_time(step);
    }

    std::string slowness(double took, std::size_t step) const
    {
        return fmt::format("a step with the damage takes {:.1f} s of processor time, {:.0f} times its {:.3f} s "
                           "undamaged",
            took, took / std::max(undamaged_time(step), 1e-3), undamaged_time(step));
    }

    /// Of what the damage adds, a tenth of the size costs a tenth when the cost grows with the size, and a hundredth
    /// when it grows with the square.
    bool grows_with_square(double full, double tenth, std::size_t step) const
    {
        constexpr double least_measured = 0.01;
        const double undamaged = undamaged_time(step);
        return full - undamaged > square_growth * std::max(tenth - undamaged, least_measured);
    }

    /// At the end of each step from the damaged one on. Damage by size makes the steps that follow slow too: the
    /// first slow one ends the trial, and is judged once the same step has been timed at a tenth of the size.
    void judge_time()
    {
        const double took = processor_seconds() - m_step_started;
        switch (m_trial) {
        case trial::plain:
            m_is_judging = false;
            if (is_slow(took, m_steps))
                m_trials.fail_trial(slowness(took, m_steps));
            return;
        case trial::full_size:
            if (is_slow(took, m_steps))
                m_trials.end_with_time(took, m_steps);
            return;
        case trial::tenth_size:
            if (m_steps == m_target_step)
                m_trials.end_with_time(took, m_steps);
            return;
        }
    }

    void live_with_damage()
    {
        random_player anybody(
            dice(m_seed + m_random_game, m_scenario), m_driver.server(), m_driver.chat_server(), m_player.history());
        for (int step = 0; step < random_steps_after_damage; ++step)
            m_player.play(anybody.next_step(), "afterwards");
        m_player.play("jump 1s\njump 30d\nreload", "afterwards");
    }

    trial_runner& m_trials;
    /// Trials of a slow damage by size at a tenth of it: the same damaged input again.
    int& m_tenths_timed;
    std::string m_scenario;
    int m_seed;
    vandal m_vandal;
    std::vector<double> m_undamaged_times;
    int m_random_game = 0;
    std::size_t m_steps = 0; ///< Heard of so far.
    double m_step_started = 0;
    double m_spent_damaging = 0;   ///< In this step, by the trials that have ended.
    bool m_is_judging = false;     ///< In a trial, from the damaged step on.
    std::size_t m_target_step = 0; ///< Of a trial at a tenth of the size: the step that was slow at the full size.
    trial m_trial = trial::plain;
    game_driver m_driver;
    scenario_player m_player{m_driver};
};

} // namespace

check_result check_bad_input(const game_setup& setup, const std::string& scenario, const check_options& options)
{
    std::vector<double> undamaged_times = undamaged_step_times(setup, scenario);
    trial_runner trials(/*looks_for_leaks=*/false);
    int tenths_timed = 0;
    trials.run(
        [&] { bad_input_run(trials, setup, scenario, options, std::move(undamaged_times), tenths_timed).play(); });
    const auto& peak = trials.peak();
    // A trial's title names each place that it has damaged; the start says which input it was.
    constexpr std::size_t longest_title = 100;
    const std::string title =
        peak.title.size() > longest_title ? peak.title.substr(0, longest_title) + "..." : peak.title;
    return {fmt::format("{} damaged inputs, at most {} MB in a trial{}{}", trials.count() - tenths_timed,
                peak.megabytes, title.empty() ? "" : ": ", title),
        trials.failures()};
}

} // namespace city::headless
