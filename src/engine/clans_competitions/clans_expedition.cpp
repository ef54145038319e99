/*
 * Registers the scene action that opens the expedition window, passing the action's int value on
 * as the event id and leaving the page empty.
 */
#include "engine/clans_competitions/clans_expedition.h"

#include "engine/engine.h"
#include "engine/scene/action.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"

namespace city {

void register_clans_expedition_action(engine& host)
{
    host.scene_view().add_action(action_show_clans_expedition_dlg, [](game_object&, const vorn_action_params& params) {
        show_dialog(clans_expedition_dlg_name, clans_expedition_dlg_params{.event_id = params.int_value});
    });
}

} // namespace city
