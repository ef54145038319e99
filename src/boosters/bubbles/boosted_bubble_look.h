#pragma once

#include "engine/ui/widget.h"

namespace city::boosters {

/// A timer's colour over a boosted factory.
constexpr rgba boosted_timer_color = rgba::from_bytes(254, 240, 0);

/// The look of a bubble over a boosted factory: the frame without its shadow, the glow around it, the lit tail, and
/// the sun that turns behind it. Answers the sun, whose turning ends with `cancel_animation`. The bubble's layout has
/// "bubble", "bubble_light", "tail", "tail_light" and "bubble_sun".
widget show_boosted_bubble_look(const widget& bubble_view);

} // namespace city::boosters
