#include "neighborhood/panels/register.h"

#include "engine/engine.h"
#include "engine/module.h"
#include "neighborhood/panels/neighborhood_panel_dialogs.h"
#include "neighborhood/panels/ui_neighborhood_leave_dlg.h"
#include "neighborhood/panels/ui_neighborhood_level.h"
#include "neighborhood/panels/ui_neighborhood_level_up_dlg.h"
#include "neighborhood/panels/ui_neighborhood_message_dlg.h"
#include "neighborhood/panels/ui_neighborhood_offline_gifts_dlg.h"

namespace city {

void register_panels(engine& host)
{
    using namespace neighborhood;

    auto& modules = host.modules();
    modules.add<panels::ui_neighborhood_leave_dlg>(neighborhood::ui_neighborhood_leave_dlg);
    modules.add<panels::ui_neighborhood_level>(neighborhood::ui_neighborhood_level);
    modules.add<panels::ui_neighborhood_level_up_dlg>(neighborhood::ui_neighborhood_level_up_dlg);
    modules.add<panels::ui_neighborhood_message_dlg>(neighborhood::ui_neighborhood_message_dlg);
    modules.add<panels::ui_neighborhood_offline_gifts_dlg>(neighborhood::ui_neighborhood_offline_gifts_dlg);
}

} // namespace city
