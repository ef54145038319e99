/*
 * Holds both sides of one wire command. The factory builds the command with the item's id and the
 * target class, and the local procedure makes the same change on the field. They meet through the
 * one wire name, under which the init function enters the procedure in the command registry.
 */
#include "core/move_to_room_cmd.h"

#include "core/scriptable_commands.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/scene/object_classes.h"

namespace city {
namespace {

constexpr auto wire_name = "move_to_room";

vorn_cmd_local_status move_to_room(const command_params& params, local_state& state, delegate_obj_info&)
{
    const std::string* given_klass = params.find("target_klass");
    // Only a key that is present with an empty text is refused here; an absent one goes on to the
    // lookup below.
    if (given_klass && given_klass->empty())
        fail("target_klass empty");
    game_object* object = &require_object(params);
    const object_info* target = find_info(params.text("target_klass"));
    if (!target)
        fail("[move_to_room] {} can't get object info", params.text("target_klass"));
    // What turns into the target stands on a field, as a building placed from the storage does.
    if (!framework().object_classes().is_building(*target))
        fail("[move_to_room] {} is no building", target->type_name);

    // The target has passed its checks by now, so a refused command leaves the object as it was.
    // The old position is not kept: the new one comes from the target class.
    field().set_type(*object, *target);
    object->position = target->is_accessible_room(game().room_id) ? target->position : target->global_position;
    vrblog("commands", "[move_to_room] success processed!");
    return field_changed(state, *object);
}

} // namespace

vorn_scriptable_command create_move_to_room_cmd(object_id item_id, std::string_view target_klass)
{
    // The room is the one current when the command is built.
    vorn_scriptable_command command(wire_name, {{"item_id", item_id}, {"target_klass", target_klass}}, game().room_id);
    // Only completion notes a new id; the error line prints the one noted last.
    command.append_complete_callback(
        [] { vrblog("commands", "move_to_room success callback {}", note_local_proc_cmd_id()); });
    command.append_error_callback([] { vrblog("commands", "move_to_room error_callback {}", local_proc_cmd_id()); });
    return command;
}

void move_to_room_init()
{
    city_scriptable_commands().add_command(wire_name, "item_id=ID:room_object target_klass=TYPE", move_to_room);
}

} // namespace city
