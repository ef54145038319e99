/*
 * Turns amounts, seconds and counted words into display text without keeping any state. The number
 * formats build on the plain grouping, and the compact ones cut digits rather than round them. The
 * tag resolver rewrites its choices into the form that the plural rule reads, so both share one
 * rule.
 */
#include "engine/platform/formats.h"

#include "support/text.h"

namespace city {

std::string format_service::format_digit_grouping(amount number) const
{
    std::string text = to_text(number);
    const int first_digit = number < 0 ? 1 : 0;
    // Commas go in from the right, so the positions still to come stay valid. The bound keeps one
    // from following the minus: -123456 gets its comma at 4, and 1 is no longer above first_digit.
    for (int at = static_cast<int>(text.size()) - 3; at > first_digit; at -= 3)
        text.insert(text.begin() + at, ',');
    return text;
}

std::string format_service::format_digit_grouping_decimal(double number) const
{
    // The sign is put aside first, because the whole part of -0.5 is the integer 0, which cannot
    // carry a minus.
    if (number < 0)
        return "-" + format_digit_grouping_decimal(-number);
    const std::string digits = to_text(number);
    const std::size_t point = std::min(digits.find('.'), digits.size());
    const std::optional<std::int64_t> whole = to_exact_integer(std::string_view(digits).substr(0, point));
    // Digits whose whole part does not read as an integer come back ungrouped.
    return whole ? format_digit_grouping(*whole) + digits.substr(point) : digits;
}

std::string format_service::format_digit_compact(amount number, bool with_sign, bool with_fraction) const
{
    constexpr amount smallest_compact = 10'000;
    constexpr std::pair<amount, char> units[] = {{1'000'000'000, 'B'}, {1'000'000, 'M'}, {1'000, 'K'}};

    const std::string sign = with_sign && number > 0 ? "+" : "";
    for (const auto& [unit, letter] : units) {
        // The floor of 10,000 matters for K alone: 9,999 falls through to plain grouping, while
        // 12,345 is taken.
        if (std::abs(number) < std::max(unit, smallest_compact))
            continue;
        // For 12,345 the rest 345 divided by 100 gives 3, hence "12.3K"; 999,999 gives "999.9K"
        // and not "1M". The absolute value keeps a second minus out of the tenths, as the quotient
        // already has the sign.
        const amount tenths = with_fraction ? std::abs(number) % unit / (unit / 10) : 0;
        return sign + to_text(number / unit) + (tenths > 0 ? "." + to_text(tenths) : "") + letter;
    }
    return sign + format_digit_grouping(number);
}

std::string format_service::format_digit_grouping_and_compact(
    amount number, amount threshold, bool with_fraction, bool grouped) const
{
    // The threshold alone decides here, without the floor of 10,000: with a threshold of 1,000,
    // 1,500 becomes "1.5K".
    if (std::abs(number) < threshold)
        return grouped ? format_digit_grouping(number) : to_text(number);
    constexpr std::pair<amount, char> units[] = {{1'000'000'000, 'B'}, {1'000'000, 'M'}, {1'000, 'K'}};
    for (const auto& [unit, letter] : units) {
        if (std::abs(number) < unit)
            continue;
        const amount tenths = with_fraction ? std::abs(number) % unit / (unit / 10) : 0;
        return to_text(number / unit) + (tenths > 0 ? "." + to_text(tenths) : "") + letter;
    }
    // Reached when the threshold is below 1,000 and the number lies between the two, such as 700
    // with a threshold of 500.
    return grouped ? format_digit_grouping(number) : to_text(number);
}

std::string format_service::format_time_as_flash(double seconds) const
{
    constexpr std::int64_t minute = 60;
    constexpr std::int64_t hour = 60 * minute;
    constexpr std::int64_t day = 24 * hour;

    const std::int64_t time = std::max<std::int64_t>(to_whole(seconds), 0);
    // From a day on, minutes and seconds are dropped: 93,784 seconds read "1d 02h".
    if (time >= day)
        return fmt::format("{}d {:02}h", time / day, time % day / hour);
    if (time >= hour)
        return fmt::format("{:02}:{:02}:{:02}", time / hour, time % hour / minute, time % minute);
    return fmt::format("{:02}:{:02}", time / minute, time % minute);
}

std::string format_service::format_plural(std::string_view forms, amount number) const
{
    std::vector<std::string_view> pieces;
    // A line break at the very end leaves no empty piece behind, since the loop stops once start
    // reaches the size.
    for (std::size_t start = 0; start < forms.size();) {
        const std::size_t end = std::min(forms.find('\n', start), forms.size());
        pieces.push_back(forms.substr(start, end - start));
        start = end + 1;
    }
    if (pieces.size() < 3)
        return std::string(forms);
    // Negating in unsigned arithmetic keeps the smallest negative amount from overflowing.
    const std::uint64_t whole =
        number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    const std::uint64_t last = whole % 10;
    const std::uint64_t last_two = whole % 100;
    // 21 and 101 take the first form, but 11 and 111 fall through to the third.
    if (last == 1 && last_two != 11)
        return std::string(pieces[0]);
    if (last >= 2 && last <= 4 && (last_two < 12 || last_two > 14))
        return std::string(pieces[1]);
    return std::string(pieces[2]);
}

std::string format_service::format_plural_inner(std::string_view key, amount number, std::string_view text) const
{
    const std::string opening = "[" + std::string(key) + ":";
    std::string result;
    std::size_t from = 0;
    for (std::size_t start = text.find(opening); start != std::string_view::npos; start = text.find(opening, from)) {
        const std::size_t end = text.find(']', start);
        // A tag without its closing bracket ends the search, and the rest of the text is copied as
        // it stands.
        if (end == std::string_view::npos)
            break;
        result.append(text.substr(from, start - from));
        const std::string_view choices = text.substr(start + opening.size(), end - start - opening.size());
        std::vector<std::string_view> forms;
        // Empty choices are kept, and even an empty tag yields one form, so forms.back() below has
        // something to return.
        for (std::size_t piece = 0;;) {
            const std::size_t bar = std::min(choices.find('|', piece), choices.size());
            forms.push_back(choices.substr(piece, bar - piece));
            if (bar == choices.size())
                break;
            piece = bar + 1;
        }
        std::string joined;
        for (const std::string_view form : forms)
            joined.append(form).append("\n");
        result.append(forms.size() < 3 ? std::string(forms.back()) : format_plural(joined, number));
        from = end + 1;
    }
    result.append(text.substr(from));
    return result;
}

std::string format_service::process_description_string(std::string_view text) const
{
    return replace_all(text, "{nbsp_char}", "\xC2\xA0");
}

} // namespace city
