#pragma once

#include "engine/quests/quest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

struct competition_info;

/// A reward that all players earn together: it waits once their common points reach `points`, paid by its quest.
struct competition_time_reward {
    amount points = 0;
    vorn_quest_id quest_id = 0;

    vorn_quest_id get_quest_id() const { return quest_id; }
};

/// The curve along which the points of all players grow during a community competition.
struct global_rating_record {
    amount start_value = 0;
    amount target_value = 0;
    double coeff = 0;
    std::int64_t competition_time = 0; ///< Its whole duration, in seconds.
};

/// What the quest of a community competition says of it, under "community": its sub-events ("events_ids"), its time
/// rewards and its curve ("global_rating").
struct community_competition_config {
    explicit community_competition_config(json_view quest);

    std::vector<vorn_quest_id> events_ids;
    std::vector<competition_time_reward> time_rewards;
    std::optional<global_rating_record> global_rating;
};

/// The main quests of the competition's sub-events, in their order.
std::vector<vorn_quest_id> get_events_ids(const competition_info& competition);
/// In the order of the configuration.
std::vector<competition_time_reward> get_time_rewards(const competition_info& competition);
/// None for a competition without a curve.
std::optional<global_rating_record> global_rating_info(vorn_quest_id competition_id);

/// The event's "icon_prefix" in the city events configuration; empty when it names none.
std::string get_city_event_icon_prefix(std::string_view event_name);

} // namespace city
