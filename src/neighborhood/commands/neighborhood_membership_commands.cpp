// The rules of the membership commands: founding, editing, joining, inviting, removing, roles, leaving, level-ups seen
// and the call back into the game.

#include "core/scriptable_commands.h"
#include "engine/commands/local_state.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/emoji.h"
#include "neighborhood/commands/neighborhood_local_checks.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_parser.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/dialogs/neighborhood_emblem.h"
#include "support/containers.h"
#include "support/json.h"
#include "support/text.h"

namespace city::neighborhood::local_checks {
namespace {

/// Commands that a player may send while looking at another player's field.
constexpr auto on_any_field = [](std::string_view) { return true; };

constexpr std::string_view not_in_clan = "You must be in state";
constexpr std::string_view no_permission = "You don't have permission to use this command";

/// The emblem that the command carries, as the editor could make it: each layer an item of its list (the clan's unique
/// items and those drawn are in it), each colour a row of the table or none.
std::optional<emblem_info> read_editor_emblem(const command_params& params, std::string_view command)
{
    const std::string* text = params.find("emblem");
    if (!text)
        return std::nullopt;
    const auto parsed = json_value::parse(*text);
    if (!parsed)
        fail("Invalid emblem");
    const emblem_info emblem = neighborhood_parser::read_emblem(parsed->view());
    neighborhood_emblem* model = get_neighborhood_emblem();
    if (!model)
        fail("can't get neighborhood_emblem");
    for (const emblem_layer layer : emblem_layers) {
        const std::string_view name = layer == emblem_layer::bg ? "bg"
            : layer == emblem_layer::border                     ? "border"
                                                                : "symbol";
        const int index = layer_index(emblem, layer);
        if (!is_exists_emblem_index(model->index_list(layer), index))
            fail("[{}] invalid emblem {}_index: {}", command, name, index);
        const int color = layer_color(emblem, layer);
        if (color != -1 && !neighborhood_emblem::find_color(color))
            fail("[{}] invalid emblem {}_color: {}", command, name, color);
    }
    return emblem;
}

/// A clan that the cache knows, stale or not.
const neighborhood_info& require_known_clan(const neighborhood_manager& manager, const std::string& id)
{
    const shared_neighborhood record = manager.get_neighborhood_info(id, true);
    if (!record)
        fail("not found info about state: {}", id);
    return *record;
}

/// The own record in the cache comes back as it was when the command fails.
void require_description_length(const command_params& params, const clans_config& config)
{
    if (const std::string* description = params.find("description");
        description && emoji::len(*description) > config.description_max_length)
        fail("description to long");
}

/// The lowest level that the clan takes, as the editor's stepper offers it: from the clans' level to the search's
/// highest, or the clans' level alone where the two cross.
std::optional<int> read_min_level(const command_params& params, const clans_config& config)
{
    if (!params.find("min_level"))
        return std::nullopt;
    const std::int64_t level = require_number(params, "min_level", "min_level incorrect");
    if (level < config.min_level || level > std::max(config.min_level, config.search_max_of_min_level))
        fail("min_level incorrect");
    return static_cast<int>(level);
}

/// One of the access types that the editor's picker lists.
std::optional<int> read_access_type(const command_params& params)
{
    if (!params.find("access_type"))
        return std::nullopt;
    const std::int64_t type = require_number(params, "access_type", "Invalid access_type");
    if (type < public_ || type > private_)
        fail("Invalid access_type");
    return static_cast<int>(type);
}

vorn_cmd_local_status create(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const clans_config& config = require_clans_config(services);
    // The founding form asks these before it sends: a member founds nothing, and the coins lead to the shop.
    if (require_manager().has_own_neighborhood())
        fail("the player is in a clan already");
    if (state.level < config.min_level)
        fail("not enought level");
    if (state.coins < config.create_neighborhood_cost)
        fail_as(refusal_kind::money_short, "not enought coins");
    require_description_length(params, config);
    const std::string* name = params.find("name");
    const int length = name ? emoji::len(*name) : -1;
    if (length < config.name_min_length || length > config.name_max_length)
        fail("name have invalid lenghts");
    read_access_type(params);
    read_min_level(params, config);
    read_editor_emblem(params, "neighborhood_create");
    return cmd_local_not_processed;
}

vorn_cmd_local_status change(const command_params& params, local_state&, delegate_obj_info& services)
{
    const clans_config& config = require_clans_config(services);
    const std::optional<int> min_level = read_min_level(params, config);
    require_description_length(params, config);
    neighborhood_manager& manager = require_manager();
    if (!manager.self_can_edit_neighborhood())
        fail("{}", no_permission);
    require_own_clan(manager, "neighborhood_change");
    const std::optional<int> access_type = read_access_type(params);
    const std::optional<emblem_info> emblem = read_editor_emblem(params, "neighborhood_change");

    const neighborhood_info before = manager.get_own_neighborhood();
    neighborhood_info own = before;
    if (const std::string* description = params.find("description"))
        own.description = *description;
    if (access_type)
        own.access_type = *access_type;
    if (const std::string* country = params.find("country"))
        own.country = *country;
    if (emblem)
        own.emblem = *emblem;
    if (min_level)
        own.level = *min_level;
    // A local change leaves the record as fresh as it was: it is not the server's word on the clan.
    if (manager.cache().change_cached_neighborhood_info(std::move(own)))
        // The clan windows show the change as it is made, not once the server has taken it.
        game().journal().on_commit([] {
            if (neighborhood_manager* still_there = neighborhood_utils::get_neighborhood_manager())
                still_there->show_clans_changed();
        });
    return cmd_local_processed_need_send;
}

vorn_cmd_local_status search(const command_params& params, local_state&, delegate_obj_info&)
{
    const std::string* name = params.find("name");
    if (!name || name->empty())
        fail("name invalid");
    return cmd_local_not_processed;
}

// Joining and asking to join go only where the clan's panel offers them: it draws its buttons from the same relation.

vorn_cmd_local_status join(const command_params& params, local_state& state, delegate_obj_info&)
{
    const std::string id = params.text("neighborhood_id");
    const neighborhood_manager& manager = require_manager();
    if (manager.has_own_neighborhood())
        fail("can't join in second state");
    const neighborhood_info& clan = require_known_clan(manager, id);
    const neighborhood_relation relation = manager.relation_to(clan);
    if (!relation.free)
        fail("not enough free space in neighborhood: {}", id);
    if (relation.access_type != public_)
        fail("can't join. Clan is not public");
    if (!relation.level_ok)
        fail("can't join. Level {} is below the state's {}", state.level, relation.level);
    return cmd_local_not_processed;
}

vorn_cmd_local_status send_join_request(const command_params& params, local_state& state, delegate_obj_info&)
{
    const std::string id = params.text("neighborhood_id");
    const neighborhood_manager& manager = require_manager();
    if (manager.has_own_neighborhood())
        fail("can't join in second state");
    const neighborhood_info& clan = require_known_clan(manager, id);
    const neighborhood_relation relation = manager.relation_to(clan);
    if (!relation.free)
        fail("not enough free space in neighborhood: {}", id);
    if (relation.access_type == public_)
        fail("can't send join request. Clan is public");
    if (relation.access_type != by_request)
        fail("can't send join request. Clan is private");
    if (!relation.level_ok)
        fail("can't send join request. Level {} is below the state's {}", state.level, relation.level);
    // The panel offers the invitation in the request's place.
    if (relation.has_invite)
        fail("can't send join request. The state has invited the user");
    if (!relation.can_request)
        fail("[neighborhood_send_join_request] a request to {} is already out", id);
    return cmd_local_processed_need_send;
}

// The join request that an answer names, and the friend that an invitation names, are checked where their keys are
// declared (`join_requester`, `invitable_friend`), by what the chat's management tab and the invite window offer.

vorn_cmd_local_status accept_join_request(const command_params&, local_state&, delegate_obj_info&)
{
    constexpr std::string_view command = "neighborhood_accept_join_request";
    const neighborhood_manager& manager = require_manager();
    if (!manager.self_can_accept_requests_neighborhood())
        fail("{}", no_permission);
    require_own_clan(manager, command);
    // The accept button is active while the clan has a free place.
    if (const neighborhood_info own = manager.get_own_neighborhood(); !manager.has_neighborhood_free_space(&own))
        fail("[{}] the state is full", command);
    return cmd_local_not_processed;
}

vorn_cmd_local_status reject_join_request(const command_params&, local_state&, delegate_obj_info&)
{
    // The clan and the member that the command names its keys' kinds have checked.
    const neighborhood_manager& manager = require_manager();
    require_own_clan(manager, "neighborhood_reject_join_request", not_in_clan);
    if (!manager.self_can_reject_requests_neighborhood())
        fail("role has not the ability to reject_requests_neighborhood");
    return cmd_local_not_processed;
}

vorn_cmd_local_status send_invite_request(const command_params&, local_state&, delegate_obj_info&)
{
    // The clan and the member that the command names its keys' kinds have checked.
    const neighborhood_manager& manager = require_manager();
    require_own_clan(manager, "neighborhood_send_invite_request", not_in_clan);
    if (!manager.self_can_invite_friends_neighborhood())
        fail("role has not the ability to send invite request");
    const neighborhood_info own = manager.get_own_neighborhood();
    if (!manager.has_neighborhood_free_space(&own))
        fail("The state is full");
    return cmd_local_processed_need_send;
}

vorn_cmd_local_status kick(const command_params& params, local_state&, delegate_obj_info&)
{
    // The clan, the player and the member that the command names its keys' kinds have checked.
    const std::string member_id = params.text("member_id");
    const neighborhood_manager& manager = require_manager();
    require_own_clan(manager, "neighborhood_kick", not_in_clan);
    if (!manager.self_can_kick_neighborhood_users())
        fail("role has not the ability to kick member");
    const name_map<neighborhood_user> members = manager.get_own_neighborhood_users();
    const neighborhood_user* member = find_in(members, member_id);
    if (!member)
        fail("can't kick. Member is not in current state");
    if (member->role == leader && members.size() != 1)
        fail("can't kick. Member is leader in current state");
    if (!manager.is_kick_offered(member->role))
        fail("can't kick. The user's role may not kick the member's");
    return cmd_local_not_processed;
}

vorn_cmd_local_status leave(const command_params&, local_state&, delegate_obj_info&)
{
    const neighborhood_manager& manager = require_manager();
    require_own_clan(manager, "neighborhood_leave", not_in_clan);
    if (!manager.can_leave_neighborhood())
        fail("User cannot leave neighborhood");
    return cmd_local_not_processed;
}

vorn_cmd_local_status nothing_to_check(const command_params&, local_state&, delegate_obj_info&)
{
    return cmd_local_processed_need_send;
}

/// The manager asks only of the own clan.
vorn_cmd_local_status fetch_friends(const command_params&, local_state&, delegate_obj_info&)
{
    require_own_clan(require_manager(), "neighborhood_fetch_friends");
    return cmd_local_processed_need_send;
}

vorn_cmd_local_status change_role(const command_params& params, local_state&, delegate_obj_info& services)
{
    require_clans_config(services);
    neighborhood_manager& manager = require_manager();
    const std::string member_id = params.text("member_id");
    const std::int64_t role = require_number(params, "role", "Invalid role");
    if (role < member || role > leader)
        fail("Invalid role");
    // The sender is the player (his key's mark): a role is his to give, and handing over the lead makes him a member.
    const std::string& sender_id = services.get_game().user_id;
    // The member actions tooltip offers the change.
    const std::optional<int> member_role = manager.get_user_role(member_id);
    if (member_id == sender_id || !member_role || !manager.is_role_change_offered(*member_role, static_cast<int>(role)))
        fail("can't edit member user");
    require_own_clan(manager, "neighborhood_change_role");

    manager.role_changed(static_cast<int>(role), member_id, sender_id);
    if (role == leader)
        manager.role_changed(member, sender_id, sender_id);
    return cmd_local_processed_need_send;
}

vorn_cmd_local_status levelup(const command_params& params, local_state&, delegate_obj_info&)
{
    const std::string id = params.text("nd_id");
    const std::int64_t exp = require_number(params, "nd_exp", "Invalid nd_exp");
    if (exp < 0)
        fail("Invalid nd_exp");
    neighborhood_manager& manager = require_manager();
    require_own_clan(manager, "neighborhood_levelup", not_in_clan);
    const neighborhood_info own = manager.get_own_neighborhood();
    if (exp > own.exp)
        fail("[neighborhood_levelup] nd_exp {} is above the experience {}", exp, own.exp);

    manager.set_viewed_exp(id, static_cast<double>(exp));
    return cmd_local_processed_need_send;
}

vorn_cmd_local_status send_return_friend_request(const command_params& params, local_state& state, delegate_obj_info&)
{
    // The clan and the member that the command names its keys' kinds have checked.
    const std::string neighborhood_id = params.text("neighborhood_id");
    const std::string member_id = params.text("member_id");
    require_text(params, "expire_timeout", "Invalid expire_timeout");
    const std::optional<double> timeout = to_number(params.text("expire_timeout"));
    if (!timeout || *timeout < 0)
        fail("Invalid expire_timeout");
    // The own clan's member table offers the request on each other member whom it shows inactive.
    constexpr std::string_view command = "neighborhood_send_return_friend_request";
    const neighborhood_manager& manager = require_manager();
    require_own_clan(manager, command);
    const name_map<neighborhood_user> members = manager.get_own_neighborhood_users();
    const neighborhood_user* member = find_in(members, member_id);
    if (!member)
        fail("[{}] {} is no member of {}", command, member_id, neighborhood_id);
    if (!neighborhood_manager::is_return_request_offered(member_id, member->active))
        fail("[{}] the member table offers {} no request", command, member_id);
    if (!manager.can_send_return_friend_request(neighborhood_id, member_id))
        fail("[{}] a request to {} is already out", command, member_id);

    const double expiry = to_seconds(state.get_processing_time_ms()) + *timeout;
    state.add_sent_game_request({"neighborhood_return_friend", neighborhood_id, member_id, expiry});
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed_need_send;
}

} // namespace

void register_membership_commands()
{
    scriptable_commands& commands = city_scriptable_commands();
    commands.add_command("neighborhood_create",
        "user_id=ID:player name=TEXT emblem=TEXT description=TEXT access_type=N country=TEXT min_level=N only_head=N",
        create);
    commands.add_command("neighborhood_change",
        "user_id=ID:player only_head=N neighborhood_id=ID:own_clan [emblem=TEXT] [description=TEXT] [access_type=N] "
        "[country=TEXT] [min_level=N]",
        change, on_any_field);
    commands.add_command(
        "neighborhood_join", "user_id=ID:player neighborhood_id=ID:other_clan only_head=N", join, on_any_field);
    commands.add_command(
        "neighborhood_leave", "user_id=ID:player neighborhood_id=ID:own_clan only_head=N", leave, on_any_field);
    commands.add_command("neighborhood_kick", "user_id=ID:player member_id=ID:own_member neighborhood_id=ID:own_clan",
        kick, on_any_field);
    commands.add_command("neighborhood_accept_kick", "user_id=ID:player only_head=N", nothing_to_check, on_any_field);
    commands.add_command("neighborhood_change_role",
        "user_id=ID:player neighborhood_id=ID:own_clan member_id=ID:own_member role=N only_head=N", change_role,
        on_any_field);
    commands.add_command("neighborhood_send_join_request",
        "user_id=ID:player neighborhood_id=ID:other_clan only_head=N", send_join_request, on_any_field);
    commands.add_command("neighborhood_accept_join_request",
        "neighborhood_id=ID:own_clan member_id=ID:join_requester only_head=N", accept_join_request);
    commands.add_command("neighborhood_reject_join_request",
        "neighborhood_id=ID:own_clan member_id=ID:join_requester only_head=N", reject_join_request);
    commands.add_command("neighborhood_send_invite_request",
        "neighborhood_id=ID:own_clan member_id=ID:invitable_friend only_head=N", send_invite_request, on_any_field);
    commands.add_command("neighborhood_search", "user_id=ID:player name=TEXT only_head=N", search);
    commands.add_command("neighborhood_fetch_friends",
        "user_id=ID:player neighborhood_id=ID:own_clan friend_ids=TEXT:own_members", fetch_friends, on_any_field);
    commands.add_command(
        "neighborhood_levelup", "user_id=ID:player nd_id=ID:own_clan nd_exp=N only_head=N", levelup, on_any_field);
    commands.add_command("neighborhood_send_return_friend_request",
        "user_id=ID:player member_id=ID:own_member neighborhood_id=ID:own_clan expire_timeout=N",
        send_return_friend_request, on_any_field);

    // What the server alone decides still names the records it acts on, and is checked for them before it goes out.
    commands.add_server_command("neighborhood_info", "neighborhood_id=ID only_head=N");
    commands.add_server_command("neighborhood_accept_request",
        "neighborhood_id=ID:own_clan member_id=ID:join_requester only_head=N");
    commands.add_server_command("neighborhood_reject_request",
        "neighborhood_id=ID:own_clan member_id=ID:join_requester only_head=N");
    commands.add_server_command("neighborhood_accept_invite", "neighborhood_id=ID:inviting_clan only_head=N");
    commands.add_server_command("neighborhood_reject_invite", "neighborhood_id=ID:inviting_clan only_head=N");
    commands.add_server_command("neighborhood_ban", "neighborhood_id=ID:own_clan member_id=ID:own_member only_head=N");
    commands.add_server_command("neighborhood_unban", "neighborhood_id=ID:own_clan member_id=ID only_head=N");
    commands.add_server_command("read_response", "response_ids=N,N only_head=N");
    commands.add_server_command("neighborhood_recreate_chat_room", "neighborhood_id=ID:own_clan only_head=N");
}

} // namespace city::neighborhood::local_checks
