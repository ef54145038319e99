#pragma once

#include "engine/platform/assets.h"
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
    written_package(std::initializer_list<std::pair<const std::string, std::string>> files) : m_files(files) {}

    std::optional<std::string> read(const std::string& path) const override
    {
        asked.push_back(path);
        const auto found = m_files.find(path);
        return found == m_files.end() ? std::nullopt : std::optional(found->second);
    }
    std::vector<std::string> list(const std::string& folder, std::string_view extension) const override
    {
        std::vector<std::string> paths;
        for (const auto& [path, content] : m_files)
            if (path.starts_with(folder + "/") && path.ends_with(extension))
                paths.push_back(path);
        return paths;
    }

    mutable std::vector<std::string> asked;

private:
    std::map<std::string, std::string> m_files;
};

} // namespace city
