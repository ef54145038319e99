/*
 * Switches a bubble layout to its boosted look by swapping the frame image, showing the glow and
 * the lit tail, and centring a sun that keeps turning.
 */
#include "boosters/bubbles/boosted_bubble_look.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/platform/device.h"
#include "engine/ui/animation.h"

namespace city::boosters {
namespace {

constexpr double sun_turn_seconds = 15;

// The offsets widen the frame: off a tablet, a 100 by 50 frame at 0,0 gives a glow at -22,-20
// sized 144 by 91.
rectangle light_around(const rectangle& frame)
{
    const rectangle glow = framework().device().is_tablet ? rectangle{-36, -37, 76, 76} : rectangle{-22, -20, 44, 41};
    return {frame.x + glow.x, frame.y + glow.y, frame.width + glow.width, frame.height + glow.height};
}

} // namespace

widget show_boosted_bubble_look(const widget& bubble_view)
{
    bubble_view.child("bubble").set_image_name(ui_utils::get_device_texture_name("qelta_bubble_no_shadow"));
    bubble_view.child("bubble_light").set_rect(light_around(bubble_view.client_rect())).show();
    bubble_view.child("tail").hide();
    const widget tail = bubble_view.child("tail_light").show();

    const widget sun = bubble_view.child("bubble_sun").show();
    // Half the lit tail counts into the height: a 100 by 60 bubble, a tail 20 high and a 40 by 40
    // sun put the sun at 30,15.
    const vector2 lit_size = size_of(bubble_view.rect()) + vector2(0, tail.rect().height / 2);
    sun.set_position((lit_size - size_of(sun.rect())) / 2);
    sun.set_anchor(size_of(sun.rect()) / 2);
    sun.add_animator(animation::repeat({animation::rotate(360, 0, sun_turn_seconds)}));
    return sun;
}

} // namespace city::boosters
