#include "headless/platform/temp_documents.h"

#include "engine/log.h"
#include "support/error.h"

#include <filesystem>
#include <cstdlib>
#include <fstream>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

/// An entry as the kernel's getdents64 gives it.
struct linux_dirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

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

/// Every folder made, as a signal handler may read it: fixed places that are filled before they are counted.
struct signalled_folder {
    pid_t maker;
    char path[PATH_MAX];
};
constexpr int most_signalled_folders = 64;
signalled_folder signalled_folders[most_signalled_folders];
std::atomic<int> signalled_count = 0;

void note_for_signals(const std::string& folder)
{
    if (folder.empty() || folder.size() >= PATH_MAX)
        return;
    // A place that a removed folder left is taken again; its path is whole before its first byte makes it one.
    int place = 0;
    while (place < signalled_count.load() && signalled_folders[place].path[0] != '\0')
        ++place;
    if (place == most_signalled_folders)
        return;
    signalled_folder& each = signalled_folders[place];
    each.maker = getpid();
    std::memcpy(each.path + 1, folder.c_str() + 1, folder.size());
    std::atomic_signal_fence(std::memory_order_seq_cst);
    each.path[0] = folder[0];
    if (place == signalled_count.load())
        signalled_count.store(place + 1);
}

void forget_for_signals(const std::string& folder)
{
    for (int place = 0; place < signalled_count.load(); ++place)
        if (signalled_folders[place].maker == getpid() && folder == signalled_folders[place].path)
            signalled_folders[place].path[0] = '\0';
}

/// What lies in the folder, removed with the calls alone that a signal handler may make: no allocation, no stream.
void remove_below(int folder)
{
    alignas(8) char entries[4096];
    for (long read = 0; (read = syscall(SYS_getdents64, folder, entries, sizeof entries)) > 0;)
        for (long at = 0; at < read;) {
            const auto* entry = reinterpret_cast<const linux_dirent64*>(entries + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            if (entry->d_type == DT_DIR) {
                if (const int below = openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW); below >= 0) {
                    remove_below(below);
                    close(below);
                }
                unlinkat(folder, name, AT_REMOVEDIR);
            } else {
                unlinkat(folder, name, 0);
            }
        }
}

/// An interrupted run removes its folders too, and then ends as the signal would have ended it.
extern "C" void remove_own_folders_on_signal(int signal)
{
    const int saved_errno = errno;
    const pid_t self = getpid();
    for (int place = 0; place < signalled_count.load(); ++place) {
        const signalled_folder& each = signalled_folders[place];
        if (each.maker != self || each.path[0] == '\0')
            continue;
        if (const int folder = open(each.path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW); folder >= 0) {
            remove_below(folder);
            close(folder);
        }
        rmdir(each.path);
    }
    errno = saved_errno;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

void remove_own_folders_at_the_end()
{
    [[maybe_unused]] static const bool registered = [] {
        folders_of_copies();
        std::atexit(remove_own_folders);
        std::at_quick_exit(remove_own_folders);
        // Only where nothing else handles the signal: a host that handles it ends as it chooses.
        for (const int signal : {SIGINT, SIGTERM}) {
            struct sigaction current {};
            if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
                continue;
            struct sigaction handler {};
            handler.sa_handler = remove_own_folders_on_signal;
            sigemptyset(&handler.sa_mask);
            sigaction(signal, &handler, nullptr);
        }
        return true;
    }();
}

} // namespace

temp_documents::temp_documents()
{
    remove_own_folders_at_the_end();
    m_folder = make_folder();
    m_owner = getpid();
    note_for_signals(m_folder);
}

temp_documents::~temp_documents()
{
    // A forked copy of the game that never touched its documents leaves the folder to the process that made it.
    // What a copy made is removed as it ends, where this destructor does not run.
    if (getpid() != m_owner)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
    forget_for_signals(m_folder);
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
        note_for_signals(copy);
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
