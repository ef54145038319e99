#pragma once

#include "competitions/event_parts/rank_ladder_strip.h"

#include <memory>

namespace city::new_year {

/// The ladder of clicker points rewards: the quests of the achievement that the room's clicker configuration names,
/// each reached at its goal's count and paying the first item of its "complete" roll. One ladder for the whole game:
/// every `init` replaces it, and whoever holds the previous one keeps it as it was.
class ny_2019_rewards_manager {
public:
    void init(int room_id);

    /// The ladder itself: the rewards page marks its takes in it.
    const std::shared_ptr<competitions::rank_ladder>& get_reward_vector() const { return m_reward_vector; }
    double get_user_points() const { return m_user_points; }
    /// The highest step reached, from 1; 0 for none.
    int get_user_reward_pos() const;
    /// Steps whose quest is ready and not completed.
    int get_not_taken_rewards() const;

private:
    double m_user_points = 0;
    std::shared_ptr<competitions::rank_ladder> m_reward_vector = std::make_shared<competitions::rank_ladder>();
};

ny_2019_rewards_manager& rewards_manager();

} // namespace city::new_year
