/*
 * Pins down the conventions of vectors, rectangles and colours that a caller could easily assume
 * otherwise, the colours already at compile time.
 */
#include "support/geometry.h"

#include <gtest/gtest.h>

namespace city {
namespace {

TEST(geometry, the_two_orders_of_vectors_differ)
{
    // Here x settles <, since 1 < 2, but <= also looks at y and fails on 5 > 3. So a < b does not
    // imply a <= b.
    EXPECT_TRUE(vector2(1, 5) < vector2(2, 3));
    EXPECT_FALSE(vector2(1, 5) <= vector2(2, 3));
}

TEST(geometry, a_number_on_the_left_stands_for_both_components)
{
    EXPECT_EQ(10 - vector2(1, 2), vector2(9, 8));
    EXPECT_EQ(10 / vector2(2, 5), vector2(5, 2));
}

TEST(geometry, directions_survive_the_zero_vector)
{
    // (2*4 + 3*0) / 16 = 0.5 of (4, 0) is (2, 0). A zero vector would make that 0 / 0, hence the
    // zero results expected below.
    EXPECT_EQ(vector2(2, 3).projectOn({4, 0}), vector2(2, 0));
    EXPECT_EQ(vector2(0, -4).normalized(), vector2(0, -1));
    EXPECT_LT(distance(vector2(1, 2).rotated(std::acos(0)), {-2, 1}), 1e-12);
    EXPECT_EQ(vector2(2, 3).projectOn({}), vector2());
    EXPECT_EQ(vector2().normalized(), vector2());
}

TEST(geometry, an_edge_is_not_inside_but_belongs_to_one_neighbour)
{
    const rectangle square{0, 0, 10, 10};
    EXPECT_TRUE(vector2(5, 5).is_inside(square));
    EXPECT_FALSE(vector2(0, 5).is_inside(square));
    EXPECT_TRUE(covers(square, {0, 5}));
    EXPECT_FALSE(covers(square, {10, 5}));
}

// Bytes and shares are both bare numbers: a colour names which it is given.
static_assert(!std::is_constructible_v<rgba, double, double, double, double>);
static_assert(!std::is_constructible_v<rgba, int, int, int>);
static_assert(rgba::from_bytes(211, 3, 9) == rgba::from_shares(211.0 / 255, 3.0 / 255, 9.0 / 255));
static_assert(rgba() == rgba::from_shares(1, 1, 1, 1));

} // namespace
} // namespace city
