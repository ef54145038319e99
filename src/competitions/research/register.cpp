#include "competitions/research/register.h"

#include "competitions/research/additional_missions_manager.h"
#include "competitions/research/clover_dlg.h"
#include "competitions/research/competition_mission_complete_dlg.h"
#include "competitions/research/execute_budget_mission_cmd.h"
#include "competitions/research/gen_additional_missions_cmd.h"
#include "engine/engine.h"
#include "engine/module.h"

namespace city::competitions::research {

void register_research(engine& host)
{
    host.add_component<additional_missions_manager>(host);
    gen_additional_missions_init();
    execute_budget_mission_init();
    host.modules().add<clover_dlg>(clover_dlg_name);
    host.modules().add<competition_mission_complete_dlg>(competition_mission_complete_dlg_name);
}

} // namespace city::competitions::research
