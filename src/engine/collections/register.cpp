/*
 * Registers the scene action that opens the window of the center of unique structures, whatever
 * object or parameters come with it.
 */
#include "engine/collections/register.h"

#include "engine/engine.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"

namespace city {

void register_engine_collections(engine& host)
{
    host.scene_view().add_action(action_show_center_of_unique_structures_dlg,
        [](game_object&, const vorn_action_params&) { show_dialog("center_of_unique_structures_dlg"); });
}

} // namespace city
