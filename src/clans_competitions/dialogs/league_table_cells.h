#pragma once

#include "clans_competitions/dialogs/league_table_rows.h"
#include "engine/ui/list_delegate.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
struct object_info;
}

namespace city::clans_competitions {

class league_table_page;

/// The cells of the league table. Every cell is built from one layout that holds an element for each kind of row, and
/// shows the element of its row: headers with their rewards, clans, the league lines and the frame pieces that join
/// each block.
class league_table_cells {
public:
    /// The layout of every cell.
    static constexpr std::string_view cell_layout = "ui_clans_competitions_main_top_cell";
    /// The extra height of a frame piece that opens or closes a block.
    static constexpr double border_top_width = 2;

    explicit league_table_cells(league_table_page& page) : m_page(page) {}

    list_delegate create_neighborhoods_table_delegate();

    int get_cell_count() const;
    /// One height per row, measured once on a probe cell.
    std::vector<double> get_cells_cy();
    widget create_cell(const widget& table, int idx, const rectangle& rect);
    /// Fills a cell from its row; a clan row's tap fills it again.
    void init_cell(int idx, const widget& cell);

private:
    void init_position(const league_row& row, int idx, const widget& element, const widget& cell) const;
    void init_league_line(const league_row& row, int idx, const widget& element, const widget& cell) const;
    void set_next_league_condition(const widget& element, const league_row& row, widget& caption_element) const;
    void show_condition_rewards(const widget& element, const extra_reward_list& rewards) const;
    void init_threshold_line(const league_row& row, int idx, const widget& element, const widget& cell) const;
    void init_extra_reward_line(const league_row& row, const widget& element, const widget& cell) const;
    void init_no_reward(const league_row& row, int idx, const widget& element, const widget& cell) const;
    void init_range_separator(int idx, const widget& element, const widget& cell) const;
    void init_user_info(const league_row& row, int idx, const widget& element, const widget& cell);
    void show_tail(const widget& element, int idx) const;
    void show_place_reward(const place_reward* reward, const widget& parent, std::string_view image,
        std::string_view texture, std::string_view quantity) const;
    void show_unique_reward(const widget& element, int group) const;
    void on_clan_tap(int idx, const std::string& id, const widget& cell, const widget& button);
    /// A line stands inside a block whose clans pass the check: such clans below and above it, its header above them.
    bool check_exists_position_border(league_row_kind line_kind, league_row_kind final_kind,
        const std::function<bool(const league_clan&)>& check) const;

    static double get_widget_height(const widget& cell, std::string_view tag);
    const league_row* row_at(int idx) const;
    double height_of(league_row_kind kind) const;

    league_table_page& m_page;
    name_map<double> m_widget_height;
};

/// The element of the cell layout that draws a kind of row.
std::string_view element_of(league_row_kind kind);

} // namespace city::clans_competitions
