#pragma once

#include "engine/platform/startup.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class engine;

/// The first module that the engine runs: it answers the start-up questions.
namespace init {

void on_init_framework();
void calc_resources_memory_limit(memory_limit_config& config);
/// Sets only what the device's entry has a value for.
void get_zoom_data(zoom_config& config);

} // namespace init

/// The whole text of a file of the application bundle.
std::optional<std::string> load_file_from_bundle(std::string_view file_name);

/// Keeps the empty pieces between two separators, but makes none before a leading separator or after a trailing one.
std::vector<std::string> split(std::string_view text, std::string_view separator);

/// Hands the engine its start-up hooks, and the modules that it loads beside `init`.
void register_init(engine& host);

} // namespace city
