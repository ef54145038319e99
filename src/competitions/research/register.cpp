/*
 * Plugs the research competition feature into the engine: the manager of the additional missions,
 * the two command initialisers, a refusal for pack purchases, the windows by name and the openers
 * on the engine's dialogs. It is a plain run of registrations and keeps no state of its own.
 */
#include "competitions/research/register.h"

#include "competitions/research/additional_missions_manager.h"
#include "competitions/research/clover_dlg.h"
#include "competitions/research/clover_utils.h"
#include "competitions/research/competition_mission_complete_dlg.h"
#include "competitions/research/execute_budget_mission_cmd.h"
#include "competitions/research/gen_additional_missions_cmd.h"
#include "competitions/research/research_competition_dlg.h"
#include "competitions/research/research_competition_launch_dlg.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/module.h"
#include "engine/ui/dialogs.h"

namespace city::competitions::research {

void register_research(engine& host)
{
    host.add_component<additional_missions_manager>(host);
    gen_additional_missions_init();
    execute_budget_mission_init();
    host.component<purchase_rules>().pack_refusals.emplace_back(clover_utils::purchase_refusal);
    // The window is registered under the same constant that the other windows pass to show_dialog,
    // so the name must stay shared between the two.
    host.modules().add<clover_dlg>(clover_dlg_name);
    host.modules().add<competition_mission_complete_dlg>(competition_mission_complete_dlg_name);
    host.modules().add<research_competition_dlg>(research_competition_dlg_name);
    host.modules().add<research_competition_launch_dlg>(research_competition_launch_dlg_name);
    add_research_competition_openers(host.dialogs());
}

} // namespace city::competitions::research
