/*
 * Exercises reading, parsing and writing of JSON where the input is missing, mistyped, huge or
 * malformed.
 */
#include "support/json.h"

#include <gtest/gtest.h>

namespace city {
namespace {

TEST(json, what_is_missing_or_of_the_wrong_type_reads_as_absent)
{
    const auto record =
        *json_value::parse(R"({"count": "12", "id": 7, "none": null, "map": [], "list": [1], "word": "x"})");

    // Numbers and numeric strings convert both ways, whereas "word" is no number and yields the
    // fallback. Looking a name up in a number gives an absent view, so a chain of lookups needs no
    // check at each link.
    EXPECT_EQ(record["count"].integer(), 12);
    EXPECT_EQ(record["id"].text(), "7");
    EXPECT_FALSE(record["none"]);
    EXPECT_EQ(record["word"].number(5), 5);
    EXPECT_EQ(record["id"]["deeper"].at(0).text("fallback"), "fallback");
    EXPECT_TRUE(record["map"].amounts().empty());
    EXPECT_FALSE(record["list"].at(-1));
    EXPECT_FALSE(record["list"].at(1));
}

TEST(json, huge_numbers_keep_their_sign_and_leave_room_for_arithmetic)
{
    const auto numbers = *json_value::parse("[1e300, 18446744073709551615, 9223372036854775807]");
    for (const json_view number : numbers.view().elements()) {
        // Staying strictly below these limits means that adding one to small(), or multiplying
        // integer() by ms_per_second, cannot overflow.
        EXPECT_GT(number.small(), 0);
        EXPECT_LT(number.small(), std::numeric_limits<int>::max());
        EXPECT_GT(number.integer(), 0);
        EXPECT_LT(number.integer(), std::numeric_limits<std::int64_t>::max() / ms_per_second);
    }
}

TEST(json, a_bad_text_gives_nothing_and_a_reason)
{
    // The last text is well formed but nested 100,000 deep; it has to be refused with a reason
    // rather than exhaust the stack.
    for (const std::string& text :
        {std::string(), std::string("{\"a\": }"), std::string(100'000, '[') + std::string(100'000, ']')}) {
        std::string problem;
        EXPECT_FALSE(json_value::parse(text, &problem));
        EXPECT_NE(problem, "");
    }
}

TEST(json, a_record_written_back_keeps_its_unknown_members)
{
    const auto stored = *json_value::parse(R"({"foreign": [1], "old": 1})");
    json_value changed = stored;
    // push turns the string into an array holding just 0.5. The copy is independent, so stored
    // keeps "old".
    changed.set("count", 3.0).set("list", json_value("no array").push(0.5)).erase("old");

    EXPECT_EQ(changed.dump(), R"({"count":3,"foreign":[1],"list":[0.5]})");
    EXPECT_EQ(stored.dump(), R"({"foreign":[1],"old":1})");
    EXPECT_NO_THROW(json_value("\xff").dump());
}

} // namespace
} // namespace city
