/*
 * Looks up the boosters manager, configs and item infos for the booster screens, and works out
 * which factories an activation should name and which level a window may sell. The activation list
 * goes from the type's config through the in-work filter to a comma-joined id string.
 */
#include "boosters/boosters_utils.h"

#include "engine/boosters/boosted_factory.h"
#include "engine/conveyor/contract_queue.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city::boosters::boosters_utils {

boosters_manager* get_boosters_manager()
{
    auto* manager = framework().find_component<boosters_manager>();
    if (!manager)
        errlog("[ boosters_utils ][ get_boosters_manager ] boosters manager is nil or not active");
    return manager;
}

const name_map<booster_config>* get_boosters_config()
{
    if (const auto* config = framework().object_factory().config<boosters_config>())
        return &config->types;
    errlog("[ boosters_utils ][ get_boosters_config ] can't get boosters config from info provider");
    return nullptr;
}

const booster_config* get_booster_config(std::string_view type)
{
    if (const auto* configs = get_boosters_config())
        return find_in(*configs, type);
    errlog("[ boosters_utils ][ get_booster_config ] can't get boosters config map");
    return nullptr;
}

const object_info* find_item_info(std::string_view item)
{
    return framework().object_factory().get_surrogate_object_info_by_type_name(item);
}

// For an abandoned factory the state alone does not decide: it counts as in work when its queue
// holds a contract in the work state.
bool is_factory_in_work(const game_object& factory)
{
    // A production line with a product waiting may be at work on the next one.
    if (factory.object_state == object_state_abandoned)
        return find_last_contract(get_contract_queue(factory), queue_contract_state::work).has_value();
    return factory.object_state == object_state_working;
}

std::vector<object_id> get_factories_list_by_booster_type(std::string_view type, bool check_factory_in_work)
{
    std::vector<object_id> ids;
    for (const game_object* factory : get_objects_by_booster_type(type))
        if (!check_factory_in_work || is_factory_in_work(*factory))
            ids.push_back(factory->id());
    return ids;
}

std::string join_ids(const std::vector<object_id>& ids)
{
    std::vector<std::string> texts;
    for (const object_id id : ids)
        texts.push_back(to_text(id));
    return join(texts, ",");
}

// A type without a config counts as no time booster, so its factories are listed whether or not
// they are at work.
std::string get_factories_to_boost(std::string_view type)
{
    const booster_config* config = get_booster_config(type);
    return join_ids(get_factories_list_by_booster_type(type, config && config->is_time_booster));
}

// With plain ratios 2 and 3, an acceleration of 0 offers the first (no previous, 2 > 0), and 2
// offers the second (previous 2 == 2). A force level skips that chain and depends on the maximum
// alone.
bool is_level_offered(const booster_item& item, std::int64_t position, double acceleration, double maximum)
{
    const booster_level* level = element_at(item.booster_levels, position);
    if (!level)
        return false;
    if (level->is_force)
        return acceleration < maximum;
    // Force levels are passed over, so a plain level placed after one still follows the plain
    // level before it.
    const booster_level* previous = nullptr;
    for (std::int64_t earlier = 0; earlier < position; ++earlier)
        if (const booster_level& each = item.booster_levels[earlier]; !each.is_force)
            previous = &each;
    return previous ? previous->booster_time_ratio == acceleration : level->booster_time_ratio > acceleration;
}

} // namespace city::boosters::boosters_utils
