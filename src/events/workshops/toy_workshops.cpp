#include "events/workshops/toy_workshops.h"

#include "events/workshops/new_year_airballoon.h"
#include "events/workshops/new_year_airballoon_bubble.h"

namespace city::new_year {

void register_toy_workshops(engine& host)
{
    register_new_year_airballoon(host);
    register_new_year_airballoon_bubble(host);
}

} // namespace city::new_year
