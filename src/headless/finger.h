#pragma once

#include "engine/ui/widget.h"

#include <optional>
#include <string>

/// The player's finger. It goes through the window system's hit tests, and runs no turn.
namespace city::headless::finger {

/// Scrolls the lists around the widget until it is in view, and gives the best screen point to touch it at.
vector2 aim_at(const widget& target);
/// The middle of the widget where it stands now, with no list scrolled: where a finger that is down goes on it.
/// Nothing where the middle is off the screen or outside a list around it, which shows other cells there.
std::optional<vector2> in_sight(const widget& target);
/// A tap, or the press that begins a drag, which a part of the widget may take.
enum class touch { tap, drag };

/// Why a touch at `aim_at` would not reach the widget; nothing when it would.
std::optional<std::string> obstacle_to(const widget& target, touch kind = touch::tap);

/// A press and its release at the point, as a port forwards them: to the windows, and the tap to the field, which
/// hears of it only where the windows leave it (`window_system::takes_touch_at`).
void tap(vector2 point);

/// A button that counts while a finger holds it: it hears the finger go down (a "lumo_touch_button", or an action on
/// the touch) and come up, and has no action for a tap.
bool is_hold_button(const widget& target);

} // namespace city::headless::finger
