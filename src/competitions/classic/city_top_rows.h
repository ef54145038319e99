#pragma once

#include "engine/competitions/city_competition_controller.h"
#include "engine/ui/widget.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace city::competitions {

/// How another window draws a player's row of the same top; by default the classic top's panel.
struct city_top_player_cell {
    std::string layout = "city_competition_top_panel";
    /// Fills a cell of that layout; the row is the player's own when `is_own`.
    std::function<void(const widget& cell, const competition_top_row& row, bool is_own)> fill;
    /// A separator's label spans its cell.
    bool separator_spans_cell = false;
};

/// The rows of the top that a controller serves, as the table shows them: the player's own row only where it first
/// stands, and no separator at the end.
class city_top_rows {
public:
    /// The rewarded top that the player is to get into next.
    struct goal {
        int nearest_top = 0; ///< 0 or less when the player is first.
        amount points_needed = 0;
    };

    city_top_rows() = default;
    explicit city_top_rows(const city_competition_top_dlg_controller& controller, city_top_player_cell look = {});

    int count() const;
    const std::vector<competition_top_row>& rows() const { return m_rows; }
    std::optional<int> own_index() const { return m_own_index; }
    /// 0 or less when the player has none.
    int own_place() const { return m_own_place; }
    goal next_goal() const;

    widget create_cell(const widget& table, int index, const rectangle& rect) const;

private:
    void fill_separator(const widget& cell, int index) const;
    void fill_player(const widget& cell, int index) const;

    const city_competition_top_dlg_controller* m_controller = nullptr;
    city_top_player_cell m_look;
    std::vector<competition_top_row> m_rows;
    std::optional<int> m_own_index;
    int m_own_place = 0;
};

} // namespace city::competitions
