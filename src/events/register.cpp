/*
 * Gathers the seasonal events' registrations into one call on the engine passed in. They run in
 * the order written, so the new_year location is registered before its event window, its toy
 * workshops and its workshops.
 */
#include "events/register.h"

#include "events/lost_island/register.h"
#include "events/new_snowville/register.h"
#include "events/new_year_2017/register.h"
#include "events/new_year_2019/event_window/register.h"
#include "events/new_year_2019/register.h"
#include "events/santa_stash/register.h"
#include "events/workshops/register.h"
#include "events/workshops/toy_workshops.h"

namespace city {

void register_events(engine& host)
{
    santa_stash::register_santa_stash(host);
    new_year::register_new_year_2019(host);
    new_year::register_event_window(host);
    lost_island::register_lost_island(host);
    new_year_2017::register_new_year_2017(host);
    new_snowville::register_new_snowville(host);
    new_year::register_toy_workshops(host);
    new_year::register_workshops(host);
}

} // namespace city
