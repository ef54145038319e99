/*
 * Serves the package's files by passing each request, together with the folder given at
 * construction, to the shared file helpers.
 */
#include "headless/platform/folder_assets.h"

#include "support/files.h"

namespace city::headless {

std::optional<std::string> folder_assets::read(const std::string& path) const
{
    return read_package_file(m_folder, path);
}

std::vector<std::string> folder_assets::list(const std::string& folder, std::string_view extension) const
{
    return list_package_files(m_folder, folder, extension);
}

} // namespace city::headless
