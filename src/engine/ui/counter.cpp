/*
 * Makes and updates the badge: create_counter hangs it, hidden, in a top corner of its holder, and
 * the two setters write its caption and decide whether it shows.
 */
#include "engine/ui/counter.h"

#include "engine/engine.h"
#include "engine/ui/layouts.h"
#include "support/text.h"

namespace city {

widget create_counter(const widget& holder, counter_corner corner, counter_widget_gui_type look)
{
    constexpr double side = 24;
    const rectangle room = holder.rect();
    // y grows upwards, so both corners share one y: in a holder of 100 by 60 the badge sits at y
    // 36, with x 76 or 0.
    const rectangle place{corner == counter_corner::right_top ? room.width - side : 0, room.height - side, side, side};
    return framework()
        .json_ui_manager()
        .create_widget(holder, "city_counter_widget", place)
        .set_tag("counter")
        .set_image_name(look == counter_widget_gui_type::red ? "counter_red" : "counter_green")
        .hide();
}

void set_value_for_simple_counter(const widget& counter, amount value)
{
    counter.set_visible(value > 0).set_caption(to_text(value));
}

void set_value_for_interval_counter(const widget& counter, amount current, amount total)
{
    counter.set_visible(total > 0).set_caption(fmt::format("{}/{}", current, total));
}

} // namespace city
