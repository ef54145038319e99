#pragma once

#include "clans_competitions/dialogs/clans_competitions_page.h"
#include "ui_common/reward_flight.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace city {
struct object_info;
}

namespace city::clans_competitions {

/// The current season's reward ladder, one cell per item, and how far the own clan has come along it. The player takes
/// the personal rewards that the clan has reached and earned; they fly to the storage.
class seasons_rewards_page final : public clans_competitions_page {
public:
    enum reward_type { REWARD_TYPE_USER = 0, REWARD_TYPE_NEIGHBORHOOD = 1 };

    /// A cell of the ladder. Every item of a step carries the step's reward index.
    struct ladder_entry {
        double exp = 0;
        amount count = 0;
        std::string name;
        reward_type type = REWARD_TYPE_USER;
        std::int64_t reward_index = 0;
    };

    widget init(dialog& host, std::string_view tag, const page_init_args& args) override;
    void on_page_showed(dialog& host) override;
    void on_timer(millis tick) override;
    void follow_records() override { update_page(true); }

    /// Scrolls to the active cell unless told to keep the scroll position.
    void update_page(bool restore_scroll_pos);
    void update_data();
    /// The reward of the cell at that 0-based index.
    void take_reward(int idx, callback succ_callback = {}, callback err_callback = {});
    static void take_reward_not_allowed_action();

    const std::vector<ladder_entry>& season_rewards_info() const { return m_entries; }
    /// A position from 1.
    std::optional<int> active_cell_index() const { return m_active_cell; }
    int get_abandoned_rewards_count() const;
    bool user_has_completed_reward(int position) const;
    bool user_has_unavailable_reward(int position) const;
    static bool need_show_info_button(const object_info* info);

private:
    void on_end_page() override;

    widget create_cell(const widget& spinboard, int idx, const rectangle& rect);
    void show_state(const widget& cell, int idx, const ladder_entry& entry);
    void show_bar_ends(const widget& cell, int position, const ladder_entry& entry) const;
    void show_progress(const widget& cell, int position, const ladder_entry& entry) const;
    void fill_part_progress(
        const widget& target, double begin, double end, bool is_next_cell, bool need_left_progress_image) const;
    void update_abandoned_rewards_label() const;
    void update_active_cell_index();
    void scroll_to_active_cell() const;
    void show_barn_update_animation(int idx);
    void set_timer_visible(bool show) const;
    widget window_child(std::string_view tag) const;

    dialog* m_host = nullptr;
    clans_competitions_manager* m_manager = nullptr;
    widget m_spinboard;
    widget m_date_time;
    std::vector<ladder_entry> m_entries;
    std::set<std::int64_t> m_season_rewards_completed;
    std::set<std::int64_t> m_season_rating_rewards;
    std::optional<double> m_rating = 0;
    std::optional<int> m_active_cell;
    double m_end_date = 0;
    season_countdown m_countdown;
    std::optional<reward_flight> m_flight;
    callback m_update_tab_callback;
};

} // namespace city::clans_competitions
