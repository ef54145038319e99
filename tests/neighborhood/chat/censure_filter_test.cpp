#include "neighborhood/chat/censure_filter.h"

#include <gtest/gtest.h>

namespace city::neighborhood {
namespace {

TEST(censure_filter, masks_each_match_one_star_a_character_and_leaves_the_rest)
{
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

} // namespace
} // namespace city::neighborhood
