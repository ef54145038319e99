/*
 * Plays a scenario's lines in turn against the game and throws an error with the file and line of
 * the step to blame. play parses the text and feeds play_line, which peels off `try`, descends
 * into `include` and hands other lines to run_step. Faults and logged errors are judged late: they
 * wait until a later step begins or the play ends, so that an expectation in between can claim
 * them first. play resets what waits in this way, so one player can play several texts one after
 * another.
 */
#include "headless/scenario/player.h"

#include "engine/city_data.h"
#include "engine/commands/asked_params.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/game_state.h"
#include "headless/fake_server.h"
#include "headless/game_driver.h"
#include "headless/scenario/steps.h"
#include "headless/scenario/subjects.h"
#include "support/containers.h"
#include "support/files.h"

#include <iostream>

namespace city::headless {
namespace {

// The text given to play stands at depth 0, so sixteen files can nest below it and the seventeenth
// fails. This also ends a file that includes itself.
constexpr int deepest_include = 16;

// A source without a line break comes back whole, as find then gives npos and substr stops at the
// end.
std::string_view first_line(std::string_view source)
{
    return source.substr(0, source.find('\n'));
}

[[noreturn]] void fail_at(const script_line& line, std::string_view reason)
{
    fail("{}:{}: {}: {}", line.file, line.number, shown_bytes(first_line(line.source)), shown_bytes(reason));
}

// The tables are searched in this order and the first match wins, so a name in two tables runs the
// step of the earlier one. An unknown name gives null; require_step turns that into an error.
const step* find_step(std::string_view name)
{
    for (const auto steps : {setup_steps(), state_steps(), play_steps(), server_steps(), expectation_steps()})
        if (const step* found = find_first(steps, [&](const step& each) { return each.name == name; }))
            return found;
    return nullptr;
}

const step& require_step(std::string_view name)
{
    if (const step* found = find_step(name))
        return *found;
    fail("there is no such step; docs/scenarios.md lists them");
}

/// The error lines so far are due before a step that acts, before a `mark`, which puts them out of sight, and before
/// `ignore-errors`, which forgives only what comes after it.
bool errors_are_due_before(const script_line& line)
{
    // The line must have words; play_line has returned for an empty one before it asks. An unknown
    // name is not reported here, since run_step does so with the line's place.
    const step* chosen = find_step(line.words.front().text);
    return chosen && (chosen->kind == step_kind::acts || chosen->name == "mark" || chosen->name == "ignore-errors");
}

/// A file of comments alone plays nothing, and so tests nothing.
void require_a_step(std::span<const script_line> lines, std::string_view file)
{
    if (std::ranges::none_of(lines, [](const script_line& each) { return !each.words.empty(); }))
        fail("{} holds no step", file);
}

bool expects_fault(const script_line& line)
{
    // The words are read through arguments of their own, so run_step later starts again at the
    // first word.
    step_arguments words(line.words);
    return words.accept("expect") && words.accept("fault");
}

} // namespace

scenario_player::scenario_player(game_driver& driver, printer print) : m_driver(driver), m_print(std::move(print)) {}

void scenario_player::expect_every_error(bool expects)
{
    m_expects_every_error = expects;
    // So that a condition on a name that no state has had can tell.
    if (expects)
        m_driver.server().remember_names();
}

void scenario_player::print(std::string_view text) const
{
    if (m_print)
        m_print(text);
}

void scenario_player::play_file(const std::string& path)
{
    if (path == "-") {
        // Standard input can be read only once, so it is kept as text: it is parsed here for the
        // check and again in play.
        const std::string text(std::istreambuf_iterator<char>(std::cin), {});
        require_a_step(parse_script(text, "<stdin>"), "<stdin>");
        return play(text, "<stdin>");
    }
    const auto text = read_whole_file(path);
    if (!text)
        fail("{}: cannot be read", path);
    require_a_step(parse_script(*text, path), path);
    play(*text, path);
}

void scenario_player::play(std::string_view text, const std::string& file, int first_line)
{
    m_suspect.reset();
    m_include_depth = m_try_depth = m_tried_includes = 0;
    // What was logged before these lines is not theirs to answer for.
    m_error_sources.clear();
    // The transcript outlives one play, so the search for errors starts at its present length.
    m_errors_looked_at = m_driver.lines().size();
    m_checks_at_end.clear();
    m_unread_answers.clear();
    try {
        for (const script_line& line : parse_script(text, file, first_line))
            play_line(line);
        // The last step has no successor to trigger these checks, so they run once more here. A
        // fault comes first, and hides whatever the later checks would have said.
        blame_faults();
        blame_errors();
        run_checks_at_end();
        blame_unread_answers();
    } catch (const error&) {
        // What this play left waiting is no later play's to answer for.
        if (const void* play = looking_play()) {
            m_driver.server().forget_who_scripted(play);
            m_driver.chat_server().forget_who_scripted(play);
        }
        throw;
    }
    // This stands outside the try block: it is reached only when the rest has passed, so an
    // earlier failure is not replaced by a complaint about replies that the play never got to.
    blame_untaken_replies();
}

void scenario_player::play_line(const script_line& line)
{
    if (line.words.empty())
        return print("\n" + line.source + "\n");
    if (line.words.front().text == "try" && line.words.size() > 1)
        return try_line(line);
    // An `expect fault` leaves the suspect as it is, so that it can take that step's faults first.
    // With `tap`, `expect fault`, `wait`, the faults of the tap are blamed only as the wait
    // begins, if any are left. The position is the transcript's length before the step runs.
    if (!expects_fault(line)) {
        blame_faults();
        m_suspect = {line, m_driver.lines().size()};
    }
    if (errors_are_due_before(line))
        blame_errors();
    if (line.words.front().text == "include")
        return include(line);

    try {
        run_step(line);
    } catch (const error& failure) {
        if (!is_forgiving())
            fail_at(line, failure.what());
        print(fmt::format("  failed, and the scenario goes on: {}\n", failure.what()));
    } catch (const std::exception& failure) {
        // Only the scenario's own error is forgiven under `try`; another exception ends the play
        // even there.
        fail_at(line, failure.what());
    }
}

void scenario_player::try_line(script_line line)
{
    // The line is a copy, so the caller's keeps its `try`. play_line sends only lines of two words
    // or more here, so a first word remains after the erase.
    line.words.erase(line.words.begin());
    if (line.words.front().text == "expect")
        fail_at(line, "an expectation is not tried: one that may fail tests nothing");
    const bool is_include = line.words.front().text == "include";
    ++m_try_depth;
    m_tried_includes += is_include;
    play_line(line);
    // An error that leaves play_line skips these two lines; play sets both counters back to zero
    // when it begins.
    m_tried_includes -= is_include;
    --m_try_depth;
}

void scenario_player::include(const script_line& line)
{
    if (line.words.size() != 2)
        fail_at(line, "it takes one file");
    if (m_include_depth == deepest_include)
        fail_at(line, "the files include each other");
    // A tried include may take a whole scenario, its expectations left out, as the checks' reports replay one.
    const std::string& name = line.words.back().text;
    // Without a slash rfind gives npos, and adding one wraps to 0, so the whole name is kept;
    // `common/login.steps` gives `login.steps`.
    const std::string file_name = name.substr(name.rfind('/') + 1);
    const bool is_named = file_name.ends_with(".steps") || (m_tried_includes > 0 && file_name.ends_with(".scenario"));
    if (!is_named || file_name.starts_with('.'))
        fail_at(line, "is not named *.steps, as an included file is");
    // A relative name starts from the folder of the including file: `common/login.steps` in
    // `tests/a.scenario` is `tests/common/login.steps`. A file name without a slash, such as
    // `<stdin>`, adds no folder.
    const std::string path = name.starts_with('/') ? name : line.file.substr(0, line.file.rfind('/') + 1) + name;
    const auto text = read_whole_file(path);
    if (!text)
        fail_at(line, path + " cannot be read");

    const auto lines = parse_script(*text, path);
    try {
        require_a_step(lines, path);
    } catch (const error& failure) {
        fail_at(line, failure.what());
    }
    ++m_include_depth;
    try {
        for (const script_line& included : lines)
            play_line(included);
    } catch (const error& failure) {
        // Each level adds its own line as the error passes up, so the message reads from the
        // innermost file outwards.
        fail("{}\n  included from {}:{}", failure.what(), line.file, line.number);
    }
    --m_include_depth;
}

void scenario_player::run_step(const script_line& line)
{
    step_arguments arguments(line.words);
    const step& chosen = require_step(arguments.word("the step"));
    // The history takes the line only once its step is known, and before it runs, so a step that
    // fails is in it too.
    m_history.push_back(line);
    // An expectation may write too: the game starts at the first step that is not a preparation, and reading the
    // state or a list's cell runs the game's code.
    m_error_sources.push_back({line, m_driver.lines().size(), m_tried_includes > 0});
    if (chosen.kind != step_kind::prepares)
        m_driver.start();
    // A tried expectation is left out only after the game has started, and `expect fault` still
    // runs.
    if (chosen.kind == step_kind::looks && is_forgiving() && !expects_fault(line))
        return print("> " + line.source + " (left out, as it is tried)\n");
    if (on_step)
        on_step(line);
    print("> " + line.source + "\n");
    // What the game looks up in the state as the step runs and the game settles, a scripted answer that lands in it
    // among what it reads.
    std::optional<name_lookups> read;
    if (m_expects_every_error && chosen.kind == step_kind::acts)
        read.emplace();
    // check_at_end and step_to_blame read this pointer to learn whose step is running, so it is
    // set only around the run.
    m_running = &line;
    chosen.run(*this, arguments);
    m_running = nullptr;
    // Leftover words are found only after the step has run, so a step with one word too many has
    // already acted when it fails.
    arguments.require_end();
    if (chosen.kind != step_kind::acts)
        return;
    m_driver.settle();
    if (!m_driver.has_settled())
        report_fault("the game does not come to rest");
    note_objects();
    if (read)
        note_unread_answers(*read);
}

void scenario_player::note_unread_answers(const name_lookups& read)
{
    fake_server& server = m_driver.server();
    // The answers are taken from the server, so each is judged after the step in which it landed.
    // Names unread now get a second chance in blame_unread_answers; a single unread one keeps the
    // whole content from being noted as kept.
    auto landed = server.take_landed_answers(this);
    if (landed.empty())
        return;
    const state_node kept = state_saved_by_game();
    for (const auto& [scripted_by, content] : landed) {
        const auto unread = names_unread(content, read, kept, "state");
        for (const written_name& each : unread)
            m_unread_answers.push_back({scripted_by, each});
        if (unread.empty())
            server.note_names_kept(content);
    }
}

/// Of the names that a scripted answer gave and nothing read, those that the game has not come to have by the end.
void scenario_player::blame_unread_answers()
{
    const state_node state = state_saved_by_game();
    std::vector<std::string> blamed;
    for (const auto& [scripted_by, written] : std::exchange(m_unread_answers, {}))
        if (!is_state_name_known_in(written.holder, written.name) && !holds_at(state, written.nodes, written.name))
            blamed.push_back(fmt::format("{}: {}: nothing in the game reads it: {}", scripted_by, written.path,
                unknown_attribute(written.name)));
    if (!blamed.empty())
        fail("{}", join(blamed, "\n"));
}

void scenario_player::note_objects()
{
    // Objects are gathered only when this is called, so one that appears and vanishes between two
    // calls is not known.
    for (const object_id id : field().object_ids())
        m_seen_objects.insert(id);
}

bool scenario_player::has_seen_state_name(std::string_view name) const
{
    const refusal_watch* watch = m_driver.refusals();
    return m_driver.server().has_sent_name(name) || (watch && watch->has_seen_name(name));
}

bool scenario_player::is_state_name_known(std::string_view name) const
{
    return is_param_name_asked(name) || framework().data().mentions(name) || has_seen_state_name(name);
}

bool scenario_player::is_state_name_known_in(std::string_view node, std::string_view name) const
{
    const refusal_watch* watch = m_driver.refusals();
    // The storage and the resources are read whole, by the names of the city data's types and the state's resources.
    const bool is_data_name = find_info(name) || game().is_resource(name);
    return is_data_name || m_driver.server().has_sent_name_in(node, name) || (watch && watch->has_seen_name(name));
}

bool scenario_player::has_seen_object(std::int64_t id)
{
    // The field is looked at first, so an object that stands there now counts even if no acting
    // step has ended since it came.
    note_objects();
    return m_seen_objects.contains(id);
}

void scenario_player::check_at_end(std::function<std::string()> check)
{
    // The line is copied along with the check, as m_running no longer points to it at the end.
    // Outside a running step, or under `try`, the check is dropped.
    if (m_running && !is_forgiving())
        m_checks_at_end.emplace_back(*m_running, std::move(check));
}

void scenario_player::run_checks_at_end()
{
    // A test goes on in C++ after its lines, and may read what they set only then.
    if (!m_expects_every_error)
        return m_checks_at_end.clear();
    for (const auto& [line, check] : std::exchange(m_checks_at_end, {}))
        if (const std::string reason = check(); !reason.empty())
            fail_at(line, reason);
}

std::string scenario_player::step_to_blame() const
{
    // An empty result means that no step is to answer for what is being scripted.
    if (!m_running || !(m_expects_every_error || m_caller_takes_untaken) || m_is_forgiving)
        return "";
    return fmt::format("{}:{}: {}", m_running->file, m_running->number, first_line(m_running->source));
}

void scenario_player::blame_untaken_replies()
{
    if (m_caller_takes_untaken)
        return;
    auto untaken = m_driver.server().take_untaken_replies(this);
    std::ranges::move(m_driver.chat_server().take_untaken_refusals(this), std::back_inserter(untaken));
    if (!untaken.empty())
        fail("{}", join(untaken, "\n"));
}

void scenario_player::blame_faults()
{
    if (!m_suspect)
        return;
    const auto& [line, position] = *m_suspect;
    if (const auto faults = m_driver.lines().take_faults("", position); !faults.empty())
        fail_at(line, "fault: " + join(faults, "\n  fault: "));
}

void scenario_player::blame_errors()
{
    transcript& lines = m_driver.lines();
    auto errors = lines.unclaimed_errors(m_errors_looked_at);
    // The mark and the sources move on even when errors are not expected to be claimed, so a later
    // call does not bring up old lines again.
    m_errors_looked_at = lines.size();
    const auto sources = std::exchange(m_error_sources, {});
    if (!m_expects_every_error || m_is_forgiving)
        return;
    // The step that wrote a line is the last one that began before it.
    const auto written_by = [&](std::size_t position) {
        // Sources are in the order they began, so the count leads to the writer. With steps begun
        // at 5, 9 and 12, a line at 10 counts two and belongs to sources[1]; a line at 3 counts
        // none and has no step.
        return std::ranges::count_if(sources, [&](const error_source& source) { return source.position <= position; });
    };
    std::erase_if(errors, [&](std::size_t position) {
        const auto steps_before = written_by(position);
        return steps_before > 0 && sources[steps_before - 1].is_unclaimable;
    });
    if (errors.empty())
        return;
    // Only the errors of the earliest step at fault are reported, since later ones often follow
    // from them.
    const auto steps_before = written_by(errors.front());
    std::vector<std::string> texts;
    for (const std::size_t position : errors)
        if (written_by(position) == steps_before)
            texts.push_back(
                lines.is_error_at(position) ? "error: " + lines.text_at(position) : lines.text_at(position));
    const std::string reason = lines.is_error_at(errors.front())
        ? "an error that no `expect log` claims: " + join(texts, "\n  ")
        : "a command refused here that no `expect refused` claims: " + join(texts, "\n  ");
    if (steps_before == 0)
        fail("{}", reason);
    fail_at(sources[steps_before - 1].line, reason);
}

} // namespace city::headless
