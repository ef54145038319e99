#pragma once

#include "engine/competitions/city_competition.h"
#include "engine/ui/widget.h"

#include <functional>
#include <utility>

namespace city::competitions {

/// 0 for an empty list.
amount get_max_points_score_rewards(const score_reward_list& score_rewards);

/// The bar of a classic competition's score rewards: a fill up to the player's points, a tick every 200 points, and a
/// gift at each reward. It is drawn into a group that holds "progress_bottom" with "progress_top" inside.
class city_competition_rewards_progress {
public:
    /// A press on a gift is reported with the reward's position, counted from 1.
    using gift_handler = std::function<void(int)>;

    explicit city_competition_rewards_progress(gift_handler on_get_gift_button_pressed)
        : m_on_get_gift_button_pressed(std::move(on_get_gift_button_pressed))
    {
    }

    void set_format_without_color() { m_has_label_color = false; }

    /// Only makes the widgets; they get their state from `update_content_progress`.
    void create_progress_elements(const widget& group, const score_reward_list& score_rewards) const;
    void update_content_progress(
        const widget& group, amount player_points, const score_reward_list& score_rewards) const;

private:
    void create_progress_gifts(const widget& group, const score_reward_list& score_rewards) const;

    gift_handler m_on_get_gift_button_pressed;
    bool m_has_label_color = true;
};

} // namespace city::competitions
