/*
 * Connects a bubble's button to the engine action that shows the restart window, handing over the
 * event's id as the action's integer value.
 */
#include "offers/restarts/restart_event_place_bubble.h"

#include "engine/model/game_object.h"
#include "engine/model/object_states.h"
#include "engine/offers/restart_events.h"

namespace city::offers {

void restart_event_place_bubble::set_content()
{
    load_content("restart_event_place_bubble");
    const game_object* object = get_object();
    // The content is already loaded here, but for anything except a building place the button gets
    // no action.
    if (!object || !object->info().facet<object_states_info>().is_buildingplace)
        return;
    const restart_event_place* place = object->facet<restart_event_place>();
    // A place without the facet passes 0 as its id.
    const std::int64_t restart_event_id = place ? place->restart_event_id : 0;
    child("show_button").set_action([this, restart_event_id] {
        vorn_action_params params = create_action_params();
        params.int_value = restart_event_id;
        use_action(action_show_restart_event_dlg, params);
    });
}

} // namespace city::offers
