#pragma once

#include "engine/platform/assets.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city::headless {

/// The package as a folder of the file system, such as data/.
class folder_assets final : public asset_reader {
public:
    explicit folder_assets(std::string folder) : m_folder(std::move(folder)) {}

    std::optional<std::string> read(const std::string& path) const override;
    std::vector<std::string> list(const std::string& folder, std::string_view extension) const override;

private:
    std::string m_folder;
};

} // namespace city::headless
