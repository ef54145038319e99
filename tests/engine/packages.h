/*
 * Stands in for the two places where the engine finds files: the package, which is only read, and
 * the documents, which are also written. A package is either a real folder or a map of texts, and
 * both answer the same read and list calls. The documents keep their files and folders in two
 * public members, which a test may fill beforehand and look into afterwards. The interfaces are
 * const throughout, so whatever changes during a call is mutable.
 */
#pragma once

#include "engine/platform/assets.h"
#include "engine/startup/startup_platform.h"
#include "support/files.h"

namespace city {

/// A package that is a folder, as the tests' data is (tests/engine/data).
class folder_package final : public asset_reader {
public:
    explicit folder_package(std::string folder) : m_folder(std::move(folder)) {}

    std::optional<std::string> read(const std::string& path) const override
    {
        return read_package_file(m_folder, path);
    }
    std::vector<std::string> list(const std::string& folder, std::string_view extension) const override
    {
        return list_package_files(m_folder, folder, extension);
    }

private:
    std::string m_folder;
};

/// A package of files that a test writes, by path; it notes each path that it is asked for.
class written_package final : public asset_reader {
public:
    // Of two files with the same path the first stays, as the map does not replace a key on
    // insertion.
    written_package(std::initializer_list<std::pair<const std::string, std::string>> files) : m_files(files) {}
    explicit written_package(std::map<std::string, std::string> files) : m_files(std::move(files)) {}

    std::optional<std::string> read(const std::string& path) const override
    {
        // Noted before the search, so a path that is not there is noted too, and one read twice
        // stands twice. Listing notes nothing.
        asked.push_back(path);
        const auto found = m_files.find(path);
        return found == m_files.end() ? std::nullopt : std::optional(found->second);
    }
    std::vector<std::string> list(const std::string& folder, std::string_view extension) const override
    {
        std::vector<std::string> paths;
        // The slash keeps "city" from matching "cityscape/a.json". Files at any depth are found,
        // in path order: "layouts" with ".json" gives "layouts/deep/er/panel.json".
        for (const auto& [path, content] : m_files)
            if (path.starts_with(folder + "/") && path.ends_with(extension))
                paths.push_back(path);
        return paths;
    }

    mutable std::vector<std::string> asked;

private:
    std::map<std::string, std::string> m_files;
};

/// Documents that are held in memory, so that what is written anywhere else is not found in them.
class held_documents final : public file_api {
public:
    std::string get_documents_path(std::string_view name, std::string_view extension) const override
    {
        // There is no folder in front: "help" with "zip" is just "help.zip", the key in files.
        return extension.empty() ? std::string(name) : fmt::format("{}.{}", name, extension);
    }
    bool file_exist(const std::string& path) const override { return files.contains(path); }
    bool remove_file(const std::string& path) const override { return files.erase(path) > 0; }
    bool write_file(const std::string& path, std::string_view content) const override
    {
        // A name without a slash lies at the top and needs no folder; any other needs its own
        // folder in the set, or nothing is stored.
        if (path.find('/') == std::string::npos || folders.contains(get_directory(path)))
            files[path] = content;
        return file_exist(path);
    }
    std::optional<std::string> read_text_file(const std::string& path) const override
    {
        return file_exist(path) ? std::optional(files.at(path)) : std::nullopt;
    }
    bool check_create_directory(const std::string& path) const override
    {
        // Adds the folder and each one above it: "a/b/c" adds a/b/c, a/b and a. The loop ends when
        // get_directory returns an empty text.
        for (std::string folder = path; !folder.empty(); folder = get_directory(folder))
            folders.insert(folder);
        return true;
    }
    bool directory_exist(const std::string& path) const override { return folders.contains(path); }
    // Adds this folder alone, without asking for its parent, and is false when it stood already.
    bool create_directory(const std::string& path) const override { return folders.insert(path).second; }
    std::vector<std::string> get_dir_files_list(const std::string&) const override { return {}; }
    bool rename_file(const std::string& from, const std::string& to) const override
    {
        // The old file goes only after the new one is written, so a rename into a missing folder
        // keeps it. The text passed on is a view into the map, which stays valid because inserting
        // into a std::map moves no other entry.
        return file_exist(from) && write_file(to, files.at(from)) && remove_file(from);
    }

    mutable std::map<std::string, std::string> files;
    mutable std::set<std::string> folders;
};

} // namespace city
