#pragma once

#include "competitions/event_pages/event_page.h"
#include "competitions/event_parts/rank_ladder_strip.h"

#include <memory>
#include <optional>

namespace city::competitions::contest {

/// The rank ladder of the contest as its points record holds it: by points, ascending; it ends before a rank whose
/// reward cannot be found, with a log line.
std::shared_ptr<rank_ladder> fill_rank_vector(vorn_quest_id contest_id, double& points);

/// The residence's rewards tab: the contest's ranks by points as a strip of cells, each reached reward taken with
/// its Get button; the tab counts the rewards that wait.
class factories_competition_residence_rewards_page final : public event_page {
public:
    factories_competition_residence_rewards_page();

    void refresh() override;
    std::optional<int> tab_counter() const override { return m_strip.not_taken(); }

    const rank_ladder_strip& strip() const { return m_strip; }

private:
    widget init_page(const event_page_args& args) override;
    void read_ladder();

    rank_ladder_strip m_strip;
};

} // namespace city::competitions::contest
