#pragma once

#include "competitions/top/competition_top_table.h"
#include "military/competition/military_competition_util.h"

#include <functional>
#include <memory>

namespace city::military {

using competitions::is_prize_place;
using competitions::prize_place_count;

/// The players of the military top: the shared top table, with the chevrons of their ranks.
class military_top_table {
public:
    /// `is_final` tells whether the results have been calculated and the time is up.
    explicit military_top_table(std::function<bool()> is_final);

    /// Checks the slot, and fills in the thresholds that it lacks. The table has no cells until this has passed.
    bool get_data(const competitions::competition_slot& slot);

    list_delegate cells() { return m_table.cells(); }
    void center_on_own_row(const list_widget& table) const { m_table.center_on_row(table, m_table.find_own_row()); }
    void refresh_avatars(const widget& table) const { m_table.refresh_avatars(table); }

private:
    /// Shared with the look, which outlives no table.
    std::shared_ptr<military_competition_util::rank_chevrons> m_chevrons;
    competitions::competition_top_table m_table;
};

} // namespace city::military
