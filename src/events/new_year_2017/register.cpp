/*
 * Passes one engine to the nine registration functions of the New Year 2017 tree, leisure sites,
 * windows and pages. A new module of the event needs its own call here, made with the same host.
 * The command for the balls has no direct call here; new_year_apply_balls_cmd_init adds it and
 * takes no host.
 */
#include "events/new_year_2017/register.h"

#include "events/new_year_2017/christmas_tree.h"
#include "events/new_year_2017/city_christmas_dlg.h"
#include "events/new_year_2017/new_year_2017_competition_dlg.h"
#include "events/new_year_2017/new_year_2017_events_page.h"
#include "events/new_year_2017/new_year_2017_promo_dlg.h"
#include "events/new_year_2017/new_year_2017_reward_page.h"
#include "events/new_year_2017/new_year_2017_top_page.h"
#include "events/new_year_2017/new_year_events_complete_dlg.h"
#include "events/new_year_2017/new_year_leisure.h"

namespace city::new_year_2017 {

void register_new_year_2017(engine& host)
{
    register_christmas_tree(host);
    register_new_year_leisure(host);
    register_new_year_2017_promo(host);
    register_new_year_events_complete(host);
    register_city_christmas(host);
    register_new_year_2017_competition(host);
    register_new_year_2017_reward_page(host);
    register_new_year_2017_top_page(host);
    register_new_year_2017_events_page(host);
}

} // namespace city::new_year_2017
