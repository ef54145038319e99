#pragma once

#include "support/types.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {

class game_object;
struct object_info;
struct vorn_drop_roll_info;

namespace misc_functions {

/// The first field object of that type, or of any stage of its build line.
game_object* find_object_on_field(std::string_view type_name);
/// The same, leaving out the construction sites of other stages unless `include_buildsite`.
game_object* find_object_on_field(std::string_view type_name, bool include_buildsite);
/// What a building is called in one clan's room and game room. The engine has no names of its own for them: it is
/// the building's stage name.
std::string get_dynamic_object_name(const object_info& info, std::string_view neighborhood_id, int game_room_id);

/// Drop rolls from their text, in the form of `read_drop_rolls`; none, with a log line, when it does not parse.
std::vector<vorn_drop_roll_info> load_drop_rolls_list_from_json(std::string_view text);

/// The shop, open on the item: a window tagged "shop_dlg" with the item as what is selected.
void show_object_in_shop(std::string_view type_name, int count);

/// What the type still needs apart from the player's level (a stored material, a building of its "requires" at that
/// stage or a later one, an unlock); empty when nothing.
std::string check_requires_and_return_required(const object_info& info);
/// Nothing is needed, neither by the type nor by the place that it stands on, and the player's level is high enough.
bool check_requires(const object_info& info);
/// The type of the plot that the type is built on (its "place"); null when it needs none.
const object_info* has_place(const object_info& info);
/// How many objects of the type's `max_count_tag` may stand on the field (its `max_count`); 0 for no limit.
int get_max_count(const object_info& info);
/// As many objects stand on the field as the type's `max_count` allows, counted over every type that shares its
/// `max_count_tag`; never for a type without a limit.
bool is_limit_reached(const object_info& info);

/// One of the factory's contracts can be started now.
bool object_has_avaliable_contracts(const game_object& object);

/// The premium price of skipping that much time; 0 for an action without a cost algorithm.
amount get_action_cost(std::string_view action, millis time_left);
/// How long, with that much time left, the action's price stays as it is; 0 for an action without a cost algorithm.
millis get_next_time_change_force_cost(std::string_view action, millis time_left);
amount get_contract_force_cost_helper(const object_info& contract, millis time_left);

/// The most coins that one contract of the factory's stage brings when it is picked; 0 for a stage without any.
amount get_max_factory_profit(const object_info& stage);
/// A building on the field still needs that stored material.
bool is_necessary_material(std::string_view type_name);
/// Hands the material over from the storage to the first building that needs it: all that it lacks, as far as the
/// storage holds it. The callback runs when the server agrees. False when none needs it.
bool find_and_apply_barn_item_by_type_name(std::string_view type_name, callback on_applied = {});

/// Whether the action's drop can be had now: the type has rolls for it.
bool check_drop_action_conditions(std::string_view action, const object_info& info);

/// The quantity of an item in the rolls of one of the type's actions.
amount get_object_states_value(const object_info& info, std::string_view action, std::string_view item);

} // namespace misc_functions
} // namespace city
