#pragma once

#include "clans_competitions/dialogs/clans_competitions_page.h"
#include "clans_competitions/dialogs/league_table_cells.h"
#include "clans_competitions/dialogs/league_table_rows.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace city::clans_competitions {

/// A unique reward of the league's settings: for every reward group of the league, or for one of them.
struct unique_reward {
    std::string name; ///< An object type name.
    amount quantity = 0;
    std::optional<std::int64_t> target_place; ///< The reward group, for a reward of one place.
};

/// The own clan's group in the active competition: its clans ordered by points with their places and rating points,
/// the league's reward groups and the lines where its conditions part moving on, staying and leaving, the countdown
/// and the x2 state; and banners for no competition, a player who takes no part, and a rating being compiled.
class league_table_page final : public clans_competitions_page {
public:
    league_table_page();
    ~league_table_page() override;

    widget init(dialog& host, std::string_view tag, const page_init_args& args) override;
    void on_page_showed(dialog& host) override;
    void notify_callback(const notification& event) override;
    void follow_chest_bank() override;
    void on_timer(millis tick) override;
    /// Redraws the table from the competition and the group top as held, keeping its scroll.
    void follow_records() override;

    /// Asks for the group top; every answer rebuilds the table.
    void update_page();
    void update_top_data(const group_top& data);
    /// Rebuilds the cells; a delta moves the scroll position by that much.
    void update_table(std::optional<double> add_scroll_delta = std::nullopt);
    void center_on_own_state();
    void send_get_neighborhood_info();
    void decrease_competition_table_by_chest_bank_cell();
    void increase_competition_table_by_chest_bank_cell();
    void enable_gold_state(bool yes);

    // What the cells read.

    const league_table& table_data() const { return m_table_data; }
    bool has_rows() const;
    std::int64_t league() const;
    const std::string& own_neighborhood_id() const { return m_own_neighborhood_id; }
    const std::optional<unique_reward>& in_league_rewards() const { return m_in_league_rewards; }
    const std::optional<unique_reward>& place_in_league_rewards() const { return m_place_in_league_rewards; }
    neighborhood::neighborhood_manager& neighborhoods() const { return *m_neighborhoods; }
    clans_competitions_manager& manager() const { return *m_manager; }
    /// A clan row that still shows the group top's name and emblem, until the clan's record comes.
    void add_request_neighborhoods_data(const std::string& id, const widget& row)
    {
        m_request_neighborhoods_data[id] = row;
    }
    bool is_competition_over_shown() const { return m_competition_over; }
    bool chest_bank_cell_visible() const { return m_chest_bank_room.has_made_room(); }

private:
    void on_end_page() override;

    void show_no_competition() const;
    void show_not_participating() const;
    /// Sorts the top into the table and names the league; `update_top_data` and `follow_records` share it.
    void show_top(const group_top& data);
    void take_unique_rewards(const group_top& data);
    void try_request_neighborhoods_info(const std::string& ids);
    void update_neighborhood_emblems() const;
    void show_competition_over();
    void log_error(std::string_view what) const;

    clans_competitions_manager* m_manager = nullptr;
    neighborhood::neighborhood_manager* m_neighborhoods = nullptr;
    chest_bank::chest_bank_manager* m_chest_bank = nullptr;
    std::optional<competition_info> m_active;
    double m_end_date = 0;
    widget m_date_time;
    widget m_table;
    std::optional<group_top> m_top;
    league_table m_table_data;
    std::string m_own_neighborhood_id;
    std::optional<unique_reward> m_in_league_rewards;
    std::optional<unique_reward> m_place_in_league_rewards;
    name_map<widget> m_request_neighborhoods_data;
    chest_bank_room m_chest_bank_room;
    bool m_competition_over = false;
    season_countdown m_countdown;
    league_table_cells m_cells{*this};
};

} // namespace city::clans_competitions
