/*
 * Fixes how text and numbers turn into each other, and how splitting, formatting and replacing
 * treat odd input.
 */
#include "support/text.h"

#include <gtest/gtest.h>

namespace city {
namespace {

TEST(text, whole_numbers_are_bare_and_others_lose_their_noise)
{
    const std::pair<double, const char*> cases[] = {
        {3, "3"}, {-0.0, "0"}, {0.1 + 0.2, "0.3"}, {1'700'000'000'000'001, "1700000000000001"}, {1e300, "1e+300"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(to_text(number), text);
}

TEST(text, only_a_whole_finite_number_is_read)
{
    EXPECT_EQ(to_number(" -2.5\n"), -2.5);
    // The fraction is cut towards zero, where rounding down would give -3.
    EXPECT_EQ(to_integer("-2.9"), -2);
    for (const char* text : {"", " ", "12x", "1 2", "nan", "inf", "1e999"})
        EXPECT_EQ(to_number(text), std::nullopt) << text;
}

TEST(text, an_exact_integer_is_digits_and_nothing_else)
{
    // 4294967298 is 2^32 + 2 and would shrink to 2 in 32 bits. One above INT64_MAX is refused
    // here, while to_integer saturates.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {{" 7 ", 7}, {"-3", -3},
        {"4294967298", 4294967298}, {"9223372036854775807", INT64_MAX}, {"9223372036854775808", std::nullopt},
        {"2.5", std::nullopt}, {"3.0", std::nullopt}, {"1e3", std::nullopt}, {"lots", std::nullopt},
        {"", std::nullopt}, {"+4", std::nullopt}, {"0x10", std::nullopt}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(to_exact_integer(text), expected) << text;
}

TEST(text, a_split_keeps_every_piece)
{
    using pieces = std::vector<std::string>;
    const std::pair<std::string_view, pieces> cases[] = {
        {"a,b", {"a", "b"}}, {"a,,b", {"a", "", "b"}}, {",a", {"", "a"}}, {"a", {"a"}}, {"", {""}}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(split_keeping_empty(text, ','), expected) << text;
}

TEST(text, huge_numbers_saturate)
{
    EXPECT_EQ(to_integer("1e300"), to_integer("9223372036854775807"));
    // The limits are symmetric, so negating a saturated value cannot overflow.
    EXPECT_EQ(to_whole(-HUGE_VAL), -to_whole(1e300));
    EXPECT_EQ(to_whole(std::nan("")), 0);
}

TEST(text, the_checked_formatter_fills_what_it_knows_and_leaves_the_rest)
{
    EXPECT_EQ(format_checked("+%d%% %i %u %s %@", {12.9, -1, "7", "a", 2.5}), "+12% -1 7 a 2.5");
    EXPECT_EQ(format_checked("%.1f %0.1f", {2, 0.26}), "2.0 0.3");
    // Unknown or incomplete specifiers stay as they are and use up no argument: the 1 still
    // reaches %d.
    EXPECT_EQ(format_checked("%n %x %5000d %d %.1 %", {1}), "%n %x %5000d 1 %.1 %");
    // "word" does not fit %d, which stays, yet the argument is spent. The first %s then receives
    // the text "%s", which is not expanded again, and the last one has no argument left.
    EXPECT_EQ(format_checked("%d %s %s", {"word", "%s"}), "%d %s %s");
}

TEST(text, a_replacement_is_not_searched_again)
{
    EXPECT_EQ(replace_all("aba", "a", "aa"), "aabaa");
    // An empty pattern would match at every position, so it replaces nothing.
    EXPECT_EQ(replace_all("ab", "", "x"), "ab");
}

} // namespace
} // namespace city
