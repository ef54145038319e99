#pragma once

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "engine/events.h"
#include "engine/notifications.h"

/// What the clan quests and the order slots announce.
namespace city::neighborhood::quests_events {

constexpr std::string_view provider = "generate_quests_provider_id";

// clang-format off
constexpr event_name quest_updated{provider, "generate_quests_quest_updated"};
constexpr event_name new_quest_accepted{provider, "generate_quests_new_quest_accepted"};
constexpr event_name goal_complete{provider, "generate_quest_goal_complete"};
constexpr event_name new_quest_complete = city::events::generated_quest_complete;
constexpr event_name new_quest_cancel{provider, "generate_quests_new_quest_cancel"};
constexpr event_name new_quest_clean{provider, "generate_quests_new_quest_clean"};
constexpr event_name goal_counter_changed{provider, "generate_quest_goal_couner_changed"};
/// From the engine, when its quest-complete animation has ended; the value is the quest id.
constexpr event_name complete_animation_ends = city::events::generated_quest_complete_animation_ends;

constexpr event_name order_slots_updated{"order_slots_manager_provider_id", "order_slots_updated"};
// clang-format on

/// Whether what shows the clan quests draws them again after the event: one of a quest's changes.
inline bool is_quest_change(const notification& event)
{
    return std::ranges::any_of(std::initializer_list<event_name>{new_quest_complete, new_quest_cancel, new_quest_clean,
                                   new_quest_accepted, quest_updated, goal_counter_changed, complete_animation_ends},
        [&event](const event_name& change) { return event.is(change); });
}

} // namespace city::neighborhood::quests_events
