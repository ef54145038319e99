#pragma once

#include "engine/competitions/city_competition_controller.h"
#include "engine/ui/widget.h"

namespace city::competitions {

/// The rows of the top that a controller serves, as the table shows them.
class city_top_rows {
public:
    /// The rewarded top that the player is to get into next.
    struct goal {
        int nearest_top = 0; ///< 0 or less when the player is first.
        amount points_needed = 0;
    };

    city_top_rows() = default;
    explicit city_top_rows(const city_competition_top_dlg_controller& controller);

    int count() const;
    std::optional<int> own_index() const { return m_own_index; }
    /// 0 or less when the player has none.
    int own_place() const { return m_own_place; }
    goal next_goal() const;

    widget create_cell(const widget& table, int index, const rectangle& rect) const;

private:
    void fill_separator(const widget& cell, int index) const;
    void fill_player(const widget& cell, int index) const;

    const city_competition_top_dlg_controller* m_controller = nullptr;
    std::vector<competition_top_row> m_rows;
    std::optional<int> m_own_index;
    int m_own_place = 0;
};

} // namespace city::competitions
