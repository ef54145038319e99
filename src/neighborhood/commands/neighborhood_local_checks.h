#pragma once

#include "engine/commands/local_state.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace city {
class command_processor;
struct clans_config;
class game_object;
} // namespace city

namespace city::neighborhood {
class neighborhood_manager;
struct neighborhood_info;
} // namespace city::neighborhood

/// What the clan commands' rules check again and again. Each refuses the command with the message given.
namespace city::neighborhood::local_checks {

/// The parameter's text; refused with the message when it is absent.
const std::string& require_text(const command_params& params, std::string_view name, std::string_view message);
/// The parameter as a whole number; refused with the message when it is absent or no number.
std::int64_t require_number(const command_params& params, std::string_view name, std::string_view message);
/// Refused with "can't get neighborhood_manager".
neighborhood_manager& require_manager();
/// Refused with "can't get clans_config".
const clans_config& require_clans_config(delegate_obj_info& services);

/// The player has a clan of his own; the clan that the command carries is checked where its key is declared
/// (`own_clan`). Refused with `no_clan`, or "[command] the player has no neighborhood".
void require_own_clan(const neighborhood_manager& manager, std::string_view command, std::string_view no_clan = {});

/// The kinds of record that the clan commands' keys name: "own_clan", "other_clan" (one to join), "room_clan" (the
/// clan of the room that the command acts in), "own_member" and "own_members", "join_requester" (a player whose join
/// request the chat's management tab lists), "invitable_friend" (a friend whom the invite window offers an
/// invitation) and "inviting_clan" (a clan whose invitation the player holds).
void register_key_kinds(command_processor& processor);

/// Registers every clan command that is processed here first.
void register_material_commands();
void register_membership_commands();
void register_room_item_commands();

} // namespace city::neighborhood::local_checks
