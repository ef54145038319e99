#include "engine/clock.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/ui/internal/widget_node.h"
#include "headless/checks/checks.h"
#include "headless/checks/document.h"
#include "headless/checks/random_player.h"
#include "headless/checks/trials.h"
#include "headless/finger.h"
#include "headless/scenario/player.h"
#include "headless/widget_path.h"
#include "support/containers.h"
#include "support/text.h"

#include <cinttypes>
#include <cstring>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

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

std::string resend_step(const wire_command& command)
{
    return "try " + random_player::command_step(command.name, command.params);
}

/// Remembers the button whose tap has sent each command, by the step that sends it again: a command counts when it
/// goes out while the finger lifts, before the next turn, from a button that the touch reaches.
class tap_senders {
public:
    explicit tap_senders(const fake_server& server) : m_server(server) {}

    void before(const script_line& line)
    {
        if (line.words.size() != 2 || (line.words[0].text != "tap" && line.words[0].text != "try-tap"))
            return;
        const widget button = find_widget(line.words[1].text);
        if (!button || !button.node()->is_button() || !button.active() || finger::obstacle_to(button))
            return;
        // Tasks run first in a turn, in the order posted, and the server's answers are posted as the command goes out.
        framework().post([this, button, first = m_server.received().size()] {
            for (std::size_t each = first; each < m_server.received().size(); ++each) {
                const wire_command& command = m_server.received()[each];
                m_senders.insert_or_assign(resend_step(command), sender{button, command.name});
            }
        });
    }

    /// Dead when no tap has sent it, or when that button is gone.
    widget sender_of(const std::string& step) const
    {
        const sender* found = find_in(m_senders, step);
        return found ? found->button : widget();
    }
    /// The command's name, of a step that a tap's command has given.
    std::string name_of(const std::string& step) const { return m_senders.at(step).name; }

private:
    struct sender {
        widget button;
        std::string name;
    };

    const fake_server& m_server;
    std::map<std::string, sender, std::less<>> m_senders;
};

/// Shown, and inactive or in something disabled: the window says that it would not send.
bool holds_back(const widget& button)
{
    if (!button || !is_shown(button))
        return false;
    bool is_held = !button.active();
    for (widget outer = button; outer; outer = outer.get_parent())
        is_held |= outer.disabled();
    return is_held;
}

/// Those that the answer, read as a state is, does not work out anew.
std::vector<std::string> changes_since(const state_node& before, const state_node& after)
{
    std::vector<std::string> changes = differences(before, after);
    std::erase_if(changes, is_worked_out_anew);
    return changes;
}

/// A command's verdict here, as a line to compare.
std::string describe(const std::optional<refusal_watch::outcome>& outcome)
{
    return outcome ? outcome->verdict : "not processed here";
}

/// An expectation that fails where the other game's verdict differs, so that the steps alone fail the same way.
std::string expectation_of(const std::string& name, const std::optional<refusal_watch::outcome>& outcome)
{
    if (!outcome)
        return fmt::format("expect not sent {}", as_word(name));
    if (outcome->verdict == "accepted")
        return fmt::format("expect not refused {}", as_word(name));
    return fmt::format("expect refused {} {}", as_word(name),
        json_value(outcome->verdict.substr(outcome->verdict.find(": ") + 2)).dump());
}

class random_game {
public:
    random_game(const game_setup& setup, trial_runner& trials)
        : m_setup(setup), m_trials(trials), m_driver(std::make_unique<game_driver>(watched(setup))),
          m_player(std::in_place, *m_driver), m_taps(m_driver->server())
    {
        m_player->on_step = [this](const script_line& line) { m_taps.before(line); };
    }

    ~random_game() { release_twin(); }

    scenario_player& player() { return *m_player; }

    void play(dice chance, int steps)
    {
        const item_amounts old_debts = debts();
        if (watch()) {
            watch()->answer_refusals_as_before();
            watch()->lets_through = [this](std::string_view name) { return stand_by(name); };
        }
        random_player anybody(chance, m_driver->server(), m_player->history());
        for (int number = 1; number <= steps; ++number) {
            const std::string step = anybody.next_step();
            const bool is_held_back = window_holds_back(step);
            if (is_held_back)
                play_noted("mark");
            const int processed = watch() ? watch()->processed_count() : 0;
            if (is_held_back)
                watch()->keep_next_outcome();
            m_lines.clear();
            play_noted(step);
            if (m_is_twin)
                answer_as_twin();
            if (is_held_back)
                check_window_agrees(step);
            if (watch() && watch()->processed_count() == processed + 1)
                check_as_if_never_sent();
            release_twin();
            for (const auto& [subject, quantity] : debts()) {
                if (old_debts.contains(subject))
                    continue;
                // So that the steps alone fail the same way.
                m_trials.note(fmt::format("expect {} >-1", subject));
                fail("the player has {} {}", quantity, subject.substr(subject.find(' ') + 1));
            }
        }
    }

private:
    /// The setup, with the trace of each step kept.
    game_setup watched(game_setup setup)
    {
        setup.on_line = [this, outer = setup.on_line](const log_line& line) {
            if (outer)
                outer(line);
            if (line.kind == log_kind::trace)
                m_lines.push_back(line.text);
        };
        return setup;
    }

    refusal_watch* watch() const { return m_driver->refusals(); }

    void play_noted(const std::string& step)
    {
        m_trials.note(step);
        try {
            m_player->play(step, "random step");
        } catch (const std::exception& failure) {
            // The twin must leave the report alone.
            if (m_is_twin) {
                write_all(m_twin->answers, fmt::format("!{}", failure.what()));
                std::_Exit(EXIT_SUCCESS);
            }
            throw;
        }
    }

    /// A command that a tap has sent is sent again, while the button shows that its window would not send it: that
    /// button itself, made active, would send just that.
    bool window_holds_back(const std::string& step) const
    {
        const widget button = m_taps.sender_of(step);
        if (!watch() || !holds_back(button))
            return false;
        const std::size_t first = m_driver->server().received().size();
        const auto answer = m_trials.ask_a_copy([&] {
            watch()->lets_through = {};
            button.set_active(true);
            for (widget outer = button; outer; outer = outer.get_parent())
                outer.set_disabled(false);
            button.run_action();
            const auto& received = m_driver->server().received();
            for (std::size_t each = first; each < received.size(); ++each)
                if (resend_step(received[each]) == step)
                    return std::string("it would");
            return std::string();
        });
        return answer && !answer->empty();
    }

    void check_window_agrees(const std::string& step)
    {
        const auto& outcome = watch()->kept_outcome();
        if (!outcome || outcome->verdict != "accepted")
            return;
        const std::string name = m_taps.name_of(step);
        m_trials.note(fmt::format("expect refused {}", as_word(name)));
        m_trials.fail_trial(fmt::format("the window agrees: {} has been accepted while the button that sent it, "
                                        "{}, shows that it would not send it",
            name, path_of(m_taps.sender_of(step))));
    }

    /// Before a command that the server will refuse at once, a copy of the game stands by: the same game, in which
    /// the command is left out as if it had never been sent, and which is given the same answer at the step's end.
    bool stand_by(std::string_view name)
    {
        if (m_is_twin || m_twin || !m_driver->server().refuses_at_once(name))
            return true;
        int to_twin[2];
        int from_twin[2];
        if (pipe(to_twin) != 0 || pipe(from_twin) != 0)
            fail("no pipe to a copy: {}", std::strerror(errno));
        std::fflush(nullptr);
        const pid_t copy = fork();
        if (copy < 0)
            fail("no process for a copy: {}", std::strerror(errno));
        if (copy == 0) {
            close(to_twin[1]);
            close(from_twin[0]);
            m_question = read_all(to_twin[0]);
            if (m_question.empty())
                std::_Exit(EXIT_SUCCESS);
            m_trials.watch_copy();
            m_answer = framework().game_state().save();
            m_is_twin = true;
            m_twin = {0, -1, from_twin[1]};
            return false;
        }
        close(to_twin[0]);
        close(from_twin[1]);
        m_twin = {copy, to_twin[1], from_twin[0]};
        return true;
    }

    /// The twin has played on to the end of the step: it sends the command again, tells what that came to, and ends.
    [[noreturn]] void answer_as_twin()
    {
        try {
            // The same answer as the other game had, though to no command of its own.
            framework().game_state().apply_response(m_driver->server().transmit(m_answer));
            m_driver->settle();
            objects_checks::generators generators;
            const std::size_t end_of_position = m_question.find('\n');
            if (std::sscanf(m_question.c_str(), "%" SCNu64 " %" SCNu64, &generators.drop, &generators.number) != 2)
                fail("no position of the generators");
            framework().cmd_processor().get_objects_checks().set_generators(generators);
            m_question.erase(0, end_of_position + 1);
            watch()->keep_next_outcome();
            m_player->play(m_question, "random step");
            const std::optional<refusal_watch::outcome>& outcome = watch()->kept_outcome();
            write_all(m_twin->answers, outcome ? outcome->verdict + "\n" + outcome->state.to_json().dump() : "");
        } catch (const std::exception& failure) {
            write_all(m_twin->answers, fmt::format("!{}", failure.what()));
        }
        std::_Exit(EXIT_SUCCESS);
    }

    /// Sends the twin the step that sends the command again, or nothing, and gives its answer.
    std::optional<std::string> ask_twin(const std::string& step)
    {
        write_all(m_twin->questions, step);
        close(std::exchange(m_twin->questions, -1));
        std::string answer = read_all(m_twin->answers);
        int status = 0;
        waitpid(m_twin->process, &status, 0);
        close(m_twin->answers);
        m_twin.reset();
        return status == 0 ? std::optional(std::move(answer)) : std::nullopt;
    }

    void release_twin()
    {
        if (m_twin && m_twin->process > 0)
            ask_twin("");
        m_twin.reset();
    }

    /// The step's one command went out, and the server refused it before anything else happened, with the state from
    /// before it: sent again, it must come to what it comes to in the twin, which never sent it.
    void check_as_if_never_sent()
    {
        const fake_server& server = m_driver->server();
        if (!m_twin || server.received().empty())
            return;
        const wire_command& refused = server.received().back();
        const auto is_mine = [&](const std::string& line, std::string_view beginning) {
            const std::string start = fmt::format("{} {}", beginning, refused.name);
            return line.starts_with(start) &&
                (line.size() == start.size() || line[start.size()] == ' ' || line[start.size()] == ':');
        };
        std::size_t processed = 0;
        std::size_t refusals = 0;
        for (const std::string& line : m_lines) {
            processed += line.starts_with("sent ") || line.starts_with("refused ");
            refusals += is_mine(line, "server refused");
        }
        if (processed != 1 || refusals != 1 ||
            std::ranges::none_of(m_lines, [&](const auto& line) { return is_mine(line, "sent"); }))
            return;
        if (framework().clock().server_time() != watch()->server_time_before_last() ||
            watch()->last_refused_as_before() != refused.serial)
            return;
        // What the command has added, an answer in members to merge cannot take back: the check would tell of that.
        if (std::ranges::any_of(differences(watch()->state_before_last(), framework().game_state().save()),
                [](const std::string& change) { return change.find(": nothing became ") != std::string::npos; }))
            return;

        const std::string name = refused.name;
        const std::string step = resend_step(refused);
        play_noted("mark");
        // What the command drew the first time is no mark of it: the twin draws what this game draws now.
        const auto generators = framework().cmd_processor().get_objects_checks().get_generators();
        watch()->keep_next_outcome();
        play_noted(step);
        const std::optional<refusal_watch::outcome> here = watch()->kept_outcome();
        // Where the twin cannot tell, there is nothing to compare.
        const std::optional<std::string> answer =
            ask_twin(fmt::format("{} {}\n{}", generators.drop, generators.number, step));
        if (!answer || answer->starts_with('!'))
            return;

        const std::size_t end_of_verdict = answer->find('\n');
        std::optional<refusal_watch::outcome> there;
        if (!answer->empty())
            there = refusal_watch::outcome{answer->substr(0, end_of_verdict),
                state_node::from_json("state", json_value::parse(answer->substr(end_of_verdict + 1))->view())};
        if (describe(here) != describe(there)) {
            m_trials.note(fmt::format("# Never sent: {}", describe(there)));
            m_trials.note(expectation_of(name, there));
        } else if (std::vector<std::string> changes =
                       here ? changes_since(there->state, here->state) : std::vector<std::string>();
                   !changes.empty()) {
            m_trials.note(
                "# The state here differs from that of the game that never sent it: " + join(changes, "\n# "));
        } else {
            return;
        }
        m_trials.fail_trial(fmt::format("as if never sent: after the server refused {}, sent again it does not "
                                        "come to what it comes to in the same game that never sent it ({})",
            name, describe(here)));
    }

    struct twin {
        pid_t process = 0;
        int questions = -1;
        int answers = -1;
    };

    const game_setup m_setup;
    trial_runner& m_trials;
    std::vector<std::string> m_lines; ///< The trace of the step being played.
    std::unique_ptr<game_driver> m_driver;
    std::optional<scenario_player> m_player;
    tap_senders m_taps;
    std::optional<twin> m_twin; ///< In the twin, only the end that it answers through.
    bool m_is_twin = false;
    std::string m_question; ///< Where the generators stand, and on the next line what the twin is to send again.
    state_node m_answer;    ///< What the server's refusal carried in the other game.
};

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
        // The scenario may have been written for the other device, so its expectations do not count; the error lines
        // that they would claim, and those of the random steps, are left alone when the report is played.
        const std::string opening =
            fmt::format("device {}\nignore-errors\ntry include {}", first % 2 ? "phone" : "tablet", path);
        trials.run([&] {
            random_game game(setup, trials);
            game.player().play(opening, "the opening");
            game.player().driver().start();
            for (int seed = first; seed < end_seed; seed += 2) {
                played += steps_of(seed);
                if (trials.branch(fmt::format("Random play with seed {}", seed))) {
                    trials.note(opening);
                    return game.play(dice(seed, scenario), steps_of(seed));
                }
            }
        });
    }
    return {fmt::format("{} random steps", played), trials.failures()};
}

} // namespace city::headless
