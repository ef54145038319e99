#pragma once

#include "support/json.h"

#include <string>
#include <string_view>

namespace city {

/// The engine's ini file. The engine reads it from the member "ini" of the configuration: section to key to text.
struct ini_file {
    static constexpr std::string_view section = "ini";

    explicit ini_file(json_view source) : values(source) {}

    json_view values;
};

class ini_settings {
public:
    /// The fallback when the section or the key is missing.
    std::string get_string(std::string_view section, std::string_view key, std::string_view fallback = "") const;
};

ini_settings ini();

} // namespace city
