#pragma once

#include "support/types.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace city {
class city_stage_tree_base;
class game_object;
struct competition_info;
struct vorn_quest;
} // namespace city

namespace city::new_year {

/// The event competition points at which a stage quest of the tree is reached: the limit of its last goal of the kind
/// "competition"; 0 without one.
amount stage_threshold(const vorn_quest& quest);
/// The tree's stage quests in ascending order of threshold.
std::vector<const vorn_quest*> sorted_stages(const city_stage_tree_base& tree);
/// The record of the seasonal event's competition; null, with a warning, when the event quest or the record is
/// missing.
const competition_info* find_event_competition(std::string_view log_prefix);

/// The stages of the Christmas tree against the player's points in the event competition.
class christmas_tree_manager {
public:
    struct stage {
        amount points_value = 0;
        const vorn_quest* quest = nullptr; ///< None for the start entry.
    };

    /// False, with a log line, when the tree, the seasonal manager, the event quest or the competition manager is
    /// missing; the stage list is then left as it was.
    bool init(const game_object* christmas_tree_object);

    /// The rating of the event competition, read at each call.
    amount get_current_point() const;
    amount get_next_stage_point() const;
    int get_current_stage() const;
    int get_not_taken_reward_count() const;
    bool is_exists_not_taken_reward() const { return get_not_taken_reward_count() > 0; }

    const std::vector<stage>& rank_vector() const { return m_rank_vector; }

private:
    std::optional<object_id> m_tree;
    std::optional<std::int64_t> m_competition_id;
    std::vector<stage> m_rank_vector;
};

} // namespace city::new_year
