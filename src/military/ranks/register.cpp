/*
 * Registers the windows of the ranks with the engine: first those of
 * register_military_rank_windows, then five window classes as modules, each under its own name
 * constant. A new window of this folder needs its line here too.
 */
#include "military/ranks/register.h"

#include "engine/engine.h"
#include "military/ranks/military_rank_alert.h"
#include "military/ranks/military_rank_info_dlg.h"
#include "military/ranks/points_vv_level_up_dlg.h"
#include "military/ranks/undeveloped_military.h"
#include "military/war_effect_dlg.h"

namespace city::military {

void register_ranks(engine& host)
{
    register_military_rank_windows(host);

    auto& modules = host.modules();
    modules.add<military_rank_info_dlg>(military_rank_info_dlg_name);
    modules.add<military_rank_alert>(military_rank_alert_name);
    modules.add<points_vv_level_up_dlg>(points_vv_level_up_dlg_name);
    modules.add<undeveloped_military>(undeveloped_military_name);
    modules.add<war_effect_dlg>(war_effect_dlg_name);
}

} // namespace city::military
