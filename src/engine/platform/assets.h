#pragma once

#include "support/json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// The files that ship with the game, which the engine only reads: the city data (`city/`), the layouts (`layouts/`)
/// and the application bundle's files (`bundle/`). The host hands its reader to the engine as it builds it
/// (`engine(assets)`), and the reader lasts as long as the engine. A path is relative to the package, with "/" between
/// folders; the engine asks only for paths that stay inside it (`is_inside_path`).
class asset_reader {
public:
    virtual ~asset_reader() = default;
    /// The file's whole content; none for a file that the package does not have.
    virtual std::optional<std::string> read(const std::string& path) const = 0;
    /// The path of each file at any depth below the folder whose name ends in the extension (".json"), in path order.
    /// A package with no folders to list answers from its own index of what it holds.
    virtual std::vector<std::string> list(const std::string& folder, std::string_view extension) const = 0;
};

/// One of our own data files of the package: raises an error that names the file, the line and the reason.
json_value read_json_asset(const asset_reader& assets, const std::string& path);

/// Whether a relative path stays inside its folder: neither absolute nor with a ".." part or a backslash. A last part
/// that is empty ("a/") names a folder.
bool is_inside_path(std::string_view path);

} // namespace city
