#pragma once

#include "engine/commands/command.h"

#include <string_view>

namespace city {
class game_object;
class scriptable_commands;
} // namespace city

/// The four commands that change a craft object's slots. Slots and workers are numbered from 0.
namespace city::craft {

/// `gold` pays for the missing materials.
vorn_scriptable_command create_craft_put_contract_cmd(
    const game_object& object, int slot_id, std::string_view contract_name, int worker_id, amount gold);
vorn_scriptable_command create_craft_pick_contract_cmd(const game_object& object, int slot_id);
vorn_scriptable_command create_craft_force_contract_cmd(const game_object& object, int slot_id);
vorn_scriptable_command create_craft_buy_slot_cmd(const game_object& object);

void register_craft_contract_cmds(scriptable_commands& commands);

} // namespace city::craft
