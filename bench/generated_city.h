#pragma once

#include "headless/game_driver.h"

namespace city::bench {

constexpr int usual_object_count = 5'000;

/// The sample city's state as JSON, filled up to `object_count` objects, of which every twentieth is at work.
std::string generate_state(int object_count = usual_object_count);

/// The whole game on a generated city that holds every feature's field objects and state, with nobody listening to the
/// log unless the setup asks to hear it.
///
/// The city is the sample city, one object of each type that a scenario places, and the managers' states that the
/// scenarios' preparation files (`scenarios/**/*.steps`) leave behind, filled up with ordinary objects to
/// `usual_object_count`, and then with further idle ones.
class generated_city {
public:
    struct options {
        /// Scenario lines, played once the city stands.
        std::string_view preparation;
        int further_idle_objects = 0;
        std::function<void(const log_line&)> on_line;
    };

    explicit generated_city(options setup);
    explicit generated_city(std::string_view preparation = "", int further_idle_objects = 0)
        : generated_city(options{preparation, further_idle_objects})
    {
    }

    headless::game_driver& driver() const { return m_driver; }
    /// Plays scenario lines; the first that fails raises an error.
    void play(std::string_view lines, const std::string& file) const;
    /// Plays them with the expectations left out, and tells of a step that fails.
    void prepare(std::string_view lines, const std::string& file = "preparation") const;
    /// Plays the lines of a scenario before the first one that begins with `step`, as `prepare` does. The step itself
    /// is the scenario's own, in the form in which it can be played again; it is missing if the scenario lacks it.
    std::optional<std::string> prepare_until(const std::string& scenario, std::string_view step) const;

    static void load(std::string_view state_text);
    static void next_frame();

private:
    mutable headless::game_driver m_driver;
};

/// In seconds, for benchmarks that time only a part of each round.
double time_of(const callback& work);

} // namespace city::bench
