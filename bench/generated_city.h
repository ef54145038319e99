#pragma once

#include "headless/game_driver.h"

namespace city::bench {

constexpr int usual_object_count = 5'000;

/// The sample city's state as JSON, filled up to `usual_object_count` objects, of which every twentieth is at work,
/// and then with further idle ones.
std::string generate_state(int further_idle_objects = 0);

/// The whole game on a generated city, with nobody listening to the log.
class generated_city {
public:
    /// `preparation` is scenario lines, played once the city stands.
    explicit generated_city(std::string_view preparation = "", int further_idle_objects = 0);

    static void load(std::string_view state_text);
    static void next_frame();

private:
    headless::game_driver m_driver;
};

/// In seconds, for benchmarks that time only a part of each round.
double time_of(const callback& work);

} // namespace city::bench
