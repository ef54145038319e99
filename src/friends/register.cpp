#include "friends/register.h"

#include "friends/friends_filter_params.h"

namespace city {

void register_friends(engine& host)
{
    register_friends_filter(host);
}

} // namespace city
