/*
 * Holds the checks that the booster commands share and the step that puts a booster into effect on
 * factories. The small require functions turn a missing or unfit thing into a raised refusal, so
 * their callers can use the result without a test. activate_on_factories() builds on them in a
 * fixed order: it finds and tests the listed factories, activates the booster in the manager, then
 * re-times each factory by the time and acceleration that the manager now reports.
 */
#include "boosters/commands/booster_rules.h"

#include "boosters/boosters_utils.h"
#include "core/city_utils.h"
#include "engine/boosters/boosted_factory.h"
#include "engine/conveyor/contract_queue.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city::boosters {
namespace {

/// The production still to run, in milliseconds at normal speed.
millis remaining_length(const game_object& factory)
{
    const factory_boost boost = get_boost(factory);
    // Without a boost, process_end already is that length; under one, the boost itself gives the
    // work left, rounded to a whole number.
    return boost.is_applied() ? to_whole(std::round(boost.work_left())) : factory.process_end;
}

// Makes three tests, none of which changes the factory: its booster type, being at work where the
// config marks a time booster, and a remaining length above 0, which is needed whatever the kind
// of booster.
void require_boostable(const game_object& factory, const std::string& type)
{
    require_booster_type(factory, type);
    if (require_booster_config(type).is_time_booster && !boosters_utils::is_factory_in_work(factory))
        fail("can't use time booster on not working factory with id {}", factory.id());
    if (remaining_length(factory) > 0)
        return;

    const factory_boost boost = get_boost(factory);
    fail("can't calc original length for factory with id {}: process_end = {}, original_process_end = {}, "
         "booster_duration = {}, booster_ratio = {}",
        factory.id(), factory.process_end, boost.original_process_end, boost.booster_duration,
        to_text(boost.booster_ratio));
}

void mark_contracts(game_object& factory, const std::string& type)
{
    // A factory without a contract queue is left as it is; otherwise each queued contract gets the
    // type in place of what added_param held.
    if (auto* queue = factory.facet<contract_queue>())
        for (queued_contract& contract : queue->contracts)
            contract.added_param = type;
}

void boost_factory(game_object& factory, const std::string& type, const boosters_manager& manager, local_state& state)
{
    // The booster's time counts from now, and the factory's from the moment the command ran: a command that runs
    // again after another's refusal ran earlier, and its booster had that much longer to go then.
    const millis booster_time = manager.get_boosters_time_left(type) + state.time_since_processing();
    if (booster_time <= run_out)
        fail("can't get correct booster time by type \"{}\": {}", type, booster_time);
    // Read after the activation, so it includes the item just used. At 1 or less the factory would
    // gain no speed, and the command is refused.
    const double acceleration = manager.get_boosters_acceleration(type);
    if (acceleration <= 1)
        fail("can't get correct time scale by type \"{}\": {}", type, to_text(acceleration));

    // Must be read before apply_boost() re-times the factory, or the new boost would be laid on a
    // length already changed.
    const millis length = remaining_length(factory);
    apply_boost(factory, length, booster_time, acceleration);
    mark_contracts(factory, type);
    state.add_modified_object_id(factory.id());
    conlog("[ local_proc_booster_activate ] processed for object {}: process_end = {}, original_process_end = {}, "
           "booster_ratio = {}",
        factory.id(), factory.process_end, length, to_text(acceleration));
}

} // namespace

void require_booster_type(const game_object& factory, std::string_view type)
{
    if (const std::string& used_type = use_booster_type(factory.info()); used_type != type)
        fail("booster type \"{}\" is not equal use booster type \"{}\"", type, used_type);
}

boosters_manager& require_boosters_manager()
{
    boosters_manager* manager = boosters_utils::get_boosters_manager();
    if (!manager)
        fail("boosters manager is null");
    return *manager;
}

const booster_item& require_booster_item(std::string_view klass)
{
    const object_info* info = find_info(klass);
    if (!info)
        fail("booster info is nil for \"{}\"", klass);
    return info->facet<booster_item>();
}

const booster_config& require_booster_config(std::string_view type)
{
    const booster_config* config = boosters_utils::get_booster_config(type);
    if (!config)
        fail("can't get booster config by type \"{}\"", type);
    return *config;
}

void require_level_in_reach(const booster_level& level, std::int64_t position, double acceleration)
{
    // Both ends belong to the range: with min 2 and max 4, accelerations 2 and 4 pass and 4.5 is
    // refused.
    if (acceleration < level.min_required || acceleration > level.max_required)
        fail(
            "can't activate new booster level \"{}\" for current acceleration \"{}\" with required: {{min: {}, max: {}}}",
            position, to_text(acceleration), to_text(level.min_required), to_text(level.max_required));
}

std::vector<game_object*> require_listed_objects(const command_params& params)
{
    std::vector<game_object*> objects;
    for (const std::string& id : city_utils::split(params.text("apply_to"))) {
        // An id that is not a whole number is looked up as 0.
        game_object* object = find_object(to_exact_integer(id).value_or(0));
        if (!object)
            fail("object not found on field with id {}", id);
        // Boosted twice, a factory would run faster than the booster allows.
        if (contains(objects, object))
            fail("object listed twice with id {}", id);
        objects.push_back(object);
    }
    return objects;
}

void activate_on_factories(
    const command_params& params, std::int64_t level, local_state& state, delegate_obj_info& services)
{
    const std::string klass = params.text("klass");
    const std::string& type = require_booster_item(klass).booster_type;
    const std::vector<game_object*> factories = require_listed_objects(params);
    // The boosters windows send a part of `boosters_utils::get_factories_to_boost`: the factories of the type, and
    // for a time booster those at work. These are its tests, one factory at a time.
    for (const game_object* factory : factories)
        require_boostable(*factory, type);

    boosters_manager& manager = require_boosters_manager();
    // All listed factories have been tested by now, so an unfit one leaves the booster unstarted.
    // The activation must come before the loop, because boost_factory() asks the manager for the
    // time left and the acceleration.
    if (!manager.activate_booster(state, services, klass, level))
        fail("can't activate booster \"{}\"", klass);
    for (game_object* factory : factories)
        boost_factory(*factory, type, manager, state);
    state.update_modify_flag(vorn_country_update_flag_field);
}

} // namespace city::boosters
