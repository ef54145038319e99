#pragma once

#include "support/types.h"

#include <string>
#include <string_view>

namespace city {

/// Numbers and times as the player reads them.
class format_service {
public:
    /// "1,234,567".
    std::string format_digit_grouping(amount number) const;
    /// "1,308.04": a number that may have a fraction, its whole part grouped and its fraction as the number has it.
    std::string format_digit_grouping_decimal(double number) const;
    /// An amount of coins or population as the popups show it: grouped.
    std::string format_digit_bucks_coins(amount number) const { return format_digit_grouping(number); }
    /// "9,999", then "12.3K" and "4M"; `with_fraction` false cuts the tenths.
    std::string format_digit_compact(amount number, bool with_sign = false, bool with_fraction = true) const;
    /// Below the threshold as `format_digit_grouping` gives it (`grouped` false: bare digits), from it on as
    /// `format_digit_compact` without a sign: "99,999", then "150K".
    std::string format_digit_grouping_and_compact(
        amount number, amount threshold, bool with_fraction = true, bool grouped = true) const;
    /// "04:05", "03:04:05" from an hour, "2d 03h" from a day. Fractions are cut; never below "00:00".
    std::string format_time_as_flash(double seconds) const;
    /// One of three forms, each ended by a line break: for 1, 21, 31, ... the first; for 2 to 4, 22 to 24, ... the
    /// second; else the third. Without three forms, the text as it is.
    std::string format_plural(std::string_view forms, amount number) const;
    /// Resolves each "[key:one|few|many]" of the text with the same rule for the number: "[count:day|days|days]".
    /// A tag with fewer than three forms takes its last.
    std::string format_plural_inner(std::string_view key, amount number, std::string_view text) const;
    /// Resolves the placeholders of a description: "{nbsp_char}" becomes a no-break space.
    std::string process_description_string(std::string_view text) const;
};

} // namespace city
