#pragma once

#include "headless/checks/checks.h"

#include <string>
#include <vector>

/// What `city_host` does, apart from its command line. Each gives the program's exit code.
namespace city {

struct host_options {
    std::string data_folder = "data";
    bool verbose = false;
    headless::check_options checks;
};

/// Each in a fresh game, with its transcript on standard output; "-" is standard input.
int play_scenarios(const std::vector<std::string>& files, const host_options& options);
/// One of the checks on each scenario, with its failures on standard output.
int check_scenarios(headless::check& check, const std::vector<std::string>& files, const host_options& options);
/// The registered modules, wire commands and openers, one "KIND NAME" a line (an opener with its keys).
int list_registered(const host_options& options);

/// The whole program: its command line (`city_host --help`), and what that asks for.
int run_city_host(int argc, const char* const* argv);

} // namespace city
