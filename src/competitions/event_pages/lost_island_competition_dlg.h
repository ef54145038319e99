#pragma once

#include "competitions/event_pages/event_page.h"
#include "engine/ui/dialog.h"
#include "support/throttle.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace city::competitions {

constexpr std::string_view lost_island_competition_dlg_name = "lost_island_competition_dlg";

struct lost_island_competition_dlg_params : event_id_param {
    std::optional<int> custom_select_level; ///< For the events page; 0 when absent.
    std::optional<std::string> page;        ///< "events", "top" or "store"; anything else opens the quests.
};

/// The page modules that an event window hosts, by event kind.
struct event_window_pages {
    std::string events = "lost_island_events_page";
    std::string two_level_events = "new_snowville_events_page";
    std::string top = "lost_island_top_page";
    std::string store = "lost_island_store_page";
    std::string rewards = "new_year_2019_rewards_page"; ///< In the store's tab, for the Santa village.
};

struct event_window_tab {
    std::string page_name;
    std::string tag; ///< Of the tab's widget; the layout has "bvl_" and "lbl_" with it for the later tabs.
    std::string caption_key;
    std::string default_caption;
    int style = 0; ///< Of `add_tab`.
};

/// What the info button does, with the event's room and the page in view.
using event_info_action = std::function<void(std::optional<int> room_id, const std::optional<std::string>& page)>;

/// What an event window is made of: its layout, its three tabs (quests, competition, store) and their pages.
struct event_window_options {
    std::string layout{lost_island_competition_dlg_name};
    std::string log_name{lost_island_competition_dlg_name};
    std::array<event_window_tab, 3> tabs{{{"events", "events_tab", "*CityLostIslandEventsTab", "Quests"},
        {"top", "top_tab", "*CityLostIslandTopTab", "Competition", 2},
        {"store", "store_tab", "*CityLostIslandShopTab", "Store"}}};
    /// The store's tab where the Santa village shows its rewards.
    event_window_tab rewards_tab{"store", "store_tab", "*CityNewYearRewardsTab", "Rewards", 2};
    event_window_pages pages;
    /// The third tab holds the rewards ladder for every event, and stays beside the competition's when the event ends.
    bool third_tab_is_rewards = false;
    /// Whether this build leaves the rewards ladder out: its tab then stays empty and carries no counter.
    std::function<bool()> rewards_left_out;
    /// After the event, the competition's tab takes the competition's own caption.
    bool names_top_tab_after_event = true;
    /// Laying the tabs out again moves each counter badge to straddle its tab's right edge.
    bool moves_tab_badges = false;
    /// Without it the info button explains the location event.
    event_info_action info_action;
};

/// The tabbed window of a location event that is linked to a rating competition: the event's quests, the top of the
/// competition and the event's store. It hosts its pages, drives them, keeps the tab counters and the "!" on the
/// competition's tab, and takes the quests and the store away when the event ends while it is open. Its options make it
/// the seasonal event window too, whose third tab holds the ladder of clicker rewards.
class lost_island_competition_dlg final : public dialog, public lost_island_competition_dlg_params {
public:
    explicit lost_island_competition_dlg(event_window_options options = {}) : m_options(std::move(options)) {}

private:
    enum tab_index { events_tab = 0, top_tab = 1, store_tab = 2 };

    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void create_page(std::string_view page_name, const widget& page_container) override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;
    void end_dialog() override;

    bool open_promo_instead(std::int64_t remaining_time);
    void find_mine_name();
    void load_pages();
    std::unique_ptr<event_page> load_page(std::string_view module, const event_page_args& args, callback counter);
    void add_tabs();
    std::string top_tab_caption() const;
    void show_alert_on_top_tab();
    void activate_default_tab();

    void run_timer_pass(millis tick);
    void update_event_timer();
    void on_event_over();
    void layout_tabs(int visible_count);
    void hide_events_and_store_tabs();
    void hide_events_tab();
    void update_top_page();
    void update_rewards_page();

    bool is_two_level_event() const;
    bool is_santa_village_event() const;
    bool has_rewards_page() const;
    bool is_new_year_event() const;
    event_page_context page_context(callback counter);

    const event_window_tab& tab(int index) const;

    event_window_options m_options;
    const vorn_quest* m_event_quest = nullptr;
    const vorn_quest* m_competition_quest = nullptr;
    std::optional<int> m_target_room_id;
    std::optional<std::string> m_mine_name;
    bool m_is_event_over = false;
    bool m_is_rewards_left_out = false;
    std::optional<std::string> m_current_page;
    std::unique_ptr<event_page> m_events_page;
    std::unique_ptr<event_page> m_top_page;
    std::unique_ptr<event_page> m_store_page;
    /// A pass every 300 ms; after a pause the passes catch up.
    tick_counter m_timer{300};
};

} // namespace city::competitions
