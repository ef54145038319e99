#pragma once

#include "engine/quests/quest.h"

#include <optional>
#include <string_view>
#include <vector>

namespace city::competitions {

/// What a place of a top wins. Open it only with a list that is not empty.
constexpr std::string_view competition_reward_info_dlg_name = "competition_reward_info_dlg";

struct competition_reward_info_dlg_params {
    std::optional<int> m_winner_pos; ///< From 1.
    std::vector<vorn_reward_item> m_reward_vector;
};

/// A competition type gets a window for place gains by registering one, with these parameters, under its own name
/// followed by this suffix.
constexpr std::string_view rating_up_dlg_suffix = "_rating_up_dlg";

struct rating_up_dlg_params {
    std::optional<amount> user_old_rating; ///< The player's points before the gain.
};

/// The rewards of quests that have just been completed on the player's behalf.
constexpr std::string_view event_quests_success_dlg_name = "event_quests_success_dlg";

struct event_quests_success_dlg_params {
    std::optional<vorn_quest_id> event_id; ///< The event's main quest.
    std::vector<const vorn_quest*> quests;
    int place = 1; ///< Whose prize is shown.
};

} // namespace city::competitions
