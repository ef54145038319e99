#pragma once

#include "competitions/contest/top_places.h"
#include "competitions/event_pages/event_page.h"
#include "competitions/top/competition_top_table.h"

#include <cstdint>
#include <optional>

namespace city::competitions::contest {

/// The contest's top: the players of the player's league with the row of the points that compete for the places, the
/// rewards of the three places, and after the results the player's own place reward with its Take button. It is built
/// once as the window opens.
class factories_competition_top_page final : public event_page {
public:
    factories_competition_top_page();

    void page_notify(const notification& event) override;
    std::optional<int> tab_counter() const override { return m_top_tab_counter; }
    void clear() override { m_competition_table = {}; }

    /// For tests.
    const competition_top_table& table() const { return m_table; }

private:
    widget init_page(const event_page_args& args) override;

    std::int64_t remaining_time() const;
    bool is_final() const;
    bool get_data();
    void set_place_reward(int place);
    void hide_place_reward_info_widget() const;
    void on_take_reward_button();
    void on_goto_button_action() const;
    void visit_player(const top_list_row& row) const;

    vorn_quest_id m_competition_id = 0;
    competition_slot m_competition_data;
    top_places m_places{m_competition_data};
    competition_top_table m_table;
    list_widget m_competition_table;
    int m_top_tab_counter = -1;
};

} // namespace city::competitions::contest
