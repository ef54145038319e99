/*
 * Registers the railway competition's dialogs and widgets with the engine under their own names,
 * and lets quests open the top dialog. The quest window and the module share one name, so the
 * callback's show_dialog asks for the dialog added just before.
 */
#include "transport/railway_competition/register.h"

#include "engine/engine.h"
#include "engine/quests/quest_windows.h"
#include "transport/railway_competition/railway_competition_rating_up_dlg.h"
#include "transport/railway_competition/railway_competition_top_cell.h"
#include "transport/railway_competition/railway_competition_top_dlg.h"
#include "transport/railway_competition/railway_competition_user_info_popup.h"

namespace city::transport {

void register_railway_competition(engine& host)
{
    auto& modules = host.modules();
    modules.add<railway_competition_top_dlg>(railway_competition_top_dlg::name);
    modules.add<railway_competition_rating_up_dlg>(railway_competition_rating_up_dlg::name);
    modules.add<railway_competition_top_cell>(railway_competition_top_cell::name);
    modules.add<railway_competition_user_info_popup>(railway_competition_user_info_popup::name);
    // The quest is ignored: each one opens the same dialog, without being handed to it.
    quest_windows().add_window(railway_competition_top_dlg::name,
        [](const vorn_quest&) { return show_dialog(railway_competition_top_dlg::name); });
}

} // namespace city::transport
