/*
 * Stores the picture's name in the frame style of the window's control, which then reacts through
 * `on_changed`.
 */
#include "engine/ui/window_background.h"

#include "engine/ui/internal/window_control.h"

namespace city {

void set_background_resource(const window& target, std::string_view resource)
{
    change_control<window_control>(target, [&](window_control& control) {
        control.style.background_resource = resource;
        control.on_changed();
    });
}

} // namespace city
