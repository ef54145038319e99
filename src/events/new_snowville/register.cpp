/*
 * Sets up the event's parts on one engine host by calling their register functions in turn: the
 * railroad, the leisure, the train, the railroad's rewards window and the events page.
 */
#include "events/new_snowville/register.h"

#include "events/new_snowville/new_snowville_events_page.h"
#include "events/new_snowville/new_snowville_leisure.h"
#include "events/new_snowville/new_snowville_railroad.h"
#include "events/new_snowville/new_snowville_railroad_rewards_dlg.h"
#include "events/new_snowville/new_snowville_train.h"

namespace city::new_snowville {

void register_new_snowville(engine& host)
{
    register_new_snowville_railroad(host);
    register_new_snowville_leisure(host);
    register_new_snowville_train(host);
    register_new_snowville_railroad_rewards(host);
    register_new_snowville_events_page(host);
}

} // namespace city::new_snowville
