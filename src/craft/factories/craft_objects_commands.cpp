/*
 * Turns each action on a craft object into a scheduled command with handlers for its outcome. On
 * completion the object's own follow-up, if the action has one, comes first, then the caller's
 * callback and then the quest events. The handlers run later, when the object may be gone, so they
 * hold its id or its info, never the object itself, and look it up again before they touch it.
 */
#include "craft/factories/craft_objects_commands.h"

#include "core/city_utils.h"
#include "craft/craft_utils.h"
#include "craft/factories/craft_contract_cmds.h"
#include "craft/shed/shed_room.h"
#include "engine/craft/craft_object_base.h"
#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city::craft::craft_objects_commands {
namespace {

using city_utils::emmit_event_by_quest_tags;

// An object that has left in the meantime is skipped without an error.
void set_idle(object_id id)
{
    if (game_object* object = find_object(id))
        object->object_process_state = object_process_state_none;
}

} // namespace

void craft_put_contract(
    game_object& object, int slot_id, std::string_view contract_name, amount gold, callbacks reactions)
{
    // The info is found now because `contract_name` is only a view, whose text may be gone by the
    // time the handler runs.
    auto on_complete = [id = object.id(), slot_id, contract = find_info(contract_name), reactions] {
        if (const game_object* factory = find_object(id))
            craft_put_contract_succes_callback(*factory, slot_id);
        call_if_set(reactions.complete_callback);
        emmit_event_by_quest_tags(contract, "craft_put_contract");
    };
    schedule(create_craft_put_contract_cmd(object, slot_id, contract_name, get_free_worker(object), gold), on_complete,
        reactions.error_callback);
}

bool craft_pick_contract(game_object& object, int slot_id, callbacks reactions)
{
    // Taken as a plain id before anything is scheduled, so that the handler does not depend on
    // what the slot holds after the pick.
    const object_type_id contract_id = get_craft_slot(object, slot_id).contract_id;
    if (is_craft_storage_full(contract_id)) {
        craft_utils::show_storage_full_tooltip();
        return false;
    }

    auto on_complete = [id = object.id(), type = &object.info(), slot_id, contract_id, reactions] {
        if (const game_object* factory = find_object(id))
            craft_pick_contract_succes_callback(*factory, slot_id, contract_id);
        // Comes before the caller's callback, so that the callback already finds the object idle
        // and can start the next action on it.
        set_idle(id);
        call_if_set(reactions.complete_callback);
        emmit_event_by_quest_tags(type, "craft_pick_contract_factory");
        emmit_event_by_quest_tags(find_info(contract_id), "craft_pick_contract");
    };
    auto on_error = [id = object.id(), reactions] {
        set_idle(id);
        call_if_set(reactions.error_callback);
    };
    // Marks the object as busy while the command is under way. Both handlers have to undo this, or
    // the object would stay in progress; the early return for a full shed comes before it and so
    // has nothing to undo.
    object.object_process_state = object_process_state_progress;
    schedule(create_craft_pick_contract_cmd(object, slot_id), on_complete, on_error);
    return true;
}

void craft_force_contract(game_object& object, int slot_id, callbacks reactions)
{
    auto on_complete = [id = object.id(), slot_id, contract = get_craft_slot(object, slot_id).contract(), reactions] {
        if (const game_object* factory = find_object(id))
            craft_force_contract_succes_callback(*factory, slot_id);
        call_if_set(reactions.complete_callback);
        emmit_event_by_quest_tags(contract, "craft_force_contract");
    };
    schedule(create_craft_force_contract_cmd(object, slot_id), on_complete, reactions.error_callback);
}

void craft_buy_slot(game_object& object, callbacks reactions)
{
    auto on_complete = [type = &object.info(), reactions] {
        call_if_set(reactions.complete_callback);
        emmit_event_by_quest_tags(type, "craft_buy_slot");
    };
    schedule(create_craft_buy_slot_cmd(object), on_complete, reactions.error_callback);
}

bool is_craft_storage_full(object_type_id contract_id)
{
    const object_info* contract = find_info(contract_id);
    // One product without room is enough: with room for 5 of one and 0 of another the answer is
    // true. An unknown contract counts as not full.
    return contract && std::ranges::any_of(free_room_for(*contract), [](amount room) { return room <= 0; });
}

const craft_slot& get_craft_slot(const game_object& object, int slot_id)
{
    const craft_slot* slot = element_at(slots_of(object).get_craft_slots(), slot_id);
    if (!slot)
        fail("[craft_objects_commands] can't get slot with number: {}", slot_id);
    return *slot;
}

} // namespace city::craft::craft_objects_commands
