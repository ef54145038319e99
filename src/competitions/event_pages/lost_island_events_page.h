#pragma once

#include "competitions/event_pages/event_page.h"
#include "competitions/event_pages/event_quest_fields.h"
#include "engine/log.h"
#include "engine/ui/list.h"

#include <fmt/core.h>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city::competitions {

constexpr std::string_view lost_island_events_page_name = "lost_island_events_page";

/// Where the quests tabs of two event windows differ.
struct event_quests_page_look {
    std::string page_name{lost_island_events_page_name}; ///< Begins the log lines.
    bool logs_where = true;                              ///< The log lines name the step after the page.
    std::string layout{lost_island_events_page_name};
    std::string quest_cell_layout = "lost_island_quest_cell";
    std::string reward_cell_layout = "lost_island_quest_with_reward_cell";
    std::string final_reward_dlg = "lost_island_events_final_reward_dlg";
};

/// The quests tab of an event window: the event's quest chain as numbered cells, a quest that pays an object as two
/// halves (the quest, then what it pays), and after the chain the event's final reward.
class lost_island_events_page final : public event_page {
public:
    using item_type = quest_chain_item_type;
    using list_item = quest_chain_item;

    /// The page's picture of the event, built anew on every refresh.
    struct event_struct {
        std::vector<list_item> item_list;
        const vorn_quest* event = nullptr;
        std::string name;
        std::string person_image;
        std::string background;
        std::optional<int> target_room_id;
        std::string reward_name;
        std::optional<amount> reward_quantity;
        std::optional<rectangle> reward_rect;
    };

    explicit lost_island_events_page(event_quests_page_look look = {}) : m_look(std::move(look)) {}

    void on_page_timer(millis tick) override;
    void page_notify(const notification& event) override;

    /// For tests: the chain as the page shows it.
    const event_struct& shown_event() const { return m_event_struct; }

private:
    widget init_page(const event_page_args& args) override;

    bool create_quest_list();
    void choose_final_reward(const item_amounts& final_rewards);
    void fill_header(const widget& page);
    void fill_final_reward_plate(const widget& holder, std::string_view log_context);
    void fill_list();
    int cell_count() const;
    widget create_quest_cell(const widget& list, int index, const rectangle& rect);
    void scroll_list();
    void update_events_page();
    void check_event_timer();
    void show_final_reward_window();
    void go_to_room();

    template <class... Args>
    void log_error(std::string_view where, fmt::format_string<Args...> format, Args&&... args) const
    {
        const std::string message = fmt::format(format, std::forward<Args>(args)...);
        if (m_look.logs_where)
            errlog("[{}::{}] {}", m_look.page_name, where, message);
        else
            errlog("[{}] {}", m_look.page_name, message);
    }

    event_quests_page_look m_look;
    event_struct m_event_struct;
    list_widget m_spinboard;
    window m_final_reward_window;
    millis m_last_tick = 0;
    millis m_extra_refresh_tick = 0;
};

} // namespace city::competitions
