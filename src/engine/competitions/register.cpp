/*
 * Wires the competitions into the engine: the registry, its view for the quests, the state
 * handler, the hook for dropped points, the buttons and the windows. When a command drops an item
 * type, the hook traces the type to its event and that event's main quest, whose id is the
 * competition's. The points are then added both to the registry and to the game's manager, so that
 * the two agree before the server answers. The same lookup decides whether the hook claims a type
 * at all.
 */
#include "engine/competitions/register.h"

#include "engine/commands/command_processor.h"
#include "engine/competitions/city_competition_windows.h"
#include "engine/competitions/competition_buttons.h"
#include "engine/competitions/competition_config.h"
#include "engine/competitions/competition_registry.h"
#include "engine/competitions/competition_reward_windows.h"
#include "engine/competitions/competition_state.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quest_competitions.h"
#include "engine/quests/quests_processor.h"

namespace city {
namespace {

/// The competition that items of this type are the points of; 0 for any other type.
vorn_quest_id competition_of_points(std::string_view type_name)
{
    const object_info* info = framework().object_factory().get_surrogate_object_info_by_type_name(type_name);
    if (!info)
        return 0;
    const std::string& event_name = info->facet<competition_points_info>().event_name;
    if (event_name.empty())
        return 0;
    const vorn_quest_event* event = quests_processor().get_event_by_name(event_name);
    // The link must hold both ways: the type names the event, and the event names the type as its
    // points. A type that names an event whose `point_type` is another one gives 0.
    return event && event->point_type == type_name ? event->get_main_event_quest_id() : 0;
}

bool counts_when_applied(std::string_view type_name)
{
    const object_info* info = framework().object_factory().get_surrogate_object_info_by_type_name(type_name);
    return info && info->facet<competition_points_info>().counts_when_applied;
}

/// Points earned by a command's rules count at once, in the registry and in the manager's records, which a refusal
/// takes back with the rest of the command.
void add_points(competition_scripting_hooks& manager, std::string_view type_name, amount quantity, local_state& state)
{
    // Callers must pass a type that the hook claims, since an id of 0 is not filtered out here.
    const vorn_quest_id id = competition_of_points(type_name);
    competition_manager().add_competition_points(id, quantity, state);
    manager.add_competition_points(id, quantity);
}

drop_hook points_drop_hook(competition_scripting_hooks& manager)
{
    // The hook keeps a reference to the manager, which must outlive it.
    const auto apply = [&manager](std::string_view type_name, amount quantity, local_state& state) {
        if (!counts_when_applied(type_name))
            add_points(manager, type_name, quantity, state);
        // The drop is reported as handled even when nothing was counted; points that wait to be
        // applied are not an error.
        return true;
    };
    const auto apply_as_material = [&manager](std::string_view type_name, local_state& state) {
        // One call stands for one unit of material, so three applied units add 3 points through
        // three calls. There is no check of `counts_when_applied` on this path.
        add_points(manager, type_name, 1, state);
    };
    const auto held = [](std::string_view type_name) {
        // The amount held of a point type is the competition's rating, and 0 while the registry
        // has no record of it.
        return competition_manager().get_competition_points(competition_of_points(type_name));
    };
    return {.claims = [](std::string_view type_name) { return competition_of_points(type_name) != 0; },
        .apply = apply,
        .held = held,
        .apply_as_material = apply_as_material};
}

/// The registry as the quests read it.
class registry_for_quests final : public quest_competitions {
public:
    explicit registry_for_quests(competition_registry& registry) : m_registry(registry) {}

    std::optional<amount> rating(vorn_quest_id competition_id) const override
    {
        const competition_info* competition = m_registry.get_competition(competition_id);
        // An unknown competition gives no value, which the quests can tell apart from a rating of
        // 0; `get_competition_points` returns 0 for both.
        return competition ? std::optional(competition->rating) : std::nullopt;
    }
    void mark_in_rewards_taken(vorn_quest_id quest_id, local_state& state) override
    {
        m_registry.mark_in_rewards_taken(quest_id, state);
    }

private:
    competition_registry& m_registry;
};

} // namespace

void register_engine_competitions(engine& host, competition_scripting_hooks& manager)
{
    // The inner call adds the registry before the adapter that refers to it is built. It also has
    // to precede the parts below, which reach it through `competition_manager()`.
    host.plug_in<quest_competitions>(
        &host.add_component<registry_for_quests>(host.add_component<competition_registry>()));
    host.add_component<competition_state>(host, manager);
    // The hook is built from the manager alone and finds the registry, the object types and the
    // events when it is called, so later changes to them are seen.
    host.cmd_processor().get_objects_checks().add_drop_hook(points_drop_hook(manager));

    host.add_component<competition_buttons>(host, manager);
    register_competition_reward_windows();
    register_city_competition_windows(host);
}

} // namespace city
