#pragma once

#include "engine/ui/view_module.h"

namespace city::neighborhood {

/// A popup over a clan window (the member actions tooltip, a picker): it goes when the player presses outside it.
class neighborhood_popup {
public:
    virtual ~neighborhood_popup() = default;
    /// Lets go of the input and destroys the popup.
    virtual void release_widget() = 0;
};

/// What a clan window does with each touch while it holds a popup: a press outside the popup's screen rectangle
/// releases it and forgets it. A press inside, or a popup without its module, changes nothing.
void release_popup_on_press_outside(const touch_event& touch, widget& popup);

} // namespace city::neighborhood
