#pragma once

#include "support/json.h"

namespace city {

std::optional<std::string> read_whole_file(const std::string& path);

/// For our own data files: raises an error that names the file, the line and the reason.
json_value read_json_file(const std::string& path);

/// The files with that extension (".json") anywhere below the folder: name without extension and path, in path order.
std::vector<std::pair<std::string, std::string>> list_files(const std::string& folder, std::string_view extension);

} // namespace city
