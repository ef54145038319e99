#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace city {

/// Whole values bare, others with up to 14 significant digits.
std::string to_text(double value);

template <std::integral Integer>
std::string to_text(Integer value)
{
    if constexpr (std::is_same_v<Integer, bool>)
        return value ? "true" : "false";
    else
        return std::to_string(value);
}

/// The finite number that the whole text spells, blanks around it aside.
std::optional<double> to_number(std::string_view text);
/// The same, cut toward zero.
std::optional<std::int64_t> to_integer(std::string_view text);
/// The whole number that the whole text spells in decimal digits with an optional minus, blanks around it aside: no
/// fraction, exponent or word, and nothing beyond 64 bits. What a count, an index or an id must be.
std::optional<std::int64_t> to_exact_integer(std::string_view text);

/// The pieces between every two delimiters, empty ones too: "a,,b" gives "a", "" and "b". (`city_utils::split` drops
/// the empty ones.)
std::vector<std::string> split_keeping_empty(std::string_view text, char delimiter);

/// Cuts toward zero and saturates at `largest_quantity`, where a cast of a huge value would be undefined.
std::int64_t to_whole(double value);

/// A text, number or truth value on its way into a text: a template field, a format argument, a wire parameter.
class text_value {
public:
    text_value(std::string text) : m_text(std::move(text)) {}
    text_value(std::string_view text) : m_text(text) {}
    text_value(const char* text) : m_text(text) {}
    template <class Number>
    requires std::is_arithmetic_v<Number> text_value(Number number) : m_text(to_text(number)) {}

    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

/// Fills a loaded text's directives: %d %i %u %s %@ %% and %.Nf. Loaded texts never reach a C formatter: a directive
/// that is unknown, has no value or is given a text for a number stays as it is.
std::string format_checked(std::string_view format, std::initializer_list<text_value> values);

std::string replace_all(std::string_view text, std::string_view what, std::string_view with);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);
/// Without leading and trailing white space.
std::string_view trimmed(std::string_view text);

inline bool contains_text(std::string_view text, std::string_view piece)
{
    return text.find(piece) != std::string_view::npos;
}

} // namespace city
