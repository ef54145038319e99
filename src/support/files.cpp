/*
 * Reads files whole and searches folders for them. The readers end in read_whole_file, which
 * reports failure as an empty optional; read_json_file turns that into an error. Package paths are
 * relative to a folder, and list_package_files returns them in the form that read_package_file
 * takes.
 */
#include "support/files.h"

#include "support/error.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace city {

std::optional<std::string> read_whole_file(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // Some platforms open a folder as a stream without complaint, so folders are ruled out
    // separately. An empty file still yields an empty text, not nullopt.
    if (std::error_code ignored; !file || std::filesystem::is_directory(path, ignored))
        return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

json_value read_json_file(const std::string& path)
{
    const auto text = read_whole_file(path);
    if (!text)
        fail("{}: cannot be read", path);
    return json_value::parse_document(*text, path);
}

std::vector<std::pair<std::string, std::string>> list_files(const std::string& folder, std::string_view extension)
{
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code ignored;
    // With the error code, a missing folder gives an empty list instead of throwing.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored))
        if (entry.path().extension() == extension)
            files.emplace_back(entry.path().stem(), entry.path());
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return files;
}

std::optional<std::string> read_package_file(const std::string& folder, const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path relative(path);
    // Joining a rooted path would discard the folder.
    if (relative.empty() || relative.has_root_path())
        return std::nullopt;
    std::error_code problem;
    const fs::path top = fs::canonical(folder / *relative.begin(), problem);
    if (problem)
        return std::nullopt;
    const fs::path file = fs::canonical(folder / relative, problem);
    // The added slash keeps /p/bundle2/a.txt from passing as part of /p/bundle.
    if (problem || (file != top && !file.generic_string().starts_with(top.generic_string() + '/')))
        return std::nullopt;
    return read_whole_file(file.string());
}

std::vector<std::string> list_package_files(
    const std::string& folder, const std::string& below, std::string_view extension)
{
    std::vector<std::string> paths;
    const std::string root = folder + "/";
    for (const auto& [name, path] : list_files(root + below, extension))
        paths.push_back(path.substr(root.size()));
    return paths;
}

} // namespace city
