#include "engine/clock.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/platform/preferences.h"
#include "engine/ui/widget_node.h"
#include "headless/checks/checks.h"
#include "headless/checks/document.h"
#include "headless/checks/fresh_game.h"
#include "headless/checks/random_player.h"
#include "headless/checks/trials.h"
#include "headless/finger.h"
#include "headless/scenario/player.h"
#include "headless/widget_path.h"
#include "support/containers.h"
#include "support/text.h"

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

struct moment {
    state_node state; ///< Just before the command that the server refused.
    millis server_time = 0;
    millis tick = 0;
    objects_checks::generators generators;
    name_map<name_map<std::string>> preferences;
};

/// The verdict and the state that a command has left, as a line to compare.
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

    scenario_player& player() { return *m_player; }

    void play(dice chance, int steps)
    {
        const item_amounts old_debts = debts();
        if (watch())
            watch()->answer_refusals_as_before();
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
            if (is_held_back)
                check_window_agrees(step);
            if (watch() && watch()->processed_count() == processed + 1)
                check_as_if_never_sent();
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
        m_player->play(step, "random step");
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

    /// The step's one command went out, and the server refused it before anything else happened: a game loaded from
    /// the state saved just before it must take the same command again as this one does.
    void check_as_if_never_sent()
    {
        const fake_server& server = m_driver->server();
        if (server.received().empty())
            return;
        // A copy, for the fresh game outlives this one.
        const wire_command refused = server.received().back();
        const auto is_mine = [&](const std::string& line, std::string_view beginning) {
            return line.starts_with(fmt::format("{} {}", beginning, refused.name)) &&
                (line.size() == beginning.size() + 1 + refused.name.size() ||
                    std::string_view(" :").find(line[beginning.size() + 1 + refused.name.size()]) !=
                        std::string_view::npos);
        };
        std::size_t sent = 0;
        std::size_t refusals = 0;
        for (const std::string& line : m_lines) {
            sent += line.starts_with("sent ") || line.starts_with("refused ");
            refusals += is_mine(line, "server refused");
        }
        if (sent != 1 || refusals != 1 ||
            !std::ranges::any_of(m_lines, [&](const std::string& line) { return is_mine(line, "sent"); }))
            return;
        if (framework().clock().server_time() != watch()->server_time_before_last() ||
            watch()->last_refused_as_before() != refused.serial)
            return;

        // What the command has added, an answer in members to merge cannot take back: the check would tell of that.
        if (std::ranges::any_of(differences(watch()->state_before_last(), framework().game_state().save()),
                [](const std::string& change) { return change.find(": nothing became ") != std::string::npos; }))
            return;

        const moment before{watch()->state_before_last(), watch()->server_time_before_last(),
            framework().clock().tick(), framework().cmd_processor().get_objects_checks().get_generators(),
            framework().preferences().all()};
        const std::string step = resend_step(refused);
        play_noted("mark");
        watch()->keep_next_outcome();
        play_noted(step);
        const std::optional<refusal_watch::outcome> here = watch()->kept_outcome();

        std::string why;
        const auto there = m_trials.ask_a_copy([&] { return outcome_in_fresh_game(before, refused.name, step); }, &why);
        if (!there) {
            m_trials.fail_trial(fmt::format(
                "as if never sent: a game loaded from the state saved just before {} fails: {}", refused.name, why));
        }
        if (there->empty())
            return;
        m_trials.note(*there);
        m_trials.fail_trial(fmt::format(
            "as if never sent: after the server refused {}, a game loaded from the state saved just before it "
            "does not take it again as this one does ({})",
            refused.name, describe(here)));
    }

    /// In a copy of the process, which this game must leave. Empty when the fresh game agrees; else the expectation
    /// that this one would have had to meet, with what differs as comments.
    std::string outcome_in_fresh_game(const moment& before, const std::string& name, const std::string& step)
    {
        const std::optional<refusal_watch::outcome> here = watch()->kept_outcome();
        const std::vector<script_line> history = m_player->history();
        m_player.reset();
        m_driver.reset();

        game_driver driver(m_setup);
        scenario_player player(driver);
        load_in_fresh_game(player, history, before.server_time, before.state);
        framework().game_state().apply_response(driver.server().transmit(before.state));
        framework().game_state().announce_changes();
        framework().clock().set_tick(before.tick);
        framework().cmd_processor().get_objects_checks().set_generators(before.generators);
        for (const auto& [group, values] : before.preferences)
            for (const auto& [key, value] : values)
                framework().preferences().set_string(group, key, value);
        driver.refusals()->keep_next_outcome();
        player.forgive_from_now_on();
        player.play(step, "random step");
        const std::optional<refusal_watch::outcome> there = driver.refusals()->kept_outcome();

        if (describe(here) != describe(there))
            return fmt::format("# There: {}\n{}", describe(there), expectation_of(name, there));
        if (!here)
            return "";
        std::vector<std::string> changes = differences(there->state, here->state);
        std::erase_if(changes, is_worked_out_anew);
        if (changes.empty())
            return "";
        return "# The state here differs from the fresh game's, given as before: " + join(changes, "\n# ");
    }

    const game_setup m_setup;
    trial_runner& m_trials;
    std::vector<std::string> m_lines; ///< The trace of the step being played.
    std::unique_ptr<game_driver> m_driver;
    std::optional<scenario_player> m_player;
    tap_senders m_taps;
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
        // The scenario may have been written for the other device, so its expectations do not count.
        const std::string opening = fmt::format("device {}\ntry include {}", first % 2 ? "phone" : "tablet", path);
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
