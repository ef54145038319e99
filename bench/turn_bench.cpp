#include "app/features.h"
#include "engine/clock.h"
#include "headless/game_driver.h"

#include <benchmark/benchmark.h>

namespace city {
namespace {

constexpr millis frame_time = 16;

/// What the logic costs a frame in which nothing happens.
void idle_turn(benchmark::State& state)
{
    headless::game_driver driver({register_features});
    driver.start();
    engine& host = framework();
    host.log().set_sink({});

    for ([[maybe_unused]] auto each : state) {
        host.clock().advance(frame_time);
        host.turn();
    }
}
BENCHMARK(idle_turn);

} // namespace
} // namespace city
