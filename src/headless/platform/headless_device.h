#pragma once

#include "engine/clock.h"

namespace city {
class engine;
}

namespace city::headless {

/// The moment at which every game starts.
constexpr clock_start headless_start{.tick = 10'000, .server_time = 1'700'000'000'000};

/// What the stand-in's device and build say of themselves.
void describe_headless_device(engine& host);

} // namespace city::headless
