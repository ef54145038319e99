#pragma once

#include "support/text.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace city {

struct template_field {
    std::string_view name;
    text_value value;
};

/// Fills the "{name}" placeholders: `replace_fields(text, {{"value", 3}, {"user_name", name}})`. It takes one pass, so
/// braces in a value stay as they are, and so do placeholders that are not given.
std::string replace_fields(std::string_view text, std::initializer_list<template_field> fields);
/// The name may be a number, for "{0}".
std::string replace_field(std::string_view text, const text_value& name, const text_value& value);

struct template_choice {
    std::string_view key;
    int index; ///< From 0.
};

using template_choices = std::initializer_list<template_choice>;

/// What becomes of a choice tag that has no alternative at the index.
enum class missing_choice { remove_tag, keep_tag };

/// Resolves the choice tags of the given keys: "[sex:he|she]" with `{{"sex", 1}}` is "she".
std::string format_string_by_values(
    std::string_view text, template_choices choices, missing_choice missing = missing_choice::remove_tag);

} // namespace city
