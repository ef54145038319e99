/*
 * Adds the emblem model to the engine, offers it as the emblem_model_service, and ties four window
 * classes to the dialog names they are created by.
 */
#include "neighborhood/dialogs/register_dialogs.h"

#include "engine/engine.h"
#include "engine/module.h"
#include "engine/ui/windows.h"
#include "neighborhood/dialogs/neighborhood_emblem.h"
#include "neighborhood/dialogs/ui_neighborhood_confirm_dlg.h"
#include "neighborhood/dialogs/ui_neighborhood.h"
#include "neighborhood/dialogs/ui_neighborhood_create_dlg.h"
#include "neighborhood/dialogs/ui_neighborhood_edit_emblem.h"

namespace city::neighborhood {

void register_dialogs(engine& host)
{
    host.plug_in<emblem_model_service>(&host.add_component<neighborhood_emblem>());

    auto& modules = host.modules();
    modules.add<dialogs::ui_neighborhood_confirm_dlg>(ui_neighborhood_confirm_dlg);
    modules.add<dialogs::ui_neighborhood_edit_emblem>(ui_neighborhood_edit_emblem);
    modules.add<dialogs::ui_neighborhood_create_dlg>(ui_neighborhood_create_dlg);
    modules.add<dialogs::ui_neighborhood>(ui_neighborhood_dlg);
    // A second main window is created under ui_neighborhood_dlg and takes this tag in
    // on_post_init_dialog, so the tag has no module of its own.
    host.windows().declare_tag(ui_neighborhood_second_tag);
}

} // namespace city::neighborhood
