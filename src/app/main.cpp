#include "app/host_commands.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv)
{
    CLI::App program("Runs the city game's logic without a screen.", "city_host");
    program.require_subcommand(1)->fallthrough();

    city::host_options options;
    program.add_option("--data", options.data_folder, "The folder that holds city/ and layouts/")
        ->capture_default_str();

    std::vector<std::string> files;
    CLI::App* play = program.add_subcommand("play", "Play scenarios (docs/scenarios.md), each in a fresh game");
    play->add_option("FILE", files, "A scenario; - is standard input")->required();
    play->add_flag("-v,--verbose", options.verbose, "Also show notifications, sounds and log lines");
    program.add_subcommand("list", "List the registered modules and wire commands");

    CLI11_PARSE(program, argc, argv);
    return *play ? city::play_scenarios(files, options) : city::list_registered(options);
}
