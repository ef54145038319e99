/*
 * Builds the clan commands, each a wire name with named params. Each public function fills one
 * command from its arguments and the current game and returns it; nothing is sent or checked here,
 * so ids and values must be right when they come in. All but one start from make, which adds the
 * room. The keys differ from one command to the next, as some leave out user_id or only_head, so
 * one builder is no pattern for another.
 */
#include "neighborhood/commands/neighborhood_command_builders.h"

#include "engine/model/game.h"

namespace city::neighborhood {
namespace {

// The key of a flag that is added with the value 1 or left out altogether; no builder sends it as
// 0.
constexpr std::string_view only_head = "only_head";

// The room is read from the game at the moment of building, so a command made before a change of
// room carries the earlier one.
vorn_scriptable_command make(std::string_view wire_name)
{
    return vorn_scriptable_command(std::string(wire_name), {}, game().room_id);
}

// The current player's id. Another member is passed by the caller and goes under member_id.
const std::string& user_id()
{
    return game().user_id;
}

/// A head's command about one member of the clan, which the server alone processes.
vorn_scriptable_command make_member_request(
    std::string_view wire_name, std::string_view neighborhood_id, std::string_view member_id)
{
    // No user_id is added here, unlike in most of the other clan commands, so the three requests
    // built on this carry only the clan, the member and the flag.
    vorn_scriptable_command command = make(wire_name);
    command.add_param("neighborhood_id", neighborhood_id).add_param("member_id", member_id).add_param(only_head, 1);
    return command;
}

} // namespace

// There is no neighborhood_id among the params, as the clan does not exist yet.
vorn_scriptable_command create_neighborhood_create_cmd(std::string_view name, std::string_view description,
    std::string_view emblem, int access_type, std::string_view country, int min_level)
{
    vorn_scriptable_command command = make("neighborhood_create");
    command.add_param("user_id", user_id()).add_param("name", name).add_param("emblem", emblem);
    command.add_param("description", description).add_param("access_type", access_type);
    command.add_param("country", country).add_param("min_level", min_level).add_param(only_head, 1);
    return command;
}

// An empty optional leaves its key out, while a value that is present is sent even if it is an
// empty text or 0. Changing only the minimum level to 5 gives user_id, only_head, neighborhood_id
// and min_level.
vorn_scriptable_command create_neighborhood_change_cmd(std::string_view neighborhood_id,
    std::optional<std::string_view> description, std::optional<std::string_view> emblem, std::optional<int> access_type,
    std::optional<std::string_view> country, std::optional<int> min_level)
{
    vorn_scriptable_command command = make("neighborhood_change");
    command.add_param("user_id", user_id()).add_param(only_head, 1).add_param("neighborhood_id", neighborhood_id);
    if (emblem)
        command.add_param("emblem", *emblem);
    if (description)
        command.add_param("description", *description);
    if (access_type)
        command.add_param("access_type", *access_type);
    if (country)
        command.add_param("country", *country);
    if (min_level)
        command.add_param("min_level", *min_level);
    return command;
}

// Has the same params as the join request and leave commands below; the wire name alone tells the
// three apart.
vorn_scriptable_command create_neighborhood_join_cmd(std::string_view neighborhood_id)
{
    vorn_scriptable_command command = make("neighborhood_join");
    command.add_param("user_id", user_id()).add_param("neighborhood_id", neighborhood_id).add_param(only_head, 1);
    return command;
}

vorn_scriptable_command create_neighborhood_send_join_request_cmd(std::string_view neighborhood_id)
{
    vorn_scriptable_command command = make("neighborhood_send_join_request");
    command.add_param("user_id", user_id()).add_param("neighborhood_id", neighborhood_id).add_param(only_head, 1);
    return command;
}

vorn_scriptable_command create_neighborhood_leave_cmd(std::string_view neighborhood_id)
{
    vorn_scriptable_command command = make("neighborhood_leave");
    command.add_param("user_id", user_id()).add_param("neighborhood_id", neighborhood_id).add_param(only_head, 1);
    return command;
}

// Carries no only_head, unlike the role change, which also names a member.
vorn_scriptable_command create_neighborhood_kick_cmd(std::string_view neighborhood_id, std::string_view member_id)
{
    vorn_scriptable_command command = make("neighborhood_kick");
    command.add_param("user_id", user_id()).add_param("member_id", member_id);
    command.add_param("neighborhood_id", neighborhood_id);
    return command;
}

// Names neither the clan nor a member: the player's own id is all that goes with it.
vorn_scriptable_command create_neighborhood_accept_kick_cmd()
{
    vorn_scriptable_command command = make("neighborhood_accept_kick");
    command.add_param("user_id", user_id()).add_param(only_head, 1);
    return command;
}

// The role goes out as the plain number that it has in the caller.
vorn_scriptable_command create_neighborhood_change_role_cmd(
    std::string_view neighborhood_id, std::string_view member_id, int role)
{
    vorn_scriptable_command command = make("neighborhood_change_role");
    command.add_param("user_id", user_id()).add_param("neighborhood_id", neighborhood_id);
    command.add_param("member_id", member_id).add_param("role", role).add_param(only_head, 1);
    return command;
}

vorn_scriptable_command create_neighborhood_send_invite_request_cmd(
    std::string_view neighborhood_id, std::string_view member_id)
{
    return make_member_request("neighborhood_send_invite_request", neighborhood_id, member_id);
}

vorn_scriptable_command create_neighborhood_accept_join_request_cmd(
    std::string_view neighborhood_id, std::string_view member_id)
{
    return make_member_request("neighborhood_accept_join_request", neighborhood_id, member_id);
}

vorn_scriptable_command create_neighborhood_reject_join_request_cmd(
    std::string_view neighborhood_id, std::string_view member_id)
{
    return make_member_request("neighborhood_reject_join_request", neighborhood_id, member_id);
}

// friend_ids is one ready text: the caller joins the ids, and they are passed on as they are.
vorn_scriptable_command create_neighborhood_fetch_friends_cmd(
    std::string_view neighborhood_id, std::string_view friend_ids)
{
    vorn_scriptable_command command = make("neighborhood_fetch_friends");
    command.add_param("user_id", user_id()).add_param("neighborhood_id", neighborhood_id);
    command.add_param("friend_ids", friend_ids);
    return command;
}

vorn_scriptable_command create_neighborhood_send_return_friend_request_cmd(
    std::string_view member_id, std::string_view neighborhood_id, double expire_timeout)
{
    // Built directly and not through make, so the game's room is not handed to this command.
    vorn_scriptable_command command("neighborhood_send_return_friend_request");
    command.add_param("user_id", user_id()).add_param("member_id", member_id);
    command.add_param("neighborhood_id", neighborhood_id).add_param("expire_timeout", expire_timeout);
    return command;
}

vorn_scriptable_command create_neighborhood_levelup_cmd(std::string_view neighborhood_id, amount neighborhood_exp)
{
    vorn_scriptable_command command = make("neighborhood_levelup");
    // The keys here are nd_id and nd_exp, not the neighborhood_id used by the other builders.
    command.add_param("user_id", user_id()).add_param("nd_id", neighborhood_id);
    command.add_param("nd_exp", neighborhood_exp).add_param(only_head, 1);
    return command;
}

vorn_scriptable_command create_neighborhood_search_cmd(std::string_view name)
{
    vorn_scriptable_command command = make("neighborhood_search");
    command.add_param("user_id", user_id()).add_param("name", name).add_param(only_head, 1);
    return command;
}

// Without force the key is left out and not sent as false; with it the value is the text "true",
// not a number as for only_head.
vorn_scriptable_command create_neighborhood_send_material_request_cmd(
    std::string_view neighborhood_id, object_type_id item_id, bool force)
{
    vorn_scriptable_command command = make("neighborhood_send_material_request");
    command.add_param("neighborhood_id", neighborhood_id).add_param("user_id", user_id()).add_param("item_id", item_id);
    if (force)
        command.add_param("force", "true");
    command.add_param(only_head, 1);
    return command;
}

// Names only the clan; the player's id is not among the params.
vorn_scriptable_command create_neighborhood_skip_material_cooldown_cmd(std::string_view neighborhood_id)
{
    vorn_scriptable_command command = make("neighborhood_skip_material_cooldown");
    command.add_param("neighborhood_id", neighborhood_id).add_param(only_head, 1);
    return command;
}

// The request side names the clan and sets only_head; the response below has neither, only the
// player, the item and the member.
vorn_scriptable_command create_neighborhood_commit_material_request_cmd(
    std::string_view neighborhood_id, object_type_id item_id, std::string_view member_id)
{
    vorn_scriptable_command command = make("neighborhood_commit_material_request");
    command.add_param("neighborhood_id", neighborhood_id).add_param("user_id", user_id()).add_param("item_id", item_id);
    command.add_param("member_id", member_id).add_param(only_head, 1);
    return command;
}

vorn_scriptable_command create_neighborhood_commit_material_response_cmd(
    object_type_id item_id, std::string_view member_id)
{
    vorn_scriptable_command command = make("neighborhood_commit_material_response");
    command.add_param("user_id", user_id()).add_param("item_id", item_id).add_param("member_id", member_id);
    return command;
}

vorn_scriptable_command create_neighborhood_update_room_cmd(std::string_view neighborhood_id, millis commit_delay)
{
    // The one wire name here without the neighborhood_ prefix, so it cannot be derived from the
    // function's name.
    vorn_scriptable_command command = make("update_room");
    command.add_param("neighborhood_id", neighborhood_id).add_param("user_id", user_id()).add_param(only_head, 1);
    // The delay is a field of the command itself and not a param, so it does not appear among the
    // named values.
    command.commit_delay = commit_delay;
    return command;
}

// The position is split into x_coord and y_coord. There is no item_id yet, so klass alone says
// what is to be made.
vorn_scriptable_command create_neighborhood_item_create_cmd(
    std::string_view neighborhood_id, vector2 pos, std::string_view klass)
{
    vorn_scriptable_command command = make("neighborhood_item_create");
    command.add_param("neighborhood_id", neighborhood_id).add_param("x_coord", pos.x).add_param("y_coord", pos.y);
    command.add_param("klass", klass);
    return command;
}

// item_id is the object in the clan and material_id the type of what is put into it; their C++
// types differ, object_id against object_type_id, which helps to keep them from being swapped.
vorn_scriptable_command create_neighborhood_item_apply_material_cmd(std::string_view neighborhood_id, object_id item_id,
    std::string_view klass, object_type_id material_id, amount quantity)
{
    vorn_scriptable_command command = make("neighborhood_item_apply_material");
    command.add_param("neighborhood_id", neighborhood_id).add_param("item_id", item_id).add_param("klass", klass);
    command.add_param("material_id", material_id).add_param("quantity", quantity);
    return command;
}

// Takes many materials in one command where the builder above takes one. m_ids and m_quantities
// are ready texts from the caller, who must keep their entries in the same order for them to
// match.
vorn_scriptable_command create_neighborhood_item_apply_all_materials_with_barn_cmd(std::string_view neighborhood_id,
    object_id item_id, std::string_view klass, std::string_view m_ids, std::string_view m_quantities)
{
    vorn_scriptable_command command = make("neighborhood_item_apply_all_materials_with_barn");
    command.add_param("neighborhood_id", neighborhood_id).add_param("item_id", item_id).add_param("klass", klass);
    command.add_param("m_ids", m_ids).add_param("m_quantities", m_quantities);
    return command;
}

vorn_scriptable_command create_neighborhood_item_unlock_buildsite_cmd(
    std::string_view neighborhood_id, object_id item_id, std::string_view klass)
{
    vorn_scriptable_command command = make("neighborhood_item_unlock_buildsite");
    command.add_param("neighborhood_id", neighborhood_id).add_param("item_id", item_id).add_param("klass", klass);
    return command;
}

// Adds the player's id and only_head to the clan, item and klass that the buildsite command above
// sends alone.
vorn_scriptable_command create_neighborhood_item_send_skin_unlock_request_cmd(
    std::string_view neighborhood_id, object_id item_id, std::string_view klass)
{
    vorn_scriptable_command command = make("neighborhood_item_send_skin_unlock_request");
    command.add_param("user_id", user_id()).add_param("neighborhood_id", neighborhood_id);
    command.add_param("item_id", item_id).add_param("klass", klass).add_param(only_head, 1);
    return command;
}

// The clan is optional: without it the key is left out, not sent empty. order_index and
// order_version are both passed as the caller holds them.
vorn_scriptable_command create_neighborhood_item_get_order_cmd(object_id item_id, std::string_view klass,
    std::int64_t order_index, std::int64_t order_version, std::string_view item_ids,
    std::optional<std::string_view> neighborhood_id)
{
    vorn_scriptable_command command = make("neighborhood_item_get_order");
    command.add_param("user_id", user_id()).add_param("item_id", item_id).add_param("klass", klass);
    command.add_param("order_index", order_index).add_param("order_version", order_version);
    command.add_param("item_ids", item_ids);
    if (neighborhood_id)
        command.add_param("neighborhood_id", *neighborhood_id);
    return command;
}

// Differs from the order command above in more than its name: it has neither user_id nor item_ids.
// The optional clan is handled in the same way.
vorn_scriptable_command create_neighborhood_item_port_get_order_cmd(object_id item_id, std::string_view klass,
    std::int64_t order_index, std::int64_t order_version, std::optional<std::string_view> neighborhood_id)
{
    vorn_scriptable_command command = make("neighborhood_item_port_get_order");
    command.add_param("item_id", item_id).add_param("klass", klass).add_param("order_index", order_index);
    command.add_param("order_version", order_version);
    if (neighborhood_id)
        command.add_param("neighborhood_id", *neighborhood_id);
    return command;
}

} // namespace city::neighborhood
