/*
 * Pairs names with classes in the host's module registry for the windows and pages of the clan
 * competitions. The template argument is the class and the first argument its name; a further
 * argument tells apart entries that share a class.
 */
#include "clans_competitions/dialogs/register.h"

#include "clans_competitions/clans_competitions_dialogs.h"
#include "clans_competitions/dialogs/clans_competition_place_reward_dlg.h"
#include "clans_competitions/dialogs/clans_competitions_common_top_dlg.h"
#include "clans_competitions/dialogs/clans_competitions_dlg.h"
#include "clans_competitions/dialogs/clans_competitions_faq_dlg.h"
#include "clans_competitions/dialogs/common_top_page.h"
#include "clans_competitions/dialogs/league_table_page.h"
#include "clans_competitions/dialogs/seasons_rewards_page.h"
#include "engine/engine.h"

namespace city {

void register_clans_competitions_dialogs(engine& host)
{
    using namespace clans_competitions;
    host.modules().add<clans_competitions_dlg>(ui_clans_competitions_dlg);
    host.modules().add<clans_competitions_common_top_dlg>(neighborhood::ui_clans_competitions_common_top_dlg);
    host.modules().add<league_table_page>(league_page_name);
    // One class serves two pages, which differ here by name and by top_kind, so a change to
    // common_top_page reaches both.
    host.modules().add<common_top_page>(common_top_page_name, top_kind::world);
    host.modules().add<common_top_page>(season_top_page_name, top_kind::season);
    host.modules().add<seasons_rewards_page>(seasons_rewards_page_name);
    host.modules().add<clans_competitions_faq_dlg>(ui_clans_competitions_faq_dlg);
    host.modules().add<clans_competition_place_reward_dlg>(ui_clans_competition_place_reward_dlg);
}

} // namespace city
