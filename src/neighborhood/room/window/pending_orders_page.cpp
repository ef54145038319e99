/*
 * Answers every request for an orders tab with null, whatever the host.
 */
#include "neighborhood/room/window/room_tab.h"

namespace city::neighborhood {

std::unique_ptr<room_tab> make_orders_page(room_tab_host& /*host*/)
{
    return nullptr;
}

} // namespace city::neighborhood
