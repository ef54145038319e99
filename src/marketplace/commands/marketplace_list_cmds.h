#pragma once

#include "engine/commands/command.h"

#include <string_view>

/// The commands of the global offers window: buy an offer, have a new global list made, ask for the visited player's
/// offers. They change nothing here: the server's answer brings the lists and the purchase's outcome. Each may run on
/// another player's field.
namespace city::marketplace {

vorn_scriptable_command create_marketplace_buy_offer_cmd(
    std::string_view offer_user_id, std::string_view user_id, std::string_view offer_id);
vorn_scriptable_command create_marketplace_generate_list_cmd(std::string_view user_id);
/// The command names the player alone; `user_id` is only logged.
vorn_scriptable_command create_marketplace_request_list_cmd(std::string_view user_id);

void marketplace_buy_offer_init();
void marketplace_generate_list_cmd_init();
void marketplace_request_list_cmd_init();

} // namespace city::marketplace
