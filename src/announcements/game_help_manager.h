#pragma once

#include "engine/startup/language.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace city::announcements {

/// The in-game help and the way to support, in the embedded browser. It keeps a local copy of the help desk's pages in
/// the documents folder "help", brought up to date from the help content server by the checksums of two manifests,
/// and writes the player's data beside them before each opening. Reached through `get_game_help_manager`, which
/// loads it, and with that refreshes the copy, on first use.
class game_help_manager {
public:
    game_help_manager();

    /// Brings the local copy up to date for the current language.
    void create_resources();
    bool show_help_dialog();
    bool show_contact_us_dialog();
    bool is_game_help_supported_platform_version() const;
    bool is_platform_supported() const { return true; }

    /// The player's data for the help pages: a script object literal.
    std::string get_config() const;

private:
    struct manifest_job;

    std::string get_file_network_path(
        bool is_content, std::string_view path, std::string_view query_name, std::string_view query_value) const;
    void download_manifest(std::string_view name, bool is_content);
    void process_manifest(std::string_view name, bool is_content);
    void process_manifest_item(const std::shared_ptr<manifest_job>& job, const std::string& path);
    void on_item_downloaded(
        const std::shared_ptr<manifest_job>& job, const std::string& path, const std::string& destination);
    bool extract_files(const std::string& archive, const std::string& path) const;
    void post_process_manifest(const std::shared_ptr<manifest_job>& job);
    void create_config_file() const;
    void create_log_file() const;
    bool show_help_dialog_impl(std::string_view page);
    std::string content_locale() const;
    std::uint64_t next_random();

    std::map<std::string, std::shared_ptr<manifest_job>, std::less<>> m_jobs;
    std::set<std::string, std::less<>> m_downloading_manifests;
    std::optional<vorn_language> m_content_language;
    std::uint64_t m_random_state = 0;
};

game_help_manager& get_game_help_manager();

/// Of the content manifest and of the help files: nothing absolute, no scheme or drive, and no part that is empty,
/// "." or "..".
bool is_inside_content_folder(std::string_view path);
/// In double quotes, with a backslash before a double quote, a backslash and a line break.
std::string quoted_script_text(std::string_view text);

} // namespace city::announcements
