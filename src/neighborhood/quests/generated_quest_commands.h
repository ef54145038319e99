#pragma once

#include "engine/commands/command.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace city {
class engine;
}

/// The five clan quest commands: their builders, their rules and the checker that completes ready quests on a change
/// of room.
namespace city::neighborhood::generated_quest_commands {

constexpr std::string_view complete_checker_name = "generated_quests_complete_checker";

/// `chest_exp` goes out only when it is given and not 0.
vorn_scriptable_command create_generated_quest_complete_cmd(
    std::int64_t quest_id, std::string_view neighborhood_id, std::optional<amount> chest_bank_exp);
vorn_scriptable_command create_generated_quest_force_complete_cmd(
    std::int64_t quest_id, std::size_t goal_index, std::string_view neighborhood_id);
vorn_scriptable_command create_generated_quest_cancel_cmd(std::int64_t quest_id, std::string_view neighborhood_id);
vorn_scriptable_command create_generated_quest_clean_cmd(std::int64_t quest_id, std::string_view neighborhood_id);
vorn_scriptable_command create_generated_quest_skip_cooldown_cmd(
    std::string_view quest_type, amount force_cost, std::string_view neighborhood_id);

/// The rules of the five commands, and the completion checker.
void register_commands(engine& host);

} // namespace city::neighborhood::generated_quest_commands
