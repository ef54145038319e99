#pragma once

#include "engine/commands/command.h"
#include "events/santa_stash/santa_stash_field.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace city::santa_stash {

struct mine_position {
    std::int64_t line = 0;
    std::int64_t column = 0;
};

/// What `mine_reward` does with the reward of an opened cell.
namespace santa_stash_mine_action_type {
constexpr std::string_view take = "take";
constexpr std::string_view open_chest = "open_chest";
constexpr std::string_view del = "del";
} // namespace santa_stash_mine_action_type

/// The reward that can be opened; any other is taken as a drop of its item.
constexpr std::string_view chest_reward = "mine_chest";

/// Uses one tool of the storage on a cell. `cell_type` is the cell's kind as the mine window saw it.
vorn_scriptable_command create_santa_stash_mine_dig_cmd(mine_position position, std::string_view tool_type,
    cell_type seen_type, const std::vector<generated_block_record>& generated_blocks = {});
/// Takes, opens or discards the reward of an opened cell.
vorn_scriptable_command create_santa_stash_mine_reward_cmd(mine_position position, std::string_view action);

void santa_stash_mine_dig_init();
void santa_stash_mine_reward_init();

} // namespace city::santa_stash
