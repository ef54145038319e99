#include "ui_common/hold_step.h"

#include <algorithm>

namespace city {

int get_iter_step(int counter, int range)
{
    constexpr int first_accelerated = 5;
    if (counter < first_accelerated)
        return 1;
    // The fifth repeat divides by 100, not by 50.
    const int divisor = counter == first_accelerated ? 100 : counter <= 10 ? 50 : counter <= 20 ? 30 : 15;
    return std::max(range > divisor ? range / divisor : 1, 1);
}

} // namespace city
