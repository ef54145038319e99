#pragma once

#include "engine/commands/command.h"
#include "engine/commands/command_keys.h"
#include "support/geometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class command_processor;
class game_object;
struct object_info;

/// Sells stored items at their `cost_sell_game`. On the wire: "sell_barn" with "klass" and "quantity".
vorn_command vorn_sell_barn_command(object_type_id type_id, amount quantity, int room_id);

/// The superclass of the object types that are rights to buy, such as an early slot: "create" sets the unlocker of
/// the type's name and places nothing.
constexpr std::string_view unlocker_superclass = "unlocker";

/// Buys the type at that place of the room's field; an unlocker and a shop offer (engine/model/shop.h) place nothing.
/// On the wire: "create" with "klass", "x" and "y". The flag is the engine's, and is not sent.
vorn_command vorn_create_command(std::string_view type_name, vector2 position, bool is_free, int room_id);
inline vorn_command vorn_create_command(std::string_view type_name, vector2 position, int room_id)
{
    return vorn_create_command(type_name, position, false, room_id);
}

/// The same with a price in tarvbucks, sent as "price". A type that is `is_pseudo` is no building, such as a pack of
/// materials or a purchase item: nothing is placed and its "create" rolls are given; one without them is not sold.
/// Rolls that name "gold" hold the price, which is then not taken a second time; rolls without it are given after the
/// wire's price is taken. A contract is not bought, nor a right held already; a building only in a room of its type,
/// and never in the clans' room, whose plan places its buildings.
vorn_command vorn_create_command(std::string_view type_name, vector2 position, bool is_free, int room_id, amount price);

/// Buys the buy-objects sets of that index of a running sale at the sale's prices; each type of a set gives its
/// "create" rolls, as a pack does. On the wire: "buy_sales" with "sale_id" and "sale_index".
vorn_command vorn_buy_sales_command(
    std::int64_t sale_id, const std::vector<int>& sale_indexes, const std::vector<std::string>& items, int room_id);

/// Asks the player's friends to give a material (a wish-list entry). On the wire: "ask_material_gift" with
/// "item_id"; the texts name the request's message and addressee, empty for the game's defaults.
vorn_command vorn_ask_material_gift_command(
    std::string_view message, object_type_id item_id, int room_id, std::string_view addressee);

/// What the features add to the rules of the engine's own purchases, placements and sales: a component of the
/// engine's, which the features fill as they register.
struct purchase_rules {
    /// Why a type that is no building is not sold now ("create"), or empty when it is; one whose refusal a window
    /// acts on throws it with its kind (`fail_as`).
    std::vector<std::function<std::string(const object_info& pack)>> pack_refusals;
    /// Why a building that the money pays for is not placed now ("create"), or empty when it is: what a feature's shop
    /// asks of it before it hands it to the field.
    std::vector<std::function<std::string(const object_info& building)>> building_refusals;
    /// Whether only its plan places the room's buildings: then "create" and "move_from_barn" place none there, and
    /// "sell" sells none of them.
    std::vector<std::function<bool(int room_id)>> planned_rooms;
    /// Called with what is bought before a purchase is given: what it returns is called once it is given, and may
    /// refuse it.
    std::vector<std::function<callback(std::string_view what)>> purchase_guards;
};

/// The field object that the parameter "item_id" names; a command that names none is refused.
game_object& require_object(const command_params& params);

/// The engine's own commands. Each of "put", "pick", "clean", "force_contract", "cancel", "apply_item_from_barn",
/// "buy_all_materials", "replace", "sell" and "tick" names its object in "item_id" and is processed by that object's
/// class; "create" takes "klass", "x" and "y".
void add_native_commands(command_processor& processor);

/// The material that the type id names; null for any other type or id. The key kind "material" (the type id of a
/// material) and the rules that read such an id share it.
const object_info* find_material(std::string_view type_id);

/// The material, by its type name, that the site's stage takes; null for any other name. The key kind "site_material"
/// (a material that the object item_id names takes) and the rules that apply such a material share it.
const object_info* find_site_material(const game_object& site, std::string_view type_name);

/// Finds the type of a kind that a type id names (a material, an item that trades), null for any other value.
using type_by_id = const object_info* (*)(std::string_view type_id);

/// Type ids that a kind of type does not name, for a check that tries them: none, and the types of the field's first
/// objects whose id the kind does not take.
std::vector<std::string> unnamed_type_ids(type_by_id named);

/// The kind of a key that names a type of a kind by its type id, one that `named` finds; random play tries
/// `unnamed_type_ids`.
key_kind type_id_kind(std::string described, type_by_id named);

} // namespace city
