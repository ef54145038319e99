/*
 * Feeds chat lines to censure_filter::censure and compares the masked result, first for a table of
 * short lines and then for one very long line held to a time limit. The filter is called as a
 * static function, so no case depends on the one before it.
 */
#include "neighborhood/chat/censure_filter.h"

#include <chrono>
#include <gtest/gtest.h>

namespace city::neighborhood {
namespace {

TEST(censure_filter, masks_each_match_one_star_a_character_and_leaves_the_rest)
{
    // Stars count characters, not UTF-8 bytes: four Cyrillic letters take eight bytes and give
    // four stars. Separators inside a match are masked too, so "f u_c*k" becomes seven stars. Only
    // some words are matched across separators: "s hit" and "б ля" stay as they are.
    struct {
        std::string_view text;
        std::string_view masked;
    } const cases[] = {
        {"", ""},
        {"Good morning, neighbours!", "Good morning, neighbours!"},
        {"сука", "****"},
        {"пизда", "*****"},
        {"СуKа", "****"},
        {"fUсk", "****"},
        {"f u_c*k", "*******"},
        {"п и з д а", "*********"},
        // Any white space parts the letters, a no-break, an em, a narrow or an ideographic space as well as a blank;
        // a zero-width space is no white space.
        {"f\u00A0u\u3000c\u2009k", "*******"},
        {"п\u00A0и\u2003з\u202Fд\u3000а", "*********"},
        {"f\u200Buck", "f\u200Buck"},
        {"hotfuckers", "hot****ers"},
        {"fuck and fuck", "**** and ****"},
        {"shit", "****"},
        {"s hit", "s hit"},
        {"распиздяй ты", "********* ты"},
        {"блядь", "*****"},
        {"бля", "***"},
        {"б ля", "б ля"},
        {"привет, сосед", "привет, сосед"},
    };
    for (const auto& [text, masked] : cases)
        EXPECT_EQ(censure_filter::censure(text), masked) << text;
}

TEST(censure_filter, a_long_message_full_of_matches_costs_its_length)
{
    // Each round adds five characters, so the text is 40,000 long with 8,000 matches.
    constexpr int words = 8'000;
    std::string text;
    std::string masked;
    for (int word = 0; word < words; ++word) {
        text += "shit ";
        masked += "**** ";
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(censure_filter::censure(text), masked);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

} // namespace
} // namespace city::neighborhood
