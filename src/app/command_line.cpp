/*
 * Reads the command line into one set of options and a list of scenario files, then runs the
 * chosen subcommand and returns the process's exit code. The subcommands share these variables,
 * which works because exactly one of them is accepted in a run. Parsing comes first, then the
 * check of the data folder, then the dispatch.
 */
#include "app/host_commands.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

namespace city {

int run_city_host(int argc, const char* const* argv)
{
    CLI::App program("Runs the city game's logic without a screen.", "city_host");
    // Set before any subcommand is added, because subcommands inherit `fallthrough` when they are
    // created. It lets `--data` stand after the subcommand as well as before it.
    program.require_subcommand(1)->fallthrough();

    host_options options;
    program.add_option("--data", options.data_folder, "The folder that holds city/ and layouts/")
        ->capture_default_str();

    // The text replaces the bare numeric range in the help.
    const CLI::Range at_least_one(1, std::numeric_limits<int>::max(), "at least 1");
    std::vector<std::string> files;
    const auto add_scenario_command = [&](const std::string& name, const std::string& description) {
        CLI::App* command = program.add_subcommand(name, description);
        command->add_option("FILE", files, "Scenarios (docs/scenarios.md)")->required();
        // Affects only options added to the command later, so their current values appear as
        // defaults in the help; FILE, added above, is not touched.
        command->option_defaults()->always_capture_default();
        command->add_flag("-v,--verbose", options.verbose, "Show every line of the transcript");
        return command;
    };

    CLI::App* play = add_scenario_command("play", "Play scenarios, each in a fresh game; - is standard input");

    CLI::App* random_play = add_scenario_command("random-play", "Play on at random from the end of each scenario");
    random_play->add_option("--seed", options.checks.first_seed, "Of the first game; odd is a phone, even a tablet");
    random_play->add_option("--games", options.checks.games, "For each scenario, each with the next seed")
        ->check(at_least_one);
    random_play->add_option("--steps", options.checks.steps, "In each game")->check(at_least_one);
    // The empty default text keeps the captured value out of the help. The range is 64-bit, unlike
    // that of `--steps`.
    random_play
        ->add_option(
            "--steps-in-all", options.checks.steps_in_all, "For each scenario, in games of --steps; replaces --games")
        ->default_str("")
        ->check(CLI::Range(std::int64_t{1}, std::numeric_limits<std::int64_t>::max(), "at least 1"));
    random_play
        ->add_option("--sequences", options.checks.sequences_by_percent,
            "Of the steps, the percentage that send commands in a row before a refused one's answer")
        ->check(CLI::Range(0, 100, "0 to 100"));
    // The leading "!" makes this a negative flag: giving `--no-windows` sets `compares_windows` to
    // false.
    random_play->add_flag("!--no-windows", options.checks.compares_windows,
        "After a refusal, leave out what the front window shows from the comparison with the game that never sent it");

    CLI::App* bad_input = add_scenario_command("bad-input", "Play scenarios with their states and answers damaged");
    bad_input->add_option("--seed", options.checks.first_seed, "Chooses the members that are damaged");
    bad_input->add_option("--rounds", options.checks.rounds, "For each input and kind of damage; 0 covers every member")
        ->check(CLI::Range(0, std::numeric_limits<int>::max(), "at least 0"));
    const std::vector<std::string> damage_kinds = headless::damage_kind_names();
    bad_input->add_option("--damage", options.checks.damage, "Only this kind")->check(CLI::IsMember(damage_kinds));
    const std::map<std::string, headless::by_size> size_modes = {
        {"also", headless::by_size::also}, {"only", headless::by_size::only}, {"never", headless::by_size::never}};
    // The transformer turns the word into its enum value and refuses other words. `default_str`
    // changes only what the help shows; the actual default is the one in `options`, so the two
    // must be kept in step.
    bad_input
        ->add_option("--by-size", options.checks.sizes, "Damage by size too (also), alone (only) or not at all (never)")
        ->transform(CLI::CheckedTransformer(size_modes))
        ->default_str("also");

    CLI::App* save_and_load =
        add_scenario_command("save-and-load", "Load each scenario's last state into a fresh game");
    program.add_subcommand("list", "List the registered modules, wire commands and openers with their keys");

    try {
        // A request for help also arrives as a `ParseError`; `program.exit` prints the text and
        // gives the matching exit code.
        program.parse(argc, argv);
    } catch (const CLI::ParseError& failure) {
        // An unknown first word is read as a file that no subcommand takes.
        if (program.get_subcommands().empty() && !program.remaining().empty()) {
            std::vector<std::string> names;
            // With an empty filter this returns all registered subcommands, whereas the call
            // without arguments above returns only those that were parsed.
            for (const CLI::App* each : program.get_subcommands({}))
                names.push_back(each->get_name());
            std::cerr << "city_host: \"" << program.remaining().front() << "\" is no subcommand; they are "
                      << CLI::detail::join(names, ", ") << " (--help says more)\n";
            return EXIT_FAILURE;
        }
        return program.exit(failure);
    }
    // Checked after parsing, so that `--help` works without any data. It applies to `list` too.
    if (!std::filesystem::is_directory(std::filesystem::path(options.data_folder) / "city")) {
        std::cerr << "city_host: " << options.data_folder
                  << "/city: no city data; run city_host in the project's folder, or give it with --data FOLDER\n";
        return EXIT_FAILURE;
    }
    // A subcommand converts to true when it was given on the command line.
    if (*random_play)
        return check_scenarios(headless::check_random_play, files, options);
    if (*bad_input)
        return check_scenarios(headless::check_bad_input, files, options);
    if (*save_and_load)
        return check_scenarios(headless::check_save_and_load, files, options);
    // Only `play` and `list` are left here, since one subcommand is required. A new subcommand
    // needs its own branch above, or it would run as `list`.
    return *play ? play_scenarios(files, options) : list_registered(options);
}

} // namespace city
