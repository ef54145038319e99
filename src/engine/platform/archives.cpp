#include "engine/platform/archives.h"

#include "engine/log.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <zip.h>

namespace city::zip_api {
namespace {

struct archive_closer {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct entry_closer {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

using archive_handle = std::unique_ptr<zip_t, archive_closer>;
using entry_handle = std::unique_ptr<zip_file_t, entry_closer>;

constexpr unsigned unix_system = 3; ///< The "made by" system of archives that keep Unix modes.

bool is_safe_name(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find('\\') != std::string_view::npos)
        return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..")
            return false;
    return true;
}

bool is_link(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return true;
    return system == unix_system && S_ISLNK(attributes >> 16);
}

bool extract_entry(zip_t* archive, zip_uint64_t index, const std::filesystem::path& target)
{
    std::error_code failure;
    if (target.filename().empty())
        return std::filesystem::create_directories(target, failure) || !failure;
    std::filesystem::create_directories(target.parent_path(), failure);
    const entry_handle entry(zip_fopen_index(archive, index, 0));
    if (!entry)
        return false;
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    std::array<char, 8192> buffer{};
    for (zip_int64_t read = 0; (read = zip_fread(entry.get(), buffer.data(), buffer.size())) != 0;) {
        if (read < 0)
            return false;
        file.write(buffer.data(), read);
    }
    return static_cast<bool>(file);
}

} // namespace

bool extract_files(const std::string& zip_path, const std::string& folder)
{
    int error = 0;
    const archive_handle archive(zip_open(zip_path.c_str(), ZIP_RDONLY, &error));
    if (!archive)
        return false;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::vector<std::string> names;
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(index), 0);
        if (!name || !is_safe_name(name) || is_link(archive.get(), static_cast<zip_uint64_t>(index))) {
            warnlog("[zip_api] {} holds an entry that leaves its folder: {}", zip_path, name ? name : "");
            return false;
        }
        names.emplace_back(name);
    }
    for (zip_int64_t index = 0; index < count; ++index)
        if (!extract_entry(archive.get(), static_cast<zip_uint64_t>(index),
                std::filesystem::path(folder) / names[static_cast<std::size_t>(index)]))
            return false;
    return true;
}

} // namespace city::zip_api
