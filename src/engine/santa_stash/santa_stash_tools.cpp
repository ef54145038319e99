/*
 * Makes the mine entrance's action open the window registered as "santa_stash_recorder", ignoring
 * the tapped object and passing no arguments.
 */
#include "engine/santa_stash/santa_stash_tools.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"

namespace city {

void register_santa_stash_entrance_action(engine& host)
{
    host.scene_view().add_action(action_show_santa_stash_dlg,
        [](game_object&, const vorn_action_params&) { framework().dialogs().use_opener("santa_stash_recorder", {}); });
}

} // namespace city
