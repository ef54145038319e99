#include "support/files.h"

#include "support/error.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace city {

std::optional<std::string> read_whole_file(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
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
    std::string problem;
    auto document = json_value::parse(*text, &problem);
    if (!document)
        fail("{}: {}", path, problem);
    return std::move(*document);
}

std::vector<std::pair<std::string, std::string>> list_files(const std::string& folder, std::string_view extension)
{
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored))
        if (entry.path().extension() == extension)
            files.emplace_back(entry.path().stem(), entry.path());
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return files;
}

} // namespace city
