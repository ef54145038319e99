/*
 * Works out what a tap, the field and the worker choice need to know about a craft factory or
 * shop, from its craft_slots facet at the time of the call. The slots are reached through
 * slots_of, which fails for an object without that facet, so callers that are unsure ask
 * is_craft_object first. The callbacks at the end change nothing in the object; they hand its ids
 * on to the effects.
 */
#include "engine/craft/craft_object_base.h"

#include "engine/craft/craft_info.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/platform/effects.h"

namespace city {

vorn_action city_craft_object_base::get_default_action(vorn_action_params* params)
{
    // An object under construction keeps the base behaviour, and its slots are not consulted.
    if (native().object_state == object_state_building)
        return vorn_building_base::get_default_action(params);
    return slots_of(native()).find_ready_slot() ? action_craft_pick : action_show_craft_object_dlg;
}

bool is_craft_object(const game_object& object)
{
    return object.facet<craft_slots>() != nullptr;
}

const craft_slots& slots_of(const game_object& object)
{
    if (!is_craft_object(object))
        fail("object {} is no craft factory or shop", object.id());
    return *object.facet<craft_slots>();
}

craft_slots& slots_of(game_object& object)
{
    // The const overload does the check. The cast only takes back the constness added here, as the
    // caller's object was mutable to begin with.
    return const_cast<craft_slots&>(slots_of(std::as_const(object)));
}

const game_object* find_next_object(
    std::string_view quest_tag, object_id current, bool forward, vorn_object_state skipped)
{
    game_field::object_list ring = field().get_objects_by_quest_tag(quest_tag);
    std::erase_if(ring, [skipped](const game_object* each) { return each->object_state == skipped; });
    if (!forward)
        std::ranges::reverse(ring);
    // The search relies on the ring being sorted by id. With ids 3, 5 and 9, going forward from 5
    // gives 9, and from 9 nothing is greater, so the front, 3, is returned. Going backward the
    // list is reversed, so 3 wraps round to 9.
    for (const game_object* each : ring) {
        if (forward ? each->id() > current : each->id() < current)
            return each;
    }
    return ring.empty() ? nullptr : ring.front();
}

int get_free_worker(const game_object& object)
{
    const craft_slots& slots = slots_of(object);
    int soonest = 0;
    for (int worker = 1; worker < object.info().facet<craft_object_info>().craft_workers; ++worker) {
        // An idle worker counts as 0 and so beats any busy one. The strict comparison keeps the
        // lowest number on a tie: ends of 5000, 0 and 0 choose worker 1.
        if (slots.get_worker_process_end(worker) < slots.get_worker_process_end(soonest))
            soonest = worker;
    }
    return soonest;
}

millis craft_process_end(const game_object& object)
{
    // A process of the object itself takes precedence over whatever its slots are doing.
    if (object.process_end != 0)
        return object.process_end;
    millis end = 0;
    for (const craft_slot& slot : slots_of(object).get_craft_slots()) {
        // Finished slots are left out, as their ends have passed. Working slots that end at 4000
        // and 9000 give 9000.
        if (slot.state() == queue_contract_state::work)
            end = std::max(end, slot.process_end);
    }
    return end;
}

int status_count(const game_object& object)
{
    if (field().hide_all_animated_status)
        return 0;
    const int ready = slots_of(object).count_in_state(queue_contract_state::ready);
    // Five finished products under a limit of three show three marks.
    return std::min(ready, object.scripting_object().get_visible_status_limit());
}

void craft_put_contract_succes_callback(const game_object& object, int slot_id)
{
    effects().on_craft_contract_put(object, slot_id);
}

void craft_pick_contract_succes_callback(const game_object& object, int slot_id, object_type_id contract_id)
{
    // A contract id without an info still reports the pick, with an empty material name.
    const object_info* contract = find_info(contract_id);
    effects().on_craft_contract_picked(object, slot_id, contract ? contract->produce_material : "");
}

void craft_force_contract_succes_callback(const game_object& object, int slot_id)
{
    effects().on_craft_contract_forced(object, slot_id);
}

} // namespace city
