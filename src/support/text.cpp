/*
 * Converts between numbers and text and does small string work. Parsing goes through parse_all,
 * which must use up the whole text once its callers have trimmed it; to_whole then bounds whole
 * results, except in to_exact_integer. format_checked fills printf-like directives through the
 * same conversions, so a directive that does not fit its value stays in the text.
 */
#include "support/text.h"

#include "support/types.h"

#include <charconv>

namespace city {
namespace {

/// Beyond this a double no longer holds every whole number.
constexpr double largest_exact_whole = 9007199254740992.0;

template <class Number>
std::optional<Number> parse_all(std::string_view text)
{
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    return failure == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

struct directive {
    std::size_t length = 0; ///< 0 when the text does not start with one.
    char conversion = 0;
    int precision = 0;
};

// Takes %d, %i, %u, %s, %@, %% and a one-digit precision: "%.2f" has length 4, "%0.2f" length 5.
// Other forms, such as "%5d", give length 0 and stay plain text.
directive read_directive(std::string_view text)
{
    if (text.size() >= 2 && contains_text("dius@%", text.substr(1, 1)))
        return {2, text[1]};
    const std::size_t dot = text.starts_with("%0") ? 2 : 1;
    if (text.size() > dot + 2 && text[dot] == '.' && std::isdigit(static_cast<unsigned char>(text[dot + 1])) &&
        text[dot + 2] == 'f')
        return {dot + 3, 'f', text[dot + 1] - '0'};
    return {};
}

std::optional<std::string> convert(const directive& how, const std::string& value)
{
    if (how.conversion == 's' || how.conversion == '@')
        return value;
    const auto number = to_number(value);
    if (!number)
        return std::nullopt;
    // The dereference holds because to_integer succeeds wherever to_number did.
    return how.conversion == 'f' ? fmt::format("{:.{}f}", *number, how.precision) : to_text(*to_integer(value));
}

} // namespace

std::string to_text(double value)
{
    // The bound also keeps the cast within 64 bits. Fourteen digits hide rounding noise below: 0.1
    // + 0.2 prints as 0.3.
    if (value == std::trunc(value) && std::abs(value) <= largest_exact_whole)
        return to_text(static_cast<std::int64_t>(value));
    return fmt::format("{:.14g}", value);
}

// n delimiters give n + 1 pieces: "a,,b" gives a, an empty piece and b, and an empty text gives
// one empty piece.
std::vector<std::string> split_keeping_empty(std::string_view text, char delimiter)
{
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(delimiter, start);
        pieces.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return pieces;
        start = end + 1;
    }
}

std::optional<double> to_number(std::string_view text)
{
    const auto value = parse_all<double>(trimmed(text));
    // from_chars accepts "inf" and "nan", which are refused here.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<std::int64_t> to_integer(std::string_view text)
{
    if (const auto whole = parse_all<std::int64_t>(trimmed(text)))
        return to_whole(static_cast<double>(*whole));
    // Fractions, exponents and integers too long for 64 bits get here: "1e3" gives 1000, "2.9"
    // gives 2.
    const auto number = to_number(text);
    return number ? std::optional(to_whole(*number)) : std::nullopt;
}

std::optional<std::int64_t> to_exact_integer(std::string_view text)
{
    return parse_all<std::int64_t>(trimmed(text));
}

// Clamping comes before the cast, which is undefined for NaN and out-of-range values. Fractions
// are cut toward zero.
std::int64_t to_whole(double value)
{
    constexpr double bound = largest_quantity;
    return std::isnan(value) ? 0 : static_cast<std::int64_t>(std::clamp(value, -bound, bound));
}

// Values are taken in order, and one that does not convert is used up all the same; "%%" takes
// none. "%d/%d" with only 3 gives "3/%d".
std::string format_checked(std::string_view format, std::initializer_list<text_value> values)
{
    std::string result;
    const text_value* next = values.begin();
    while (!format.empty()) {
        const directive found = format[0] == '%' ? read_directive(format) : directive();
        // At least one character goes each round, so the loop ends.
        const std::string_view piece = format.substr(0, std::max<std::size_t>(found.length, 1));
        format.remove_prefix(piece.size());

        if (found.conversion == '%')
            result += '%';
        else if (found.length == 0 || next == values.end())
            result += piece;
        else
            result += convert(found, next++->text()).value_or(std::string(piece));
    }
    return result;
}

std::string replace_all(std::string_view text, std::string_view what, std::string_view with)
{
    std::string result;
    // The search resumes behind each match, so inserted text is not searched: replacing "aa" by
    // "b" in "aaa" gives "ba". An empty `what` changes nothing.
    for (auto at = text.find(what); !what.empty() && at != text.npos; at = text.find(what)) {
        result.append(text.substr(0, at)).append(with);
        text.remove_prefix(at + what.size());
    }
    return result.append(text);
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator)
{
    std::string result;
    for (const auto& piece : pieces)
        result.append(&piece == pieces.data() ? "" : separator).append(piece);
    return result;
}

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(blanks);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace city
