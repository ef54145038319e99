#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// The flavour of the running build, as its revision names it.
namespace city {

std::string get_app_revision();
/// The 0-based position at which the search pattern first matches in the revision.
std::optional<std::size_t> find_substr_in_app_revision(std::string_view value);

bool is_ios_build();
bool is_android_build();
bool is_wphone_build();
bool is_qt_build();
bool is_mirdo_build();
bool is_samsung_build();
bool is_amazon_build();
/// None of the partner editions.
bool is_native_build();

} // namespace city
