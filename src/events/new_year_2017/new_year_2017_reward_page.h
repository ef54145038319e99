#pragma once

#include "competitions/event_pages/event_page.h"
#include "competitions/event_parts/rank_ladder_strip.h"

#include <memory>
#include <optional>
#include <string_view>

namespace city {
class engine;
}

namespace city::new_year_2017 {

constexpr std::string_view new_year_2017_reward_page_name = "new_year_2017_reward_page";

/// The ladder of the New Year competition: the tree where it starts, then the competition's rank rewards by points.
/// Without the tree's type there is no ladder at all; without the competition's record only the tree, at 0 points.
std::shared_ptr<competitions::rank_ladder> fill_new_year_2017_ranks(
    vorn_quest_id competition_id, double& points);

/// The Rewards tab of the New Year competition window: the ranks by points as a strip of cells along the player's
/// progress, each reached reward taken with its Get button; the first cell shows the tree and leads to it. The tab
/// counts the reached rewards not taken yet.
class new_year_2017_reward_page final : public competitions::event_page {
public:
    new_year_2017_reward_page();

    std::optional<int> tab_counter() const override { return m_strip.not_taken(); }

    const competitions::rank_ladder_strip& strip() const { return m_strip; }

private:
    widget init_page(const competitions::event_page_args& args) override;
    void decorate_cell(const widget& cell, int position) const;

    competitions::rank_ladder_strip m_strip;
};

/// Takes the player to the New Year tree in the winter tree room, and ends that window once there.
void go_to_new_year_2017_tree(const window& dialog);

void register_new_year_2017_reward_page(engine& host);

} // namespace city::new_year_2017
