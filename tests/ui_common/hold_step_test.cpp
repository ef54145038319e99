/*
 * Checks the step of a held control against its repeat number and range, at the edges of the
 * bands.
 */
#include "ui_common/hold_step.h"

#include <gtest/gtest.h>

namespace city {
namespace {

TEST(hold_step, a_held_control_speeds_up_by_its_share_of_the_range)
{
    struct step_case {
        int range;
        std::array<int, 5> steps; ///< At the repeats 4, 5, 10, 20 and 21: each the last or first of its band.
    };
    const std::array<int, 5> repeats{4, 5, 10, 20, 21};
    // The rows fit range divided by 100, 50, 30 and 15, rounded down and at least 1. For 1000 that
    // is 10, 20, 33 and 66; for 60 at repeat 5, 60 / 100 is raised to 1.
    for (const auto& [range, steps] : {step_case{1000, {1, 10, 20, 33, 66}}, {300, {1, 3, 6, 10, 20}},
             {120, {1, 1, 2, 4, 8}}, {60, {1, 1, 1, 2, 4}}, {29, {1, 1, 1, 1, 1}}, {0, {1, 1, 1, 1, 1}}})
        for (std::size_t band = 0; band < repeats.size(); ++band)
            EXPECT_EQ(get_iter_step(repeats[band], range), steps[band]) << range << " at repeat " << repeats[band];
    EXPECT_EQ(get_iter_step(1, 1000), 1) << "the first repeat is one unit";
    EXPECT_EQ(get_iter_step(6, 1000), 20) << "the sixth repeat divides by 50";
    EXPECT_EQ(get_iter_step(400, 300), 20) << "a long hold keeps the last band";
}

} // namespace
} // namespace city
