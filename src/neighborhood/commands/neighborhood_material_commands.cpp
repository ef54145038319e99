// The rules of the clan's material help: asking for a material, skipping the wait, giving a unit, taking one in.

#include "core/scriptable_commands.h"
#include "engine/commands/native_commands.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/neighborhood/clans_config.h"
#include "neighborhood/commands/neighborhood_local_checks.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/services/chat_service.h"

namespace city::neighborhood::local_checks {
namespace {

amount force_cost(delegate_obj_info& services)
{
    const clans_config* config = services.get_object_info_provider().config<clans_config>();
    return config ? config->material_request_force_cost : 0;
}

/// The member's newest help request in the chat, which a gift goes to; null without one.
chat_message* newest_help_request(neighborhood_manager& manager, std::string_view member_id)
{
    chat_message_list* common = manager.get_common_messages();
    if (!common)
        return nullptr;
    const auto newest = std::ranges::find_if(
        common->messages.rbegin(), common->messages.rend(), [member_id](const chat_message& message) {
            return message.type == message_types::help_request && message.user_id == member_id;
        });
    return newest == common->messages.rend() ? nullptr : &*newest;
}

vorn_cmd_local_status send_material_request(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    neighborhood_manager& manager = require_manager();
    require_own_clan(manager, "neighborhood_send_material_request");
    // Whether the clan may use the material is the server's to say; that it is a material its key's kind has checked.
    const bool force = params.find("force") != nullptr;
    // The wish list forces the request exactly while the wait after the last one runs.
    if (force && !manager.need_force_material_request())
        fail("[neighborhood_send_material_request] force while no cooldown runs");
    if (!force && manager.need_force_material_request())
        fail("[neighborhood_send_material_request] no force while the cooldown runs");
    const amount cost = force ? force_cost(services) : 0;
    if (force && services.get_game().gold < cost)
        fail_as(refusal_kind::money_short, "[neighborhood_send_material_request] the force costs {} tarvbucks", cost);

    state.gold -= cost;
    const clans_config* config = services.get_object_info_provider().config<clans_config>();
    const millis lifetime = config ? config->material_request_lifetime : 0;
    manager.set_next_material_request_time(static_cast<double>(state.server_time()) + to_seconds(lifetime));
    return cmd_local_processed_need_send;
}

vorn_cmd_local_status skip_material_cooldown(const command_params&, local_state& state, delegate_obj_info& services)
{
    const amount cost = force_cost(services);
    if (services.get_game().gold < cost)
        fail_as(refusal_kind::money_short, "[neighborhood_skip_material_cooldown] the skip costs {} tarvbucks", cost);
    neighborhood_manager& manager = require_manager();
    require_own_clan(manager, "neighborhood_skip_material_cooldown");
    if (!manager.need_force_material_request())
        fail("[neighborhood_skip_material_cooldown] no cooldown runs");

    manager.set_next_material_request_time(0);
    // The player's own help requests end with the wait; the journal keeps each that changes.
    const std::string& player = services.get_game().user_id;
    if (chat_service* chat = neighborhood::chat())
        for (const chat_message& message : chat->get_common_messages().messages)
            if (message.type == message_types::help_request && message.user_id == player && message.decision != player)
                chat->write_help_request(message.serial)->expire_at = 0;
    state.gold -= cost;
    return cmd_local_processed_need_send;
}

vorn_cmd_local_status commit_material_request(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    const std::int64_t item_id = params.integer("item_id");
    const std::string member_id = params.text("member_id");
    // The chat offers the gift on the other members' requests only.
    if (member_id == services.get_game().user_id)
        fail("[neighborhood_commit_material_request] help request of {} is the player's own", member_id);
    // A gift is of a material, whether or not the request says which: its key's kind has refused any other.
    const object_info* material = find_material(params.text("item_id"));
    if (!material)
        fail("Invalid object, item_id: {}", item_id);
    if (!state.have_barn_item(material->type_name))
        fail("not objects in barn with typename: {}", material->type_name);
    neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    if (!manager) {
        // Nothing is given and nothing goes out.
        errlog("[neighborhood_commit_material_request] can't get neighborhood_manager");
        return cmd_local_error_processing;
    }
    require_own_clan(*manager, "neighborhood_commit_material_request");
    chat_message* request = newest_help_request(*manager, member_id);
    if (request && request->item_id && *request->item_id != item_id)
        fail("help request of {} is not for item_id: {}", member_id, item_id);
    if (!manager->check_and_update_material_request_message(member_id)) {
        vrblog("commands", "[neighborhood_commit_material_request] too many help responses for {}", member_id);
        return cmd_local_error_processing;
    }

    state.remove_items_from_barn(material->type_name, 1);
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed_need_send;
}

vorn_cmd_local_status commit_material_response(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    // Only a material is asked for, so only a material comes as a gift: its key's kind has refused any other.
    const object_info* material = find_material(params.text("item_id"));
    if (!material)
        fail("Invalid object, item_id:{}", params.text("item_id"));
    const object_type_id item_id = material->type_id;
    // The chat commits a gift that another member has made to the player's own request, in his own clan, as the
    // giver's key's kind has checked; never one of the player's own.
    const std::string member_id = params.text("member_id");
    if (member_id == services.get_game().user_id)
        fail("[neighborhood_commit_material_response] a gift of {} is the player's own", member_id);
    neighborhood_manager& manager = require_manager();
    require_own_clan(manager, "neighborhood_commit_material_response");
    // The gift that the chat heard, which may have filled the request and taken it from the chat.
    if (!manager.take_material_gift(item_id, member_id))
        fail("no gift of {} from {} to the player's request", item_id, member_id);

    state.add_to_barn(material->type_name, 1);
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed_need_send;
}

} // namespace

void register_material_commands()
{
    scriptable_commands& commands = city_scriptable_commands();
    commands.add_command("neighborhood_send_material_request",
        "item_id=ID:material neighborhood_id=ID:own_clan user_id=ID:player [force=true|false] only_head=N",
        send_material_request);
    commands.add_command(
        "neighborhood_skip_material_cooldown", "neighborhood_id=ID:own_clan only_head=N", skip_material_cooldown);
    commands.add_command("neighborhood_commit_material_request",
        "item_id=ID:material neighborhood_id=ID:own_clan user_id=ID:player member_id=ID:own_member only_head=N",
        commit_material_request);
    commands.add_command("neighborhood_commit_material_response",
        "item_id=ID:material user_id=ID:player member_id=ID:own_member", commit_material_response);
}

} // namespace city::neighborhood::local_checks
