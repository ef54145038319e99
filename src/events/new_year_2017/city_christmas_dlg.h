#pragma once

#include "competitions/event_pages/event_quest_fields.h"
#include "engine/commands/command_processor.h"
#include "engine/competitions/city_competition_controller.h"
#include "engine/new_year_2017/community_competition.h"
#include "engine/ui/dialog.h"
#include "engine/ui/list.h"
#include "support/throttle.h"
#include "ui_common/reward_flight.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {
class engine;
struct competition_info;
struct object_info;
} // namespace city

namespace city::new_year_2017 {

struct city_christmas_params {
    vorn_quest_id competition_event_id = 0;                                          ///< The competition's main quest.
    std::shared_ptr<city_competition_top_dlg_controller> competition_top_controller; ///< May be absent.
};

/// Started, and neither completed nor expired.
bool is_quest_running(const vorn_quest& quest);

/// The curve divides by its target, its duration and its scale: without any of them it cannot be drawn.
bool can_draw_community_curve(const global_rating_record& curve);
/// The all-players points of a community competition `seconds_left` before its end, along its curve. 0 when the curve
/// cannot be drawn.
amount community_points(const global_rating_record& curve, std::int64_t seconds_left);

/// The missing points of a goal, in whole tarvbucks: the price and the points that it buys. No price once the goal is
/// reached.
struct points_offer {
    amount price = 0;
    amount points = 0;
};
std::optional<points_offer> offer_missing_points(amount goal, amount points, amount exchange_rate);

/// The community window of a Christmas competition, in which the points of all players count towards one goal. Its
/// Quests tab lists the sub-events with their quests and sells missing points; its Total progress tab follows the
/// all-players counter along its curve, with the checkpoint rewards. The engine opens it.
class city_christmas_dlg final : public dialog, public city_christmas_params {
public:
    using type_item = competitions::quest_chain_item_type;
    using cell_entry = competitions::quest_chain_item;

    struct event_entry {
        const vorn_quest* event = nullptr;
        std::string name;
        std::string image;
        std::vector<cell_entry> item_list;
        std::string reward_name;
        std::int64_t time_remaining = 0;
        int quests_count = 0;
        std::string points_type;
        std::string background;
        widget timer_label;
        widget event_timer;
        widget to_start_timer_label;
    };

    struct checkpoint_entry {
        competition_time_reward item;
        const vorn_quest* quest = nullptr;
        const object_info* info = nullptr;
    };

    enum class reward_state { clear, ready, complete };

private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;
    void create_page(std::string_view page_name, const widget& page_container) override;

    const competition_info* competition() const;
    amount player_points() const;
    bool is_valid() const;

    // The Quests tab.
    void add_tabs();
    void create_item_lists();
    void choose_selected_event();
    void select_event(int index);
    void set_quests_background() const;
    void redraw_strips();
    void scroll_quest_strip() const;
    const event_entry* selected_entry() const;
    widget create_event_cell(const widget& list, int index, const rectangle& rect);
    int quest_cell_count() const;
    widget create_quest_cell(const widget& list, int index, const rectangle& rect);
    void fill_quest_cell(const widget& cell, const cell_entry& entry, bool is_last) const;
    void fill_offer(const widget& cell, const cell_entry& entry, const event_entry& owner) const;
    /// The purchase of that many points for the sub-event selected now.
    vorn_command purchase_command(const std::string& points_type, amount points) const;
    /// What the purchase's rules answer of it, asked once a drawing of the quest strip.
    const rule_verdict& offer_verdict(const std::string& points_type, amount points) const;
    void refill_quest_strip() const;
    void buy_points(amount price, amount points, const std::string& points_type) const;
    void draw_event_countdown(event_entry& entry) const;
    void draw_to_start_label(event_entry& entry) const;
    void per_second_update();
    void full_refresh();
    void set_tab_badge() const;
    void set_gift_badge() const;

    // The Total progress tab.
    void build_checkpoints();
    void build_progress_controls();
    void draw_counter() const;
    void draw_markers();
    reward_state state_of(const checkpoint_entry& entry) const;
    int ready_count() const;
    widget create_reward_cell(const widget& list, int index, const rectangle& rect);
    void reward_action(int number);
    void take_reward(int number);
    std::string prefixed(std::string_view key) const;
    std::string points_icon() const;

    const vorn_quest* m_main_quest = nullptr;
    std::vector<vorn_quest_id> m_event_id_list;
    std::int64_t m_opening_server_time = 0;
    std::int64_t m_competition_time_remaining = 0;
    bool m_quests_hidden = false;
    int m_progress_tab = 1; ///< The Total progress tab's index, which it keeps when the Quests tab is hidden.
    std::string m_icon_prefix = "christmas_";
    std::string m_default_background;
    int m_selected = 1;
    std::int64_t m_seconds = 0;         ///< Since opening.
    std::int64_t m_refresh_seconds = 0; ///< Since the last full refresh.
    tick_counter m_second_ticks;
    std::int64_t m_extra_refresh_second = 0;
    std::vector<event_entry> m_entries;
    /// By points type and count, as the rules answered while the quest strip was last drawn.
    mutable std::map<std::pair<std::string, amount>, rule_verdict> m_offer_verdicts;

    global_rating_record m_curve;
    amount m_display_cap = 0;
    std::vector<checkpoint_entry> m_checkpoints;
    reward_flight m_flight{*this, {.close_window = false}}; ///< Neither closes nor locks the window.

    widget m_gift_counter;
    widget m_event_parent;
    widget m_progress_parent;
    widget m_fake_timer;
};

/// The engine's way in: a community competition's quest names the window as its "window".
window show_city_christmas(const vorn_quest& competition_quest);

void register_city_christmas(engine& host);

} // namespace city::new_year_2017
