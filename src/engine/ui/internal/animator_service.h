#pragma once

// The inside of animators: for the engine. Features use engine/ui/animation.h.

#include "engine/ui/animation.h"
#include "engine/ui/widget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace city {

struct animator::step {
    enum class shape { single, sequence, group, repeat };
    enum class easing { none, cubic_in, cubic_out, sine_in_out, custom };

    shape form = shape::single;
    easing ease = easing::none;          ///< Passes on to the steps inside that have none of their own.
    std::function<double(double)> curve; ///< Of `easing::custom`.
    std::vector<animator> steps;

    millis duration = 0;
    /// Shows a share of the movement, from 0 to 1.
    std::function<void(const widget&, double)> show;
    callback on_end;
};

/// The animators that are running. However far the clock has moved since the last turn, the events that have come due
/// fire in the order of their times; a repeat that has fallen behind leaves out the rounds that it missed.
class animator_service {
public:
    /// A widget is known by its node, which outlasts it for this purpose.
    using target = std::weak_ptr<widget_node>;

    void start(const animator& animation, const target& moved);
    void cancel(const target& moved);

    void update(millis tick);
    /// Drops every animator without firing its events.
    void shut_down() { m_runs.clear(); }

private:
    struct run;
    struct due {
        millis end;
        std::uint64_t order;
        std::shared_ptr<run> running;

        /// A heap keeps its greatest on top: the earliest end, and of one end the run begun first.
        bool operator<(const due& other) const { return std::tie(other.end, other.order) < std::tie(end, order); }
    };

    void add_run(const animator::step& root, const target& moved, millis start, bool is_waiting);
    /// Queues the run's next step when it is due by the tick that the update walks to.
    void offer(const std::shared_ptr<run>& running);
    void finish_track(run& running, millis tick);

    std::vector<std::shared_ptr<run>> m_runs;
    std::uint64_t m_runs_added = 0;
    /// While an update walks: the steps that are due by its tick, earliest first, and of one time in the order their
    /// runs began; a heap, so that many steps ending together cost no walk of every run for each.
    std::vector<due> m_due;
    std::optional<millis> m_walk_tick;
};

} // namespace city
