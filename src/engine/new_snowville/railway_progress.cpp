/*
 * Binds one scene action to a modal rewards window; the handler ignores its object and parameters,
 * so the same window opens whatever triggered it.
 */
#include "engine/new_snowville/railway_progress.h"

#include "engine/engine.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"

namespace city {

void register_engine_new_snowville(engine& host)
{
    host.scene_view().add_action(
        action_show_new_snowville_railway_progress, [](game_object&, const vorn_action_params&) {
            create_dialog("new_snowville_railroad_rewards_dlg").do_modal();
        });
}

} // namespace city
