#pragma once

#include "support/json.h"

#include <string>
#include <string_view>

namespace city {

/// The configuration's table from a country's name to its code.
class country_codes_info {
public:
    static constexpr std::string_view section = "country_codes";

    explicit country_codes_info(json_view source) : m_codes(source) {}

    /// Empty for a country that is not listed.
    std::string get_code_for_country(std::string_view country_name) const { return m_codes[country_name].text(); }

private:
    json_view m_codes;
};

} // namespace city
