#pragma once

#include "competitions/competition_data.h"
#include "engine/ui/list.h"
#include "military/competition/military_competition_util.h"

namespace city::military {

/// The places that win a cup and a reward.
constexpr int prize_place_count = 3;

constexpr bool is_prize_place(int place)
{
    return place >= 1 && place <= prize_place_count;
}

/// The players of the military top, with two markers between them: the points that earn the progress reward, and those
/// from which a player competes for the places. Rows and cells count from 1.
class military_top_table {
public:
    /// `is_final` tells whether the results have been calculated and the time is up.
    explicit military_top_table(std::function<bool()> is_final) : m_is_final(std::move(is_final)) {}

    /// Checks the slot, and fills in the thresholds that it lacks. The table has no cells until this has passed.
    bool get_data(const competitions::competition_slot& slot);

    list_delegate cells();
    void center_on_own_row(const list_widget& table) const;
    void refresh_avatars(const widget& table) const;

private:
    const std::vector<competitions::top_list_row>& rows() const { return m_slot->top->list; }

    void set_progress_reward_position();
    int count_rows_reaching(amount rating) const;
    int row_of_cell(int position) const;
    int cell_of_row(int row_index) const;

    void fill_cell(const widget& cell, int position);
    void fill_progress_marker(const widget& cell) const;
    void fill_main_prize_marker(const widget& cell) const;
    void fill_finished_row(const widget& cell, int row_index);
    void fill_running_row(const widget& cell, int row_index);
    void create_user_cell(const widget& part, int row_index);

    std::function<bool()> m_is_final;
    competitions::competition_slot m_slot;
    military_competition_util::rank_chevrons m_chevrons;
    int m_points_progress_reward_position = 1;
    int m_min_points_for_reward_position = 1;
};

} // namespace city::military
