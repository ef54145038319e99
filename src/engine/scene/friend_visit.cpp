/*
 * Takes the player to another city by sending a visit command and loading a merged state from its
 * answer. The state handler stores the answer's "visit" node in a shared component, and the
 * command's completion takes it from there, so the response must be parsed before the completion
 * runs. An error clears the stored node instead.
 */
#include "engine/scene/friend_visit.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/platform/networks.h"
#include "engine/scene/scene_view.h"

namespace city {
namespace {

/// What the last answer to a visit brought; taken by the visit's completion.
struct pending_visits {
    std::optional<state_node> arrived;
};

/// The state as saved, with the visited city's field, owner and nodes in place of the player's own.
state_node visited_state(const state_node& visit, std::string_view uid, int room_id)
{
    json_value saved = framework().game_state().save().to_json();
    json_value country(saved["country"]);
    // Removed first, so that an answer without a field cannot leave the player's own buildings
    // standing in the visited city.
    country.erase("field");
    country.set("owner_id", uid).set("room_id", room_id);
    // Each visited node replaces the player's node of the same name, except "level", which stays
    // the player's.
    const json_value arrived = visit.to_json();
    for (const auto& [name, value] : arrived.view().members())
        if (name != "level")
            country.set(name, json_value(value));
    return state_node::from_json("state", json_value().set("country", std::move(country)).view());
}

void move_to(std::string_view uid, int room_id)
{
    auto& pending = framework().component<pending_visits>();
    // Taking the answer also empties the slot, so a later visit cannot load it again. If none
    // arrived, an empty visit is used, and the loaded state has no field.
    const state_node visit = std::exchange(pending.arrived, std::nullopt).value_or(state_node(std::string(visit_node)));
    conlog("[scene_view] moves to the city of {}", uid);
    framework().game_state().load(visited_state(visit, uid, room_id));
}

} // namespace

bool scene_view_service::visit_to_friend_and_activate_object(
    std::string_view uid, object_id object, int room_id, int zone_id, callback on_complete, callback on_error)
{
    // When the network declines, no command is scheduled and neither callback runs; the caller
    // learns of it only from the result.
    if (!framework().networks().visit_to_friend_and_activate_object(uid, object, room_id))
        return false;
    // Either callback alone is enough to make the visit not plain, and the completion event is
    // then not fired.
    const bool is_plain = !on_complete && !on_error;
    vorn_command command = vorn_command::native(
        std::string(visit_command_name), {{"user_id", uid}, {"object_id", object}, {"zone_id", zone_id}}, room_id);
    command.append_complete_callback([uid = std::string(uid), room_id, is_plain, on_complete] {
        move_to(uid, room_id);
        if (is_plain)
            framework().notify_center().fire_event(friend_visit_completed, call_sync);
        call_if_set(on_complete);
    });
    command.append_error_callback([on_error] {
        framework().component<pending_visits>().arrived.reset();
        errlog("[scene_view] the visit was refused");
        call_if_set(on_error);
    });
    framework().cmd_processor().schedule(std::move(command));
    return true;
}

void register_friend_visits(engine& host)
{
    auto& pending = host.add_component<pending_visits>();
    host.game_state().add_handler({
        .name = std::string(visit_node),
        .parse_server_response =
            [&pending](const state_node& response) {
                if (const state_node* visit = response.find(visit_node))
                    pending.arrived = *visit;
            },
    });
    // The local handler changes nothing in the state; the move happens once the command completes.
    host.cmd_processor().add_native_command(
        visit_command_name,
        [](const command_params&, local_state&, delegate_obj_info&) { return cmd_local_not_processed; }, true);
}

} // namespace city
