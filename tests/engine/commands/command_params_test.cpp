/*
 * Checks how number parameters are read: find_integer gives nothing for an absent or a fractional
 * value alike, while integer_or falls back only when the key is absent and throws for a bad value.
 */
#include "engine/commands/command.h"
#include "support/error.h"

#include <gtest/gtest.h>

namespace city {
namespace {

TEST(command_params, a_number_parameter_is_whole_or_the_command_is_refused)
{
    const command_params params{{"count", "3"}, {"half", "2.5"}, {"word", "lots"}, {"big", "4294967298"}};

    EXPECT_EQ(params.find_integer("count"), 3);
    EXPECT_EQ(params.find_integer("half"), std::nullopt);
    EXPECT_EQ(params.find_integer("word"), std::nullopt);
    EXPECT_EQ(params.find_integer("absent"), std::nullopt);

    EXPECT_EQ(params.integer_or("absent", 0), 0);
    EXPECT_EQ(params.integer_or("count", 0), 3);
    EXPECT_THROW(params.integer_or("word", 0), error);
    EXPECT_THROW(params.integer_or("half", 0), error);

    EXPECT_EQ(params.integer("count", 0, 3), 3);
    EXPECT_THROW(params.integer("count", 4, 9), error);
    // Cut to 32 bits, 4294967298 would become 2 and slip into the range.
    EXPECT_THROW(params.integer("big", 0, INT32_MAX), error);
    EXPECT_THROW(params.integer("absent"), error);
}

} // namespace
} // namespace city
