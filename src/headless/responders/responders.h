#pragma once

#include <string>
#include <string_view>

namespace city::headless {

class fake_server;

/// Teaches the server the answers that bring data back. A feature's are in responders/<feature>.cpp.
void add_responders(fake_server& server);

void add_airplane_responders(fake_server& server);
void add_competition_responders(fake_server& server);
void add_order_board_responders(fake_server& server);
void add_room_board_order_responders(fake_server& server);
void add_military_order_responders(fake_server& server);
void add_neighborhood_responders(fake_server& server);
void add_marketplace_responders(fake_server& server);
void add_help_responders(fake_server& server);
void add_chest_bank_responders(fake_server& server);
void add_industry_responders(fake_server& server);
void add_clans_competitions_responders(fake_server& server);

/// A value of an address's query by name, as it was sent; "" when it has none.
std::string query_value(std::string_view url, std::string_view name);

} // namespace city::headless
