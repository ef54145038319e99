#include "engine/announcements/event_time_extension.h"

#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/model/drop.h"
#include "engine/model/game.h"
#include "engine/quests/goals_controller.h"
#include "engine/quests/quests_processor.h"

namespace city {
namespace {

const event_time_extension& require_extension(const vorn_quest& quest)
{
    const auto& extension = quest.facet<event_time_extension>();
    if (!extension.increase_time || extension.increase_time_cost < 0 || quest.end_date_time == end_date_max_value)
        fail("the event of quest {} cannot be extended", quest.id);
    return extension;
}

/// The event window's extension button sends it for the event's base quest, active in the event's last day.
vorn_cmd_local_status buy_event_time(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const vorn_quest& quest = require_active_quest(params.integer("quest_id"));
    if (!quests_processor().is_main_event_quest(quest))
        fail("quest {} is the base of no event", quest.id);
    const auto& extension = require_extension(quest);
    // The window's countdown counts the second under way as gone.
    if (const std::int64_t left = quest.end_date_time - game().get_server_time_sec(); !is_extension_open(left - 1))
        fail("the event of quest {} is extended in its last day, not with {} s left", quest.id, left);
    // The event window sends the player to the shop where these refuse.
    if (state.gold < extension.increase_time_cost)
        fail_as(refusal_kind::money_short, "not enough gold for the extension of the event of quest {}", quest.id);

    apply_rolls(certain_rolls({{"gold", -extension.increase_time_cost}}), state, services);
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed;
}

} // namespace

event_time_extension::event_time_extension(json_view source)
    : increase_time(source["increase_time"].flag()), increase_time_cost(source["increase_time_cost"].integer()),
      seconds(source["increase_time_seconds"].integer(default_seconds))
{
}

object_utilities::object_utilities(json_view source)
    : power_produce(source["power_produce"].integer()), water_produce(source["water_produce"].integer())
{
}

vorn_command vorn_quest_increase_event_time(vorn_quest_id base_quest_id, int room_id)
{
    return vorn_command::native(std::string(increase_event_time_command), {{"quest_id", base_quest_id}}, room_id);
}

bool is_extension_open(std::int64_t seconds_left)
{
    return seconds_left < event_time_extension::last_day;
}

void increase_event_time(vorn_quest_id base_quest_id)
{
    const vorn_quest* quest = quests_processor().get_quest_by(base_quest_id);
    if (!quest)
        return;
    const auto seconds =
        static_cast<int>(std::clamp<std::int64_t>(quest->facet<event_time_extension>().seconds, 0, end_date_max_value));
    // The answer's extension comes after the extensions sent behind it: one of them run again behind a refusal decides
    // on the event's end as it stood when it was first processed, and the extension is played again on top.
    framework().cmd_processor().land_outside("an event's extension",
        [base_quest_id, seconds] { quests_processor().extend_lifetime(base_quest_id, seconds); });
}

bool check_reuieres(const vorn_quest& quest)
{
    const auto is_completed = [](vorn_quest_id id) {
        const vorn_quest* earlier = quests_processor().get_quest_by(id);
        return earlier && earlier->completed;
    };
    return game().level >= quest.level && std::ranges::all_of(quest.after, is_completed);
}

bool is_active(const vorn_quest_event& event)
{
    return event.quest_event_base && event.quest_event_base->is_active();
}

void register_event_time_extension(engine& host)
{
    host.cmd_processor().add_native_command(increase_event_time_command, "quest_id=ID:active_quest", buy_event_time);
}

} // namespace city
