#pragma once

#include "engine/craft/airplane_info.h"
#include "engine/model/game_object.h"
#include "engine/notifications.h"

#include <string>
#include <string_view>
#include <vector>

/// The planes on the field. A plane goes by its order key, `airplane_idx`, which all its stages share; only the wire
/// names it by its object id.
namespace city::craft {

/// Comes with the plane's type id.
constexpr event_name craft_plane_object_changed{"craft_plane_provider_id", "craft_plane_object_changed_event_id"};
/// In place of a type id.
constexpr object_type_id every_airplane = 0;

void notify_client(object_type_id type_id = every_airplane);

const airplane_info& airplane_info_of(const object_info& info);
/// The first of the plane's object infos that is of that stage, or null.
const object_info* find_airplane_stage(std::string_view airplane_idx, int stage);
/// By how many whole per cent a stage with that coefficient shortens the flight.
int flight_time_reduction(double flight_time_coeff);

/// The first object with the tag, provided that it has a stage.
game_object* get_valid_airplane_on_field_by_quest_tag(std::string_view quest_tag);
/// The valid planes that have an order key, in the configuration's order.
std::vector<game_object*> get_airplanes_on_field();

/// 0 when the plane is not on the field.
object_id get_object_id_by_airplane_index(std::string_view airplane_idx);
// Both are empty for anything that is no plane.
std::string get_airplane_index_by_object_id(object_id id);
std::string get_airplane_index_by_type_id(object_type_id type_id);

/// What a slot's reward is at the moment: an item, the needed material, or money. Null when it is unknown.
const object_info* find_airplane_reward_info(std::string_view type_name);

/// A plane in flight is not drawn at the airport; its bubble stands there instead.
void show_at_airport(game_object& plane, bool is_in_flight);

/// In tarvbucks, for the flight time that is left now.
amount get_airplane_force_cost(const game_object& plane);
/// The same for the flight time that was left at a moment of the server's clock: what a board drew at its last step.
amount get_airplane_force_cost_at(const game_object& plane, millis moment);

} // namespace city::craft
