/*
 * Picks the one widget that tells what the next stage of a plane improves.
 */
#include "craft/airplanes/craft_airplanes_upgrade.h"

#include "craft/airplanes/airplane_fleet.h"

namespace city::craft {

void craft_airplanes_upgrade::fill_next_stage(const object_info& next)
{
    fill_after_half_widgets(next);

    const airplane_info& before = airplane_info_of(*curr_object_info);
    const airplane_info& after = airplane_info_of(next);
    // The order of the tests decides what is shown: slots win over super slots, and the flight
    // time is left for when neither grows. Going from 3 slots to 4 shows 1 in "plus_one_widget".
    if (const int slots = after.order_slots_count - before.order_slots_count; slots > 0)
        set_property_widget("plus_one_widget", {slots});
    else if (const int super_slots = after.super_slots_count - before.super_slots_count; super_slots > 0)
        set_property_widget("plus_gift_widget", {super_slots});
    else
        set_property_widget("plus_time_widget", {flight_time_reduction(after.flight_time_coeff), "-", "%"});
}

} // namespace city::craft
