#include "support/throttle.h"

#include <gtest/gtest.h>

namespace city {
namespace {

template <class Timer>
std::vector<millis> due_ticks(Timer timer)
{
    std::vector<millis> due;
    for (const millis tick : {0, 1000, 1001, 4500, 4501, 4502, 4503, 5400, 5500})
        if (timer.is_due(tick))
            due.push_back(tick);
    return due;
}

TEST(throttle, a_counter_catches_up_after_a_pause_and_a_throttle_does_not)
{
    EXPECT_EQ(due_ticks(tick_counter()), (std::vector<millis>{1001, 4500, 4501, 4502, 5400}));
    EXPECT_EQ(due_ticks(tick_throttle()), (std::vector<millis>{0, 1000, 4500, 5500}));
}

} // namespace
} // namespace city
