/*
 * Plays scenario files, runs a check over them or lists what a started game has registered, and
 * turns the outcome into an exit code. The public functions at the end pass each piece of work to
 * `run_reporting_failure`, which turns a standard exception into an error line and a false result.
 * A file refused that way doesn't stop the files after it, but it does make the exit code a
 * failure. Each helper builds its own driver or setup from the same options, so files share only
 * those options and, when checking, the `check` object.
 */
#include "app/host_commands.h"

#include "app/features.h"
#include "core/scriptable_commands.h"
#include "engine/module.h"
#include "engine/ui/dialogs.h"
#include "headless/game_driver.h"
#include "headless/scenario/player.h"

#include <filesystem>
#include <iostream>

namespace city {
namespace {

// Only what derives from `std::exception` is caught; anything else thrown passes through and ends
// the whole run.
template <class Job>
bool run_reporting_failure(Job job)
{
    try {
        job();
        return true;
    } catch (const std::exception& failure) {
        // The transcript is flushed first, so that where both streams go to the same place the
        // error line comes after the output that led to it.
        std::cout.flush();
        std::cerr << failure.what() << '\n';
        return false;
    }
}

/// A folder is easily given for its scenarios; it is no scenario itself. Nor is a file of another name, such as a
/// backup or an included `*.steps`: standard input alone is read as one without a name.
void require_a_scenario(const std::string& file)
{
    // Tested before the name, so a folder called `town.scenario` is refused as a folder instead of
    // passing for a scenario.
    if (std::filesystem::is_directory(file))
        fail("{}: is a folder; give its scenarios, as in {}/*.scenario", file, file);
    // Only the last part of the path counts: `a/b.scenario` is judged as `b.scenario`. A bare
    // `.scenario` would satisfy the suffix test, so it is excluded by itself.
    const std::string name = std::filesystem::path(file).filename().string();
    if (file != "-" && (!name.ends_with(".scenario") || name == ".scenario"))
        fail("{}: is no scenario: a scenario is named *.scenario", file);
}

void play_scenario(const std::string& file, const host_options& options)
{
    require_a_scenario(file);
    headless::game_driver driver(
        {.register_features = register_features, .data_folder = options.data_folder, .reads_all_data = true});
    driver.lines().on_line = [&](const log_line& line) {
        if (options.verbose || headless::is_noteworthy(line))
            std::cout << headless::to_text(line) << '\n';
    };
    headless::scenario_player player(driver, [](std::string_view text) { std::cout << text; });
    player.expect_every_error();
    player.play_file(file);
}

void check_scenario(headless::check& check, const std::string& file, const host_options& options)
{
    require_a_scenario(file);
    headless::game_setup setup{
        .register_features = register_features, .data_folder = options.data_folder, .reads_all_data = true};
    if (options.verbose)
        setup.on_line = [](const log_line& line) { std::cout << headless::to_text(line) << std::endl; };
    const auto [summary, failures] = check(setup, file, options.checks);
    for (const std::string& failure : failures)
        std::cout << failure << '\n';
    // The raised message carries only the summary, so the single failures have to be printed
    // before it.
    if (!failures.empty())
        fail("FAILED {}: {}", file, summary);
    std::cout << "passed " << file << ": " << summary << std::endl;
}

void print_registered(const host_options& options)
{
    headless::game_driver driver(
        {.register_features = register_features, .data_folder = options.data_folder, .reads_all_data = true});
    driver.start();
    // The kind is made one word, "a b-c" becoming "a_b_c", so that the first space in the line
    // parts kind from name.
    for (const auto& [kind, name] : framework().modules().list())
        std::cout << replace_all(replace_all(kind, " ", "_"), "-", "_") << ' ' << name << '\n';
    for (const std::string& name : city_scriptable_commands().names())
        std::cout << "command " << name << '\n';
    for (const std::string& name : framework().cmd_processor().native_command_names())
        std::cout << "native_command " << name << '\n';
    for (const auto& [name, keys] : framework().dialogs().list_openers())
        std::cout << "opener " << name << (keys.empty() ? "" : " ") << keys << '\n';
}

} // namespace

int play_scenarios(const std::vector<std::string>& files, const host_options& options)
{
    bool have_all_passed = true;
    for (const std::string& file : files) {
        const bool has_passed = run_reporting_failure([&] { play_scenario(file, options); });
        std::cout << '\n' << (has_passed ? "passed " : "FAILED ") << file << '\n';
        have_all_passed &= has_passed;
    }
    return have_all_passed ? EXIT_SUCCESS : EXIT_FAILURE;
}

int check_scenarios(headless::check& check, const std::vector<std::string>& files, const host_options& options)
{
    // An empty list of files counts as passed.
    bool have_all_passed = true;
    // `&=` doesn't short-circuit: the call still runs once an earlier file has failed, so every
    // file gets checked.
    for (const std::string& file : files)
        have_all_passed &= run_reporting_failure([&] { check_scenario(check, file, options); });
    return have_all_passed ? EXIT_SUCCESS : EXIT_FAILURE;
}

int list_registered(const host_options& options)
{
    return run_reporting_failure([&] { print_registered(options); }) ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace city
