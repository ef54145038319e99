#include "neighborhood/panels/register.h"

#include "engine/engine.h"
#include "engine/commands/command.h"
#include "engine/module.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/panels/neighborhood_panel_dialogs.h"
#include "neighborhood/panels/ui_neighborhood_leave_dlg.h"
#include "neighborhood/panels/ui_neighborhood_level.h"
#include "neighborhood/panels/ui_neighborhood_level_up_dlg.h"
#include "neighborhood/panels/ui_neighborhood_message_dlg.h"
#include "neighborhood/panels/ui_neighborhood_offline_gifts_dlg.h"
#include "neighborhood/panels/ui_neighborhood_info.h"
#include "neighborhood/panels/ui_neighborhood_show_dlg.h"
#include "neighborhood/panels/ui_neighborhood_user_tooltip.h"

namespace city {
namespace {

using neighborhood::neighborhood_manager;

/// Nothing of the game opens the window of another clan yet: a step opens it on a cached clan.
void show_neighborhood_show_dlg(neighborhood_manager& manager, std::string_view id)
{
    show_dialog(neighborhood::ui_neighborhood_show_dlg,
        neighborhood::ui_neighborhood_show_params{
            .neighborhood_manager = &manager,
            .active_neighborhood = manager.get_neighborhood_info(std::string(id), true),
        });
}

} // namespace

void register_panels(engine& host)
{
    using namespace neighborhood;

    host.add_component<ui_neighborhood_info>().init();
    if (neighborhood_manager* manager = host.find_component<neighborhood_manager>())
        host.dialogs().add_opener("show_neighborhood_show_dlg", [manager](const command_params& arguments) {
            show_neighborhood_show_dlg(*manager, arguments.text("id"));
        });
    auto& modules = host.modules();
    modules.add<panels::ui_neighborhood_leave_dlg>(neighborhood::ui_neighborhood_leave_dlg);
    modules.add<panels::ui_neighborhood_level>(neighborhood::ui_neighborhood_level);
    modules.add<panels::ui_neighborhood_level_up_dlg>(neighborhood::ui_neighborhood_level_up_dlg);
    modules.add<panels::ui_neighborhood_message_dlg>(neighborhood::ui_neighborhood_message_dlg);
    modules.add<panels::ui_neighborhood_offline_gifts_dlg>(neighborhood::ui_neighborhood_offline_gifts_dlg);
    modules.add<panels::ui_neighborhood_show_dlg>(neighborhood::ui_neighborhood_show_dlg);
    modules.add<panels::ui_neighborhood_user_tooltip>(neighborhood::ui_neighborhood_user_tooltip);
}

} // namespace city
