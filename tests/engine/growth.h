#pragma once

#include <ctime>

namespace city {

/// How much more each item costs at `size` than at a tenth of it: about 1 for work that grows with its input, 10 for
/// work that grows with its square. `seconds_for(n)` prepares n items and returns the seconds of the part that counts;
/// each size runs three times and its fastest run counts, which a busy machine disturbs least.
inline double growth_per_item(int size, const std::function<double(int)>& seconds_for)
{
    const auto fastest = [&](int items) {
        double best = seconds_for(items);
        for (int round = 1; round < 3; ++round)
            best = std::min(best, seconds_for(items));
        return best / items;
    };
    const double small = fastest(size / 10);
    return fastest(size) / std::max(small, 1e-12);
}

/// The processor time that `work` takes on this thread: other programs on the machine do not count in it.
inline double seconds_of(const std::function<void()>& work)
{
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
    };
    const double start = now();
    work();
    return now() - start;
}

} // namespace city
