#pragma once

#include "competitions/event_pages/event_page.h"
#include "engine/scene/custom_action.h"
#include "engine/ui/dialog.h"
#include "support/throttle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace city {
class city_competition_top_dlg_controller;
class engine;
} // namespace city

namespace city::new_year_2017 {

constexpr std::string_view new_year_2017_competition_dlg_name = "new_year_2017_competition_dlg";
constexpr std::string_view show_new_year_2017_competition_dlg_name = "show_new_year_2017_competition_dlg";
/// The New Year competition; its quest, too.
constexpr vorn_quest_id new_year_2017_competition_id = 20076800;
/// The winter tree room, where the event is played.
constexpr int new_year_2017_tree_room_id = 100;

/// Of the window, set by its opener; the top page reads the controller from here.
struct new_year_2017_competition_params {
    std::shared_ptr<city_competition_top_dlg_controller> competition_top_controller;
    std::optional<vorn_quest_id> competition_event_id;
    /// The sub-event that the quests tab selects first; 0 lets the tab choose.
    std::optional<std::int64_t> custom_select_level;
};

/// The page modules of the window's tabs.
struct new_year_2017_page_modules {
    std::string events = "new_year_2017_events_page";
    std::string rewards = "new_year_2017_reward_page";
    std::string top = "new_year_2017_top_page";
};

/// The window of the New Year competition: the sub-events' quests, the rank rewards by points and the world top, with
/// a countdown to the competition's end. It builds only the tabs that still have something to show, and while it is
/// open they only go: the quests when the time is up, then the rewards once none waits.
class new_year_2017_competition_dlg final : public dialog, public new_year_2017_competition_params {
public:
    explicit new_year_2017_competition_dlg(new_year_2017_page_modules modules = {}) : m_modules(std::move(modules)) {}

private:
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void create_page(std::string_view page_name, const widget& page_container) override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;
    bool on_end_dialog() override { return true; }

    bool open_promo_instead();
    void load_pages();
    std::unique_ptr<competitions::event_page> load_page(
        std::string_view module, std::string_view page_name, callback counter);
    void add_tabs();
    void activate_first_shown_tab();

    std::int64_t get_competition_remaining_time() const;
    void update_timer();
    void update_rewards_page();
    void update_top_page();

    new_year_2017_page_modules m_modules;
    const vorn_quest* m_competition_quest = nullptr;
    /// A pass every 300 ms; after a pause the passes catch up.
    tick_counter m_timer{300};
    double m_tab_width = 0;
    std::unique_ptr<competitions::event_page> m_events_page;
    std::unique_ptr<competitions::event_page> m_rewards_page;
    std::unique_ptr<competitions::event_page> m_top_page;
    bool m_need_hide_event_page = false;
    bool m_need_hide_rewards_page = false;
    std::optional<int> m_events_tab_index;
    std::optional<int> m_rewards_tab_index;
    int m_top_tab_index = 0;
};

/// The custom action of the New Year competition, with a quest id: its window, or the storage once that quest is
/// completed.
class show_new_year_2017_competition_dlg final : public custom_action_script {
public:
    void show_action() override;
};

/// Focuses the field object of the final stage of the first type of that superclass that names a final stage; false
/// when there is no such object on the field.
bool focus_final_stage(std::string_view superclass);
/// Into the winter tree room: `on_arrival` runs there, and then `dialog` ends. Out of another room every modal window
/// closes first, and the arrival waits for the travel.
void go_to_tree_room(const window& dialog, callback on_arrival);

/// The four steps of the event, in the step info window.
void info_button_action_callback();

void register_new_year_2017_competition(engine& host);

} // namespace city::new_year_2017
