/*
 * Declares the functions that turn plain arguments into a vorn_scriptable_command and return it by
 * value. None takes a callback, so a caller that wants to hear of the outcome appends its own and
 * schedules the command itself, as the senders in neighborhood_commands.cpp do. Because making a
 * command and sending it are separate steps, the same builder can also serve a dry run of the
 * rules. A plain parameter is required and a std::optional one may be left out, so missing values
 * have to be sorted out before the call.
 */
#pragma once

#include "engine/commands/command.h"
#include "support/geometry.h"

#include <cstdint>
#include <optional>
#include <string_view>

/// The builders of the clan commands that are processed here first: each makes its command, with its parameters in
/// the server's order, and schedules nothing.
namespace city::neighborhood {

// The emblem comes as JSON text, not as a record. The country is a plain value here, so a record
// without one needs a substitute before the call, whereas the change below can leave it out.
vorn_scriptable_command create_neighborhood_create_cmd(std::string_view name, std::string_view description,
    std::string_view emblem, int access_type, std::string_view country, int min_level);
/// Only the values given go out.
vorn_scriptable_command create_neighborhood_change_cmd(std::string_view neighborhood_id,
    std::optional<std::string_view> description, std::optional<std::string_view> emblem, std::optional<int> access_type,
    std::optional<std::string_view> country, std::optional<int> min_level);
vorn_scriptable_command create_neighborhood_join_cmd(std::string_view neighborhood_id);
vorn_scriptable_command create_neighborhood_send_join_request_cmd(std::string_view neighborhood_id);
vorn_scriptable_command create_neighborhood_leave_cmd(std::string_view neighborhood_id);
vorn_scriptable_command create_neighborhood_kick_cmd(std::string_view neighborhood_id, std::string_view member_id);
// Takes no ids, so its sender has nothing to check and never refuses.
vorn_scriptable_command create_neighborhood_accept_kick_cmd();
vorn_scriptable_command create_neighborhood_change_role_cmd(
    std::string_view neighborhood_id, std::string_view member_id, int role);
vorn_scriptable_command create_neighborhood_send_invite_request_cmd(
    std::string_view neighborhood_id, std::string_view member_id);
vorn_scriptable_command create_neighborhood_accept_join_request_cmd(
    std::string_view neighborhood_id, std::string_view member_id);
vorn_scriptable_command create_neighborhood_reject_join_request_cmd(
    std::string_view neighborhood_id, std::string_view member_id);
// The friends come as one text, not as a container. The sender returns before this call when that
// text is empty.
vorn_scriptable_command create_neighborhood_fetch_friends_cmd(
    std::string_view neighborhood_id, std::string_view friend_ids);
/// Made without a room id: it goes out with the room in which it is processed.
vorn_scriptable_command create_neighborhood_send_return_friend_request_cmd(
    std::string_view member_id, std::string_view neighborhood_id, double expire_timeout);
vorn_scriptable_command create_neighborhood_levelup_cmd(std::string_view neighborhood_id, amount neighborhood_exp);
vorn_scriptable_command create_neighborhood_search_cmd(std::string_view name);

vorn_scriptable_command create_neighborhood_send_material_request_cmd(
    std::string_view neighborhood_id, object_type_id item_id, bool force);
vorn_scriptable_command create_neighborhood_skip_material_cooldown_cmd(std::string_view neighborhood_id);
vorn_scriptable_command create_neighborhood_commit_material_request_cmd(
    std::string_view neighborhood_id, object_type_id item_id, std::string_view member_id);
// Names the item and the member but no clan, unlike the request above.
vorn_scriptable_command create_neighborhood_commit_material_response_cmd(
    object_type_id item_id, std::string_view member_id);

// The delay is handed to the command as a value; the sender schedules the command without waiting
// for it.
vorn_scriptable_command create_neighborhood_update_room_cmd(std::string_view neighborhood_id, millis commit_delay);
vorn_scriptable_command create_neighborhood_item_create_cmd(
    std::string_view neighborhood_id, vector2 pos, std::string_view klass);
vorn_scriptable_command create_neighborhood_item_apply_material_cmd(std::string_view neighborhood_id, object_id item_id,
    std::string_view klass, object_type_id material_id, amount quantity);
// Ids and quantities travel as two separate texts, and the sender passes both on without parsing
// or comparing them.
vorn_scriptable_command create_neighborhood_item_apply_all_materials_with_barn_cmd(std::string_view neighborhood_id,
    object_id item_id, std::string_view klass, std::string_view m_ids, std::string_view m_quantities);
vorn_scriptable_command create_neighborhood_item_unlock_buildsite_cmd(
    std::string_view neighborhood_id, object_id item_id, std::string_view klass);
vorn_scriptable_command create_neighborhood_item_send_skin_unlock_request_cmd(
    std::string_view neighborhood_id, object_id item_id, std::string_view klass);
// A missing clan id is allowed and arrives here as missing. The sender has checked that the other
// values are present.
vorn_scriptable_command create_neighborhood_item_get_order_cmd(object_id item_id, std::string_view klass,
    std::int64_t order_index, std::int64_t order_version, std::string_view item_ids,
    std::optional<std::string_view> neighborhood_id);
// Takes no item_ids, so this order can go out when get_order_params has none.
vorn_scriptable_command create_neighborhood_item_port_get_order_cmd(object_id item_id, std::string_view klass,
    std::int64_t order_index, std::int64_t order_version, std::optional<std::string_view> neighborhood_id);

} // namespace city::neighborhood
