#pragma once

#include "engine/craft/craft_slots.h"
#include "engine/scene/scriptable_game_object.h"

#include <string_view>

namespace city {

constexpr std::string_view craft_object_kind = "city_craft_object_base";

/// The engine's behaviour of the craft factories and shops: a tap takes a finished product, or else opens the
/// production dialog.
class city_craft_object_base : public vorn_building_base {
public:
    vorn_action get_default_action(vorn_action_params* params) override;
};

bool is_craft_object(const game_object& object);

/// These raise an error for an object of another kind.
craft_slots& slots_of(game_object& object);
const craft_slots& slots_of(const game_object& object);

/// The neighbour in a ring of the objects with that quest tag, in id order, leaving out those in the skipped state.
/// It may be the object itself.
const game_object* find_next_object(
    std::string_view quest_tag, object_id current, bool forward, vorn_object_state skipped);

/// The worker that is free soonest.
int get_free_worker(const game_object& object);
/// The object's `process_end` as the native craft object keeps it: while a contract is crafted, when the work queued
/// for its busiest worker ends. 0 while no process runs.
millis craft_process_end(const game_object& object);
/// The marks of finished products that float over the object.
int status_count(const game_object& object);

// What the field shows when a command has succeeded.
void craft_put_contract_succes_callback(const game_object& object, int slot_id);
void craft_pick_contract_succes_callback(const game_object& object, int slot_id, object_type_id contract_id);
void craft_force_contract_succes_callback(const game_object& object, int slot_id);

} // namespace city
