#pragma once

#include "support/types.h"

#include <optional>
#include <string_view>

namespace city {

struct object_info;
class scriptable_game_object;

/// The next stage; null at the last.
const object_info* get_produced_obj_info(const object_info& stage);

/// Whether the city's use after the upgrade would exceed its capacity.
bool is_not_enough_power(const object_info& current, const object_info& next);
bool is_not_enough_water(const object_info& current, const object_info& next);
/// What the upgrade refuses, its materials aside: a next stage that the object may not become yet (a quest holds it,
/// or the player lacks what the stage requires), or one that takes more than the current one where the city has no
/// room for it.
bool upgrade_is_locked(scriptable_game_object& object, const object_info& next);
bool upgrade_lacks_power(const object_info& current, const object_info& next);
bool upgrade_lacks_water(const object_info& current, const object_info& next);

/// Whether the building window sells the object the materials that it lacks: its buy buttons, and "buy_all_materials".
bool sells_missing_materials(scriptable_game_object& object);

/// In tarvbucks; none when one of them is not for sale.
std::optional<amount> materials_price(const item_amounts& materials);

/// What the object still lacks of `only`, or of every material where `only` is empty: what "buy_all_materials" buys.
item_amounts missing_materials(scriptable_game_object& object, std::string_view only = {});

/// What "apply_item_from_barn" takes from the storage now: of each material that the object lacks (of `only`, where
/// given) and the storage holds, as many units as both have, and no more than `limit`. Empty where it takes nothing.
item_amounts materials_to_apply(scriptable_game_object& object, std::string_view only, amount limit);

} // namespace city
