/*
 * Registers the friends list's filter popup, then both request dialogs, passing the same engine to
 * each registration function.
 */
#include "friends/register.h"

#include "friends/friends_filter_params.h"
#include "friends/requests/city_requests_dialog.h"
#include "friends/requests/city_requests_room_specific_dialog.h"

namespace city {

void register_friends(engine& host)
{
    register_friends_filter(host);
    register_city_requests_dialog(host);
    register_city_requests_room_specific_dialog(host);
}

} // namespace city
