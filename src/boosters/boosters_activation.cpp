// How the boosters manager starts and raises a booster.

#include "boosters/boosters_scripting_manager.h"
#include "boosters/boosters_utils.h"
#include "boosters/commands/booster_activate_cmd.h"
#include "boosters/commands/booster_level_activate_cmd.h"
#include "boosters/commands/booster_rules.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quests_processor.h"
#include "support/containers.h"

namespace city::boosters {
namespace {

constexpr std::string_view activation_log = "[ boosters_manager:activate_booster ] ";
constexpr std::string_view duration_log = "[ boosters_manager:calc_event_duration ] ";

// Raises an error for an empty name, an unknown item, an item without a booster type, or an active
// time of 0 or below. The later steps of an activation rely on this: they look up the config and
// the running booster by that type without testing it again.
const booster_item& require_startable_item(std::string_view item_name)
{
    if (item_name.empty())
        fail("wrong input params");
    const object_info* info = boosters_utils::find_item_info(item_name);
    if (!info)
        fail("can't get booster info with type name \"{}\"", item_name);
    const auto& item = info->facet<booster_item>();
    if (item.booster_type.empty() || item.booster_active_time <= 0)
        fail("incorrect booster params with type name \"{}\"", item_name);
    return item;
}

// A maximum of 0 or below means no cap: 2.5 becomes 2 under a maximum of 2, but stays 2.5 under a
// maximum of 0.
double capped(double acceleration, const booster_config& config)
{
    return config.max_time_ratio > 0 ? std::min(acceleration, config.max_time_ratio) : acceleration;
}

} // namespace

// A running booster can be activated again only while its acceleration is below the type's
// maximum: with a maximum of 2, one at 1.5 can and one at 2 can't.
bool boosters_manager::can_activate_booster(std::string_view type) const
{
    return get_boosters_end_time(type) <= 0 ||
        get_boosters_acceleration(type) < get_booster_max_time_ratio_by_type(type);
}

// Reaching the cap exactly loses nothing: under a cap of 2, a running 1.5 plus 0.5 is no overflow,
// while 1.5 plus 1 is. An unknown item or a type without a cap gives false.
bool boosters_manager::is_activate_booster_overflow(std::string_view type, std::string_view item) const
{
    const object_info* info = find_info(item);
    const double cap = get_booster_max_time_ratio_by_type(type);
    return info && cap > 0 &&
        get_boosters_acceleration(type) + info->facet<booster_item>().booster_modify_time_ratio > cap;
}

// The whole record is built before anything is stored, so a refusal at any step leaves
// `active_boosters` as it was. The refusal ends here as a log line and a false result; the command
// has to look at that result to learn of it.
bool boosters_manager::activate_booster(
    local_state& state, delegate_obj_info& services, std::string_view item_name, std::int64_t level)
{
    try {
        const booster_item& item = require_startable_item(item_name);
        const active_booster booster = activated_record(state, services, item_name, item, level);
        // Taken back after time has passed, the booster held before has aged as much as it would have here.
        active_boosters.set(item.booster_type, booster);
        vrblog("general", "{}process end: {}, modify time ratio: {}", activation_log, *booster.process_end,
            to_text(booster.modify_time_ratio.value_or(0)));
        return true;
    } catch (const error& refusal) {
        errlog("{}{}", activation_log, refusal.what());
        return false;
    }
}

active_booster boosters_manager::activated_record(local_state& state, delegate_obj_info& services,
    std::string_view item_name, const booster_item& item, std::int64_t level) const
{
    // A command processed as of an earlier time, as one that runs again after another's refusal, started the booster
    // then: the time since has passed for it too.
    active_booster booster{
        .process_end = std::optional(active_time(state, services, item) - state.time_since_processing())};
    const booster_config& config = require_booster_config(item.booster_type);
    const double increment = acceleration_increment(item, level);
    // A time booster must gain speed from its activation. For other types the increment is
    // ignored, so 0 is accepted there.
    if (config.is_time_booster && increment <= 0)
        fail("incorrect modify time ratio param for time booster \"{}\"", item_name);

    // Copying the running record replaces the end computed above, which is why a second activation
    // raises the acceleration without adding time. `active_time` has been asked by then all the
    // same, so an event that is over refuses a raise as well as a start.
    if (const active_booster* running = active_boosters.find(item.booster_type)) {
        vrblog("general", "{}upate active booster group with type name \"{}\", old modify time ratio: {}",
            activation_log, item_name, to_text(running->modify_time_ratio.value_or(0)));
        booster = *running;
    }
    // A new booster counts from 0. A running 1.5 raised by 1 under a cap of 2 gives 2, not 2.5.
    if (config.is_time_booster)
        booster.modify_time_ratio = capped(booster.modify_time_ratio.value_or(0) + increment, config);
    return booster;
}

// The item's own time, cut short if its quest event ends sooner: an item of 3600000 ms in an event
// with 600000 ms left runs for 600000 ms. An event known to be over refuses the activation, while
// an event whose end can't be told leaves the item's time uncut.
millis boosters_manager::active_time(
    const local_state& state, delegate_obj_info& services, const booster_item& item) const
{
    if (item.booster_active_quest.empty())
        return item.booster_active_time;

    const event_duration_result event = calc_event_duration(state, services, item.booster_active_quest);
    if (event.is_exception)
        fail("can't calc duration of event with name \"{}\"", item.booster_active_quest);
    if (event.result && event.event_duration <= 0)
        fail("event with name \"{}\" is expired with time \"{}\", skip booster activating", item.booster_active_quest,
            event.event_duration);

    const millis time =
        event.result ? std::min(item.booster_active_time, event.event_duration) : item.booster_active_time;
    vrblog("general", "{}default time: {}, event time: {}, used time: {}", activation_log, item.booster_active_time,
        event.event_duration, time);
    return time;
}

// An item with a ratio of its own adds that ratio, whatever the level. An item sold in levels
// gives each level's ratio as the total to reach, so the increment is the difference: from a
// running 1 to a level of 3 it is 2, which `activated_record` adds back to 1.
double boosters_manager::acceleration_increment(const booster_item& item, std::int64_t level) const
{
    if (item.booster_modify_time_ratio > 0 || level < 0)
        return item.booster_modify_time_ratio;

    const booster_level* bought = element_at(item.booster_levels, level);
    // The item's own ratio is 0 or below here, since a positive one has returned above. Falling
    // back on it therefore makes `activated_record` refuse a time booster.
    if (!bought) {
        errlog("{}booster levels count is less than activated level \"{}\"", activation_log, level);
        return item.booster_modify_time_ratio;
    }
    const double current = get_boosters_acceleration(item.booster_type);
    require_level_in_reach(*bought, level, current);
    return bought->booster_time_ratio - current;
}

event_duration_result boosters_manager::calc_event_duration(
    const local_state& state, delegate_obj_info& services, std::string_view event_name) const
{
    if (event_name.empty()) {
        errlog("{}wrong input params", duration_log);
        // The defaults of the result stand for a wrong question: `is_exception` is true and no
        // duration is known.
        return {};
    }
    const vorn_quest_event* event = services.get_quests_processor().get_event_by_name(event_name);
    const vorn_quest* quest = event ? event->quest_event_base : nullptr;
    // A quest that is missing or not started is no wrong question: with both flags false,
    // `active_time` goes on with the item's own time.
    if (!quest || !quest->started) {
        errlog("{}can't get quest of event with name \"{}\"", duration_log, event_name);
        return {.is_exception = false};
    }
    const millis now = state.get_processing_time_ms();
    if (quest->end_date_time <= 0 || now <= 0) {
        errlog("{}can't get end date or processing time for event with name \"{}\"", duration_log, event_name);
        errlog("{}end date: {}, processing time: {}", duration_log, quest->end_date_time, now);
        return {.is_exception = false};
    }
    // The event's end is kept in seconds and the processing time in milliseconds: an end of 2000
    // at 1990000 ms leaves 10000 ms. The result is 0 or below once the event is over, and
    // `active_time` refuses that.
    return {bounded_product(quest->end_date_time, ms_per_second) - now, false, true};
}

// An empty item is only logged: neither callback runs, so a caller that waits for one hears
// nothing.
void boosters_manager::send_booster_activate(
    std::string_view item, std::string_view factory_ids, callback on_complete, callback on_error) const
{
    if (item.empty())
        return errlog("[ boosters_manager:send_booster_activate ] wrong input params");
    schedule(create_booster_activate_cmd(item, factory_ids), std::move(on_complete), std::move(on_error));
}

// The level goes into the command as given, without a range check here. As above, an empty item
// calls neither callback.
void boosters_manager::send_booster_level_activate(
    std::string_view item, int level, std::string_view factory_ids, callback on_complete, callback on_error) const
{
    if (item.empty())
        return errlog("[ boosters_manager:send_booster_level_activate ] wrong input params");
    schedule(create_booster_level_activate_cmd(item, level, factory_ids), std::move(on_complete), std::move(on_error));
}

} // namespace city::boosters
