/*
 * Finds planes on the field and among the object infos, translates between their indices, object
 * ids and type ids, and prices the early end of a flight. Lookups on the field share one test of
 * what counts as a plane: its info must have a stage above 0. Unknown planes give null, 0 or an
 * empty string, not an error.
 */
#include "craft/airplanes/airplane_fleet.h"

#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"

namespace city::craft {

void notify_client(object_type_id type_id)
{
    framework().notify_center().fire_event(craft_plane_object_changed, call_async, type_id);
}

const airplane_info& airplane_info_of(const object_info& info)
{
    return info.facet<airplane_info>();
}

const object_info* find_airplane_stage(std::string_view airplane_idx, int stage)
{
    for (const object_info* info : framework().object_factory().get_object_info_by_quest_tag(airplane_idx)) {
        if (airplane_info_of(*info).airplane_stage == stage)
            return info;
    }
    return nullptr;
}

// For 0.9 the sum is about 0.101, which gives 10.1 and so 10; without the margin it would be
// floored to 9. A coefficient of 1 still gives 0, as 0.1 is floored.
int flight_time_reduction(double flight_time_coeff)
{
    // 1 - 0.9 falls just short of a tenth.
    constexpr double rounding_margin = 0.001;
    return static_cast<int>(std::floor((1 - flight_time_coeff + rounding_margin) * 100));
}

game_object* get_valid_airplane_on_field_by_quest_tag(std::string_view quest_tag)
{
    game_object* plane = field().find_object_by_quest_tag(quest_tag);
    // An object that has the tag but no stage is answered like a missing one.
    return plane && airplane_info_of(plane->info()).airplane_stage > 0 ? plane : nullptr;
}

std::vector<game_object*> get_airplanes_on_field()
{
    const auto* config = framework().object_factory().config<airplane_orders_config>();
    if (!config)
        return {};
    std::vector<game_object*> planes;
    for (const std::string& quest_tag : config->airplanes_quest_tags) {
        game_object* plane = get_valid_airplane_on_field_by_quest_tag(quest_tag);
        if (plane && !airplane_info_of(plane->info()).order_key.empty())
            planes.push_back(plane);
    }
    return planes;
}

// The index is used here as a quest tag, while the two reverse lookups below read the order key.
// The directions agree only while a plane's tag and key are the same.
object_id get_object_id_by_airplane_index(std::string_view airplane_idx)
{
    const game_object* plane = get_valid_airplane_on_field_by_quest_tag(airplane_idx);
    return plane ? plane->id() : 0;
}

std::string get_airplane_index_by_object_id(object_id id)
{
    const game_object* object = find_object(id);
    return object ? airplane_info_of(object->info()).order_key : "";
}

std::string get_airplane_index_by_type_id(object_type_id type_id)
{
    const object_info* info = find_info(type_id);
    return info ? airplane_info_of(*info).order_key : "";
}

const object_info* find_airplane_reward_info(std::string_view type_name)
{
    // The name is resolved first, so a reward that stands for a needed material is looked up as
    // the material it currently means.
    return framework().object_factory().get_surrogate_object_info_by_type_name(game().resolve_need_material(type_name));
}

void show_at_airport(game_object& plane, bool is_in_flight)
{
    // The two drawings are set as opposites, so exactly one of them is enabled after each call.
    plane.set_drawing_enabled("plane", !is_in_flight);
    plane.set_drawing_enabled("bubble", is_in_flight);
}

amount get_airplane_force_cost(const game_object& plane)
{
    return get_airplane_force_cost_at(plane, game().get_server_time_msec());
}

amount get_airplane_force_cost_at(const game_object& plane, millis moment)
{
    // A flight that was already over at that moment costs nothing, and no price is asked for a
    // zero or negative time.
    const millis time_left = game().time_left_at(plane.process_end, moment);
    return time_left > 0 ? misc_functions::get_action_cost("airplane_order_force", time_left) : 0;
}

} // namespace city::craft
