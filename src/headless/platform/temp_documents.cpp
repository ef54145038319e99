#include "headless/platform/temp_documents.h"

#include "engine/log.h"
#include "support/error.h"

#include <filesystem>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace city::headless {
namespace {

constexpr std::string_view documents_template = "city-documents-XXXXXX";

/// The folders made for a copy of the game, with the process that made each. A forked copy ends without running a
/// destructor (`std::quick_exit`, or `std::exit` where it looks for leaks), so it removes its own as it ends.
std::vector<std::pair<pid_t, std::string>>& folders_of_copies()
{
    // Never destroyed, so that it outlives every static that the end of a process destroys before the handlers run.
    static auto* const folders = new std::vector<std::pair<pid_t, std::string>>;
    return *folders;
}

void remove_own_folders()
{
    const pid_t self = getpid();
    for (const auto& [maker, folder] : folders_of_copies())
        if (maker == self) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
}

void remove_own_folders_at_the_end()
{
    [[maybe_unused]] static const bool registered = [] {
        folders_of_copies();
        std::atexit(remove_own_folders);
        std::at_quick_exit(remove_own_folders);
        return true;
    }();
}

} // namespace

temp_documents::temp_documents()
{
    remove_own_folders_at_the_end();
    m_folder = make_folder();
    m_owner = getpid();
}

temp_documents::~temp_documents()
{
    // A forked copy of the game that never touched its documents leaves the folder to the process that made it.
    // What a copy made is removed as it ends, where this destructor does not run.
    if (getpid() != m_owner)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::string temp_documents::make_folder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / documents_template).string();
    if (!mkdtemp(pattern.data()))
        fail("the documents folder cannot be made");
    return pattern;
}

const std::string& temp_documents::folder() const
{
    // A forked copy of the game gets a copy of the documents, so that it changes nothing of the original's.
    if (getpid() != m_owner) {
        const std::string copy = make_folder();
        std::error_code ignored;
        std::filesystem::copy(m_folder, copy, std::filesystem::copy_options::recursive, ignored);
        m_former_folders.push_back(m_folder);
        folders_of_copies().emplace_back(getpid(), copy);
        m_folder = copy;
        m_owner = getpid();
    }
    return m_folder;
}

std::string temp_documents::get_documents_path(std::string_view name, std::string_view extension) const
{
    if (extension.empty())
        return fmt::format("{}/{}", folder(), name);
    return fmt::format("{}/{}.{}", folder(), name, extension);
}

std::string temp_documents::native_path(const std::string& path) const
{
    const std::string& current = folder();
    for (const std::string& former : m_former_folders)
        if (path.starts_with(former) && (path.size() == former.size() || path[former.size()] == '/'))
            return current + path.substr(former.size());
    return path;
}

bool temp_documents::file_exist(const std::string& path) const
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(native_path(path), ignored);
}

bool temp_documents::remove_file(const std::string& path) const
{
    std::error_code ignored;
    const bool removed = std::filesystem::remove(native_path(path), ignored);
    if (removed)
        trace("file removed {}", std::filesystem::path(path).filename().string());
    return removed;
}

bool temp_documents::write_file(const std::string& path, std::string_view content) const
{
    std::ofstream file(native_path(path), std::ios::binary | std::ios::trunc);
    file << content;
    return static_cast<bool>(file);
}

std::optional<std::string> temp_documents::read_text_file(const std::string& path) const
{
    std::ifstream file(native_path(path), std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool temp_documents::check_create_directory(const std::string& path) const
{
    const std::string target = native_path(path);
    std::error_code failure;
    std::filesystem::create_directories(target, failure);
    return !failure && std::filesystem::is_directory(target, failure);
}

bool temp_documents::directory_exist(const std::string& path) const
{
    std::error_code failure;
    return std::filesystem::is_directory(native_path(path), failure);
}

bool temp_documents::create_directory(const std::string& path) const
{
    std::error_code failure;
    std::filesystem::create_directory(native_path(path), failure);
    return !failure && directory_exist(path);
}

std::vector<std::string> temp_documents::get_dir_files_list(const std::string& path) const
{
    std::error_code failure;
    std::filesystem::directory_iterator entries(native_path(path), failure);
    if (failure)
        return {};
    std::vector<std::string> names = {".", ".."};
    for (const auto& entry : entries)
        names.push_back(entry.path().filename().string());
    std::sort(names.begin() + 2, names.end());
    return names;
}

bool temp_documents::rename_file(const std::string& from, const std::string& to) const
{
    std::error_code failure;
    std::filesystem::rename(native_path(from), native_path(to), failure);
    return !failure;
}

} // namespace city::headless
