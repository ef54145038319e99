#pragma once

#include "support/json.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

std::optional<std::string> read_whole_file(const std::string& path);

/// For our own data files: raises an error that names the file, the line and the reason.
json_value read_json_file(const std::string& path);

/// The files with that extension (".json") anywhere below the folder: name without extension and path, in path order.
std::vector<std::pair<std::string, std::string>> list_files(const std::string& folder, std::string_view extension);

/// A file of a package that lies in a folder, by its path in the package ("bundle/welcome.txt"): none for a file that
/// is missing or a folder, and for one that lies outside its top folder ("bundle/") once links are followed, though
/// the top folder itself may be a link.
std::optional<std::string> read_package_file(const std::string& folder, const std::string& path);

/// The paths in the package of the files with that extension anywhere below its folder `below`, in path order.
std::vector<std::string> list_package_files(
    const std::string& folder, const std::string& below, std::string_view extension);

} // namespace city
