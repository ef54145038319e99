/*
 * Fills in text templates: `{name}` fields become values, and `[key:a|b]` tags become one of their
 * alternatives. Each pass moves from left to right, adding finished text to a result and cutting
 * it from the input, so inserted text is not searched again in that pass.
 */
#include "core/string_extensions.h"

#include "core/city_utils.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr auto npos = std::string_view::npos;

std::string resolve_choice(std::string_view text, const template_choice& choice, missing_choice missing)
{
    const std::string opening = fmt::format("[{}:", choice.key);
    std::string result;
    while (true) {
        const std::size_t start = text.find(opening);
        // A missing opening makes `start` equal to `npos`, and a search from there also gives
        // `npos`, so one test covers both a missing tag and an unclosed one.
        const std::size_t end = text.find(']', start);
        if (end == npos)
            return result.append(text);

        const std::string_view tag = text.substr(start, end + 1 - start);
        const auto alternatives = city_utils::split(tag.substr(opening.size(), tag.size() - opening.size() - 1), '|');
        result += text.substr(0, start);
        if (const std::string* chosen = element_at(alternatives, choice.index))
            result += *chosen;
        else if (missing == missing_choice::keep_tag)
            result += tag;
        text.remove_prefix(end + 1);
    }
}

} // namespace

std::string replace_fields(std::string_view text, std::initializer_list<template_field> fields)
{
    std::string result;
    while (true) {
        const std::size_t end = text.find('}');
        if (end == npos)
            return result.append(text);

        // Searching backwards finds the nearest opening brace: in `{a{b}` the name is `b`, and
        // `{a` stays as text.
        const std::size_t start = text.rfind('{', end);
        const auto is_named = [&](const template_field& field) {
            return field.name == text.substr(start + 1, end - start - 1);
        };
        if (const template_field* field = start == npos ? nullptr : find_first(fields, is_named))
            result.append(text.substr(0, start)).append(field->value.text());
        else
            result.append(text.substr(0, end + 1));
        text.remove_prefix(end + 1);
    }
}

std::string replace_field(std::string_view text, const text_value& name, const text_value& value)
{
    return replace_fields(text, {{name.text(), value}});
}

std::string format_string_by_values(std::string_view text, template_choices choices, missing_choice missing)
{
    std::string result(text);
    // Later choices also see tags that came in with earlier alternatives, so their order can
    // matter.
    for (const template_choice& choice : choices)
        result = resolve_choice(result, choice, missing);
    return result;
}

} // namespace city
