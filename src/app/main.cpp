#include "app/host_commands.h"

#include <CLI/CLI.hpp>

// The sanitizers ask for these: stop a runaway allocation, and show the stack for every finding.
extern "C" const char* __asan_default_options()
{
    return "max_allocation_size_mb=1024:handle_abort=1";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

int main(int argc, char** argv)
{
    CLI::App program("Runs the city game's logic without a screen.", "city_host");
    program.require_subcommand(1)->fallthrough();

    city::host_options options;
    program.add_option("--data", options.data_folder, "The folder that holds city/ and layouts/")
        ->capture_default_str();

    std::vector<std::string> files;
    const auto add_scenario_command = [&](const std::string& name, const std::string& description) {
        CLI::App* command = program.add_subcommand(name, description);
        command->option_defaults()->always_capture_default();
        command->add_option("FILE", files, "Scenarios (docs/scenarios.md)")->required();
        command->add_flag("-v,--verbose", options.verbose, "Show every line of the transcript");
        return command;
    };

    CLI::App* play = add_scenario_command("play", "Play scenarios, each in a fresh game; - is standard input");

    CLI::App* random_play = add_scenario_command("random-play", "Play on at random from the end of each scenario");
    random_play->add_option("--seed", options.checks.first_seed, "Of the first game; odd is a phone, even a tablet");
    random_play->add_option("--games", options.checks.games, "For each scenario, each with the next seed");
    random_play->add_option("--steps", options.checks.steps, "In each game");
    random_play->add_option(
        "--steps-in-all", options.checks.steps_in_all, "For each scenario, in games of --steps; replaces --games");

    CLI::App* bad_input = add_scenario_command("bad-input", "Play scenarios with their states and answers damaged");
    bad_input->add_option("--seed", options.checks.first_seed, "Chooses the members that are damaged");
    bad_input->add_option(
        "--rounds", options.checks.rounds, "For each input and kind of damage; 0 covers every member");
    bad_input->add_option("--damage", options.checks.damage, "Only this kind, such as huge or missing");

    CLI::App* save_and_load =
        add_scenario_command("save-and-load", "Load each scenario's last state into a fresh game");
    program.add_subcommand("list", "List the registered modules and wire commands");

    CLI11_PARSE(program, argc, argv);
    if (*random_play)
        return city::check_scenarios(city::headless::check_random_play, files, options);
    if (*bad_input)
        return city::check_scenarios(city::headless::check_bad_input, files, options);
    if (*save_and_load)
        return city::check_scenarios(city::headless::check_save_and_load, files, options);
    return *play ? city::play_scenarios(files, options) : city::list_registered(options);
}
