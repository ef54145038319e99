#pragma once

#include "support/json.h"

namespace city {

/// The sample city: every file of data/city/. Each file is an object of sections ("strings", "object_types",
/// "config", "quests", "state", ...), and a service reads its section from all of them.
class city_data {
public:
    struct section {
        std::string_view file;
        json_view content;
    };

    /// Raises an error for a file that is not JSON.
    explicit city_data(std::string data_folder);

    const std::string& folder() const { return m_folder; }

    /// The section of that name from each file that has it, in file order. The views last as long as the engine.
    std::vector<section> sections(std::string_view name) const;

private:
    std::string m_folder;
    std::vector<std::pair<std::string, json_value>> m_files;
};

} // namespace city
