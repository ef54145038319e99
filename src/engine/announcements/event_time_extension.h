#pragma once

#include "engine/commands/command.h"
#include "engine/quests/quest.h"

#include <cstdint>
#include <string_view>

namespace city {

class engine;

/// A facet of an event's base quest: whether extra event time is sold, and for how much.
struct event_time_extension {
    static constexpr std::int64_t default_seconds = 86'400;
    /// Extra time is sold while less than this is left of the event, in seconds.
    static constexpr std::int64_t last_day = 86'400;

    explicit event_time_extension(json_view source);

    bool increase_time = false;
    amount increase_time_cost = 0;
    /// What one extension adds: "increase_time_seconds", a day unless given.
    std::int64_t seconds = default_seconds;
};

/// A facet of an object type: what it gives to the city's utilities.
struct object_utilities {
    explicit object_utilities(json_view source);

    amount power_produce = 0;
    amount water_produce = 0;
};

constexpr std::string_view increase_event_time_command = "vorn_quest_increase_event_time";

/// The engine's command that buys one extension of the event whose base quest it names: it takes the price in
/// tarvbucks. On the wire: "vorn_quest_increase_event_time" with "quest_id".
vorn_command vorn_quest_increase_event_time(vorn_quest_id base_quest_id, int room_id);
/// Whether extra time is sold with that many seconds of the event left: only in its last day.
bool is_extension_open(std::int64_t seconds_left);
/// Moves the base quest's end on by one extension, here; the server's answer carries the true end.
void increase_event_time(vorn_quest_id base_quest_id);

/// The quest may be opened: the player's level and the quests before it allow it.
bool check_reuieres(const vorn_quest& quest);
/// The event runs while its base quest does.
bool is_active(const vorn_quest_event& event);

void register_event_time_extension(engine& host);

} // namespace city
