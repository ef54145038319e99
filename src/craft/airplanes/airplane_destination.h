#pragma once

#include "engine/craft/airplane_info.h"

#include <span>
#include <string>
#include <string_view>

/// Where a plane flies. Countries go by their codes, such as "US".
namespace city::craft {

/// As many letters as the long scoreboard has.
constexpr int capital_max_length = 15;

/// Empty when the country has none.
std::string get_capital_by_code(std::string_view country_code);
/// The capital has a name, and it fits the scoreboard.
bool check_country_capital(std::string_view country_code);

/// Empty when no block holds the country.
std::string get_user_capitals_block_id(const capitals_config* capitals, std::string_view user_country);
/// The default country when the player's own is not known or lies in no block.
std::string get_user_country();

/// A random country of the block that the plane serves; empty when the configuration names none.
std::string generate_target_country(const object_info& plane_info);
/// The drawn country if it is abroad and its capital fits; else the next such, else the nearest one before.
/// With no such country the draw stands.
std::string nearest_acceptable_country(std::span<const std::string> codes, int drawn, std::string_view user_country);

} // namespace city::craft
