#pragma once

#include "competitions/competition_data.h"
#include "competitions/top/league_rewards.h"
#include "engine/quests/quest.h"
#include "engine/ui/list.h"

#include <functional>
#include <string_view>

namespace city::competitions::contest {

/// What the contest's tops show of the three prize places of the player's league, read from the slot as it stands.
class top_places {
public:
    /// What showing the player's own place reward came to.
    enum class own_reward { none, shown, to_take };

    explicit top_places(const competition_slot& slot) : m_slot(slot) {}

    league_rewards::place_reward reward_of(int place) const;
    /// A prize place's cell from that layout; its info button lists the place's rewards.
    widget create_cell(const widget& spinboard, std::string_view layout, int index, const rectangle& rect) const;
    void show_rewards(int place) const;
    /// The player's place reward in the page's "place_reward" panel, in place of "reward_info", with its Take button
    /// while its quest is ready. Nothing for a place without a prize or a reward already taken.
    own_reward show_own_reward(const widget& page, int place, std::function<void(vorn_quest_id)> on_take) const;

private:
    const competition_slot& m_slot;
};

/// The table takes the room of the reward panels, which hide.
void hide_place_reward_panels(const widget& page, double tablet_table_height);

} // namespace city::competitions::contest
