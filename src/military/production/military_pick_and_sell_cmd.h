#pragma once

#include "engine/commands/command.h"

#include <string_view>

namespace city {
struct object_info;
}

namespace city::military {

/// The coins that a ready contract's equipment fetches without being stored.
amount get_pick_and_sell_price(const object_info& contract);

/// Sells the ready contract at that position, from 0, straight off the line.
vorn_scriptable_command create_military_pick_and_sell_cmd(object_id line, int index, std::string_view klass);
void military_pick_and_sell_init();

} // namespace city::military
