/*
 * Turns a press outside a popup into its release, judged by the touch's first point.
 */
#include "neighborhood/panels/neighborhood_popup.h"

#include "core/ui_utils.h"

namespace city::neighborhood {

void release_popup_on_press_outside(const touch_event& touch, widget& popup)
{
    if (touch.action != touch_action_press || !popup)
        return;
    const vector2 point = touch.get_point(0);
    if (ui_utils::point_in_rect(point.x, point.y, popup.screen_rect()))
        return;
    auto* module = popup.scripting_object<neighborhood_popup>();
    if (!module)
        return;
    // The module is fetched before this, as the lookup goes through the handle being emptied.
    popup = {};
    module->release_widget();
}

} // namespace city::neighborhood
