#include "headless/responders/responders.h"

namespace city::headless {

void add_responders(fake_server& server)
{
    add_airplane_responders(server);
    add_competition_responders(server);
    add_order_board_responders(server);
    add_room_board_order_responders(server);
    add_military_order_responders(server);
    add_neighborhood_responders(server);
    add_marketplace_responders(server);
    add_help_responders(server);
    add_chest_bank_responders(server);
    add_industry_responders(server);
}

} // namespace city::headless
