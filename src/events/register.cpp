#include "events/register.h"

#include "events/santa_stash/register.h"

namespace city {

void register_events(engine& host)
{
    santa_stash::register_santa_stash(host);
}

} // namespace city
