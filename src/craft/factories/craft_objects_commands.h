#pragma once

#include "support/types.h"

#include <string_view>

namespace city {
class game_object;
struct craft_slot;
} // namespace city

/// The one door through which a craft factory or shop is changed: schedules its commands and fires their quest events.
/// Slots are numbered from 0.
namespace city::craft::craft_objects_commands {

/// Either may be left out. They come on a later turn: a window hands over guarded ones.
struct callbacks {
    callback complete_callback;
    callback error_callback;
};

/// Goes to the object's free worker. `gold` pays for the missing materials.
void craft_put_contract(
    game_object& object, int slot_id, std::string_view contract_name, amount gold = 0, callbacks reactions = {});
/// With a full shed it only shows the tooltip, runs no callback and answers false.
bool craft_pick_contract(game_object& object, int slot_id, callbacks reactions = {});
void craft_force_contract(game_object& object, int slot_id, callbacks reactions = {});
void craft_buy_slot(game_object& object, callbacks reactions = {});

/// Whether the contract's product would not fit into the shed.
bool is_craft_storage_full(object_type_id contract_id);
/// Raises an error when there is no such slot.
const craft_slot& get_craft_slot(const game_object& object, int slot_id);

} // namespace city::craft::craft_objects_commands
