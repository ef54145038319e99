#pragma once

#include "engine/startup/startup_platform.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::headless {

/// A temporary documents folder that goes with the stand-in. Each removed file is a line "file removed NAME" of the
/// transcript.
class temp_documents final : public file_api {
public:
    temp_documents();
    temp_documents(const temp_documents&) = delete;
    temp_documents& operator=(const temp_documents&) = delete;
    ~temp_documents() override;

    std::string get_documents_path(std::string_view name, std::string_view extension) const override;
    bool file_exist(const std::string& path) const override;
    bool remove_file(const std::string& path) const override;
    bool write_file(const std::string& path, std::string_view content) const override;
    std::optional<std::string> read_text_file(const std::string& path) const override;
    bool check_create_directory(const std::string& path) const override;
    bool directory_exist(const std::string& path) const override;
    bool create_directory(const std::string& path) const override;
    std::vector<std::string> get_dir_files_list(const std::string& path) const override;
    bool rename_file(const std::string& from, const std::string& to) const override;

private:
    /// A path into the folder as it was before the game was forked is a path into its copy now. Every call above
    /// takes its paths through here, so that work begun before a fork stays in the copy.
    std::string native_path(const std::string& path) const;

    static std::string make_folder();
    const std::string& folder() const;

    mutable std::string m_folder;
    mutable std::vector<std::string> m_former_folders; ///< Of the processes that this one was forked from.
    mutable int m_owner = 0;                           ///< The process whose folder it is, which removes it.
};

} // namespace city::headless
