/*
 * Makes both competition dialogs known to the engine under their names, and also offers the top
 * dialog as a quest window, whose opener ignores the quest it is given.
 */
#include "military/competition/register.h"

#include "engine/engine.h"
#include "engine/quests/quest_windows.h"
#include "military/competition/military_competition_top_dlg.h"
#include "military/competition/military_raiting_up_dlg.h"

namespace city::military {

void register_competition(engine& host)
{
    host.modules().add<military_competition_top_dlg>(military_competition_top_dlg::name);
    host.modules().add<military_raiting_up_dlg>(military_raiting_up_dlg_name);
    quest_windows().add_window(military_competition_top_dlg::name,
        [](const vorn_quest&) { return show_dialog(military_competition_top_dlg::name); });
}

} // namespace city::military
