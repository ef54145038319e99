#pragma once

/// What `city_host` does, apart from its command line. Each gives the program's exit code.
namespace city {

struct host_options {
    std::string data_folder = "data";
    bool verbose = false;
};

/// Each in a fresh game, with its transcript on standard output; "-" is standard input.
int play_scenarios(const std::vector<std::string>& files, const host_options& options);
/// The registered modules and wire commands, one "KIND NAME" a line.
int list_registered(const host_options& options);

} // namespace city
