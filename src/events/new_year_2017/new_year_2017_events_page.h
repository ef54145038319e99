#pragma once

#include "competitions/event_pages/event_page.h"
#include "competitions/event_pages/event_quest_cells.h"
#include "engine/ui/list.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {
class engine;
}

namespace city::new_year_2017 {

constexpr std::string_view new_year_2017_events_page_name = "new_year_2017_events_page";

/// Where the events pages of two winter events differ.
struct sub_events_page_options {
    std::string page_name{new_year_2017_events_page_name}; ///< Begins the log lines.
    std::string layout{new_year_2017_events_page_name};
    std::string event_cell_layout = "new_year_2017_event_cell";
    std::string quest_cell_layout = "new_year_2017_quest_cell";
    std::string reward_cell_layout = "new_year_2017_quest_with_reward_cell";
    /// The sub-events are those that the main quest's event lists; without it, those of the competition's record.
    bool sub_events_of_main_event = false;
    /// Every refresh chooses the sub-event again by the rules; without it only the first build does.
    bool reselects_on_refresh = false;
    competitions::expiry_rule expiry = competitions::expiry_rule::open_end_or_time_out;
    /// A sub-event that has not started says that it comes soon.
    bool labels_soon = false;
    competitions::half_cell_geometry halves;
    /// The travel to the event's room turns the camera to the room's focus object and asks for a connection when it
    /// fails. Without it the travel goes on its own, to the tree's first stage in the New Year room.
    bool travels_to_focus_object = false;
    /// The description tells of the main quest's event, when that has a text of its own.
    bool describes_event = false;
    /// A change of the competition's event reads the page again.
    bool refreshes_on_competition_change = true;
};

/// The quests tab of a winter event made of sub-events: the sub-events side by side, each with its state, progress and
/// countdown, and below them the quest chain of the selected one, closed by its final reward. The sub-event that the
/// player opened last is kept in the engine for the next opening.
class sub_events_page final : public competitions::event_page {
public:
    using list_item = competitions::quest_chain_item;

    /// A sub-event as its cell and its chain show it, built anew on every refresh.
    struct sub_event_record {
        vorn_quest_id id = 0;
        const vorn_quest* event = nullptr;
        struct {
            std::string name;
            std::string image; ///< As the list shows it.
        } item_event;          ///< Of the chain's main quest.
        std::vector<list_item> item_list;
        int quests_count = 0; ///< The chain's quests besides its main one.
        std::string reward_name;
        std::optional<std::string> background;
        vorn_quest_id quest = 0; ///< Of the chain's last item, which keeps the selection; 0 for an empty chain.
        widget timer_label;
        widget event_timer;
        widget to_start_timer_label;
    };

    explicit sub_events_page(sub_events_page_options options = {}) : m_options(std::move(options)) {}

    void on_page_timer(millis tick) override;
    void page_notify(const notification& event) override;
    void refresh() override;

    /// From 1.
    int selected_index() const { return m_select_event; }
    const std::vector<sub_event_record>& item_list_list() const { return m_item_list_list; }

private:
    widget init_page(const competitions::event_page_args& args) override;

    bool has_competition() const;
    void read_event_updates();
    void build_item_list_list();
    void update_selected_event();
    bool is_expired(const vorn_quest& quest) const;
    const sub_event_record* selected_record() const;
    void open_sub_event(int number);
    void set_quests_background() const;
    void update_event_page();
    void scroll_quest_list() const;
    void fill_location(const widget& page) const;
    void go_to_room() const;

    widget create_event_cell(const widget& list, int index, const rectangle& rect);
    void fill_counter(const widget& cell, const sub_event_record& record, const vorn_quest& quest) const;
    int quest_cell_count() const;
    widget create_quest_cell(const widget& list, int index, const rectangle& rect) const;
    void update_running_timer(const sub_event_record& record) const;
    void update_to_start_timer(const sub_event_record& record) const;
    void update_timers() const;

    sub_events_page_options m_options;
    std::vector<vorn_quest_id> m_event_id_list;
    std::vector<sub_event_record> m_item_list_list;
    int m_select_event = 1;
    std::string m_event_name; ///< Of the main quest.
    std::string m_default_background;
    int m_target_room_id = -1;
    millis m_last_tick = 0;
    millis m_extra_update_time = 0;
    list_widget m_event_list;
    list_widget m_quest_list;
    widget m_quests_background;
};

void register_new_year_2017_events_page(engine& host);

} // namespace city::new_year_2017
