#pragma once

#include <string>
#include <vector>

namespace city::headless {

/// What of a folder of scenarios is never played: a file that is neither a `*.scenario` nor a `*.steps`, and a
/// `*.steps` that no file of the folder includes. One line each, with the file and what it should be.
std::vector<std::string> unplayed_scenario_files(const std::string& folder);

} // namespace city::headless
