/*
 * Connects the competitions to the host engine: the scripting manager becomes a component, the
 * commands get their init calls, and each dialog class is added to the modules under its name. The
 * event pages, contests, contest factory and research competitions then register themselves
 * through their own functions on the same host.
 */
#include "competitions/register.h"

#include "competitions/classic/city_competition_rewards_dlg.h"
#include "competitions/classic/city_competition_rules_dlg.h"
#include "competitions/classic/city_competition_top_dlg.h"
#include "competitions/classic/competition_history.h"
#include "competitions/commands/buy_competition_points_cmd.h"
#include "competitions/commands/exchange_points_cmd.h"
#include "competitions/commands/set_view_user_top_cache_cmd.h"
#include "competitions/competition_scripting_manager.h"
#include "competitions/contest/factory/contest_factory.h"
#include "competitions/contest/register.h"
#include "competitions/event_pages/register.h"
#include "competitions/research/register.h"
#include "competitions/rewards/competition_place_reward_dlg.h"
#include "competitions/rewards/competition_progress_reward_dlg.h"
#include "competitions/rewards/competition_reward_info_dlg.h"
#include "competitions/rewards/event_quests_success_dlg.h"
#include "engine/competitions/register.h"
#include "engine/engine.h"

namespace city {

void register_competitions(engine& host)
{
    using namespace competitions;
    // The manager component is created within this call, because the engine's own competition
    // registration takes it as an argument.
    register_engine_competitions(host, host.add_component<competition_scripting_manager>());

    add_competition_points_init();
    exchange_points_init();
    set_view_user_top_cache_init();

    auto& modules = host.modules();
    modules.add<competition_place_reward_dlg>(competition_place_reward_dlg_name);
    modules.add<competition_progress_reward_dlg>(competition_progress_reward_dlg_name);
    modules.add<competition_reward_info_dlg>(competition_reward_info_dlg_name);
    // Dialogs are created by name elsewhere: take_rewards asks for this one by the same constant,
    // so the name and the class must stay paired here.
    modules.add<event_quests_success_dlg>(event_quests_success_dlg_name);
    modules.add<city_competition_top_dlg>(city_competition_top_dlg_name);
    modules.add<city_competition_rewards_dlg>(city_competition_rewards_dlg_name);
    modules.add<city_competition_rules_dlg>(city_competition_rules_dlg_name);
    modules.add<competition_history>(competition_history_name);
    register_event_pages(host);
    contest::register_contest(host);
    register_contest_factory(host);
    research::register_research(host);
}

} // namespace city
