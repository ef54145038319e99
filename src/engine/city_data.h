#pragma once

#include "support/json.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class asset_reader;

/// The city: every file of the package's city/. Each file is an object of sections ("strings", "object_types",
/// "config", "quests", "state", ...), and a service reads its section from all of them.
class city_data {
public:
    struct section {
        std::string_view file;
        json_view content;
    };

    /// Raises an error for a file that is not JSON, or not an object of sections, and for a city of no file.
    explicit city_data(const asset_reader& assets);

    /// The section of that name from each file that has it, in file order. The views last as long as the engine. The
    /// files never change once read, so each name's sections are gathered once, as the city is read.
    const std::vector<section>& sections(std::string_view name) const;

    /// For a section that is read only when something asks for it: it counts as read from now on.
    void will_read(std::string_view name) const;

    /// Raises an error that names the file and the key of each section that nothing has asked for so far, and of each
    /// value of a "state" that the loaded game has not read as a number where it stores one (`saved` is the state
    /// that the game saves after loading it).
    void require_all_read(const json_value& saved) const;
    /// Whether a file holds the text as a key or a text value.
    bool mentions(std::string_view text) const;

    /// What of a state (`given`, below `path`) the game that loaded it has read as another number: a text that is
    /// none, or a fraction where it keeps a whole number. `saved` is the state that it saves afterwards.
    static std::vector<std::string> unconverted(json_view given, json_view saved, const std::string& path);

private:
    std::vector<std::pair<std::string, json_value>> m_files;
    std::map<std::string, std::vector<section>, std::less<>> m_sections;
    mutable std::set<std::string, std::less<>> m_asked;
};

} // namespace city
