/*
 * Ties the boosters to "put" at both ends: the outgoing command names the running booster type in
 * "boost", and the put hook reads the same parameter to start the contract. A third hook answers
 * for the work left.
 */
#include "engine/boosters/register.h"

#include "engine/boosters/boosted_factory.h"
#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scene_view.h"

namespace city {

void register_engine_boosters(engine& host)
{
    host.scene_view().add_command_extra(action_put, [](const game_object& factory, vorn_command& command) {
        if (const std::string boost = get_running_booster_type(factory.info()); !boost.empty())
            command.add_param("boost", boost);
    });
    host.object_classes().add_put_hook([](game_object& factory, const command_params& params, local_state& state) {
        boost_started_contract(factory, params.text("boost"), state.time_since_processing());
    });
    // A booster makes the work no cheaper to buy: what is left counts at normal speed.
    host.object_classes().add_work_left_hook([](const game_object& factory, millis moment) {
        // Gives a figure only for a factory with an applied boost, and nullopt for any other.
        return get_boost(factory).is_applied() ? std::optional(get_work_left_at(factory, moment)) : std::nullopt;
    });
}

} // namespace city
