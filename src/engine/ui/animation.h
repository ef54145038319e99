#pragma once

#include "support/geometry.h"
#include "support/types.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace city {

/// A description of movement, started with `widget::add_animator`. It runs on the tick clock, from the next turn, and
/// to its end even when the widget is destroyed; only `cancel_animation` stops it. So its events need `guard`.
class animator {
public:
    /// Appends to a sequence or group.
    animator& add(animator next);
    animator& use_cubic_in();
    animator& use_cubic_out();
    animator& use_sine_in_out();
    /// Maps the share of the time gone, 0 to 1, to the share of the movement shown.
    animator& use_curve(std::function<double(double)> curve);

    struct step;
    explicit animator(std::shared_ptr<step> root) : m_root(std::move(root)) {}
    const std::shared_ptr<step>& root() const { return m_root; }

private:
    std::shared_ptr<step> m_root;
};

/// Durations are in seconds.
namespace animation {

animator sequence(std::vector<animator> steps = {});
/// A sequence that starts over until it is cancelled or its widget is gone.
animator repeat(std::vector<animator> steps = {});
animator group(std::vector<animator> parts = {});

animator alpha(double from, double to, double duration);
animator scale(double from, double to, double duration);
/// The height alone, as a chest squashes when it lands.
animator scale_height(double from, double to, double duration);
animator rotate(double from, double to, double duration);
animator translate(vector2 from, vector2 to, double duration);
animator parabola_translate(vector2 from, vector2 to, double duration);
animator pause(double duration);
animator event(callback fn);

} // namespace animation
} // namespace city
