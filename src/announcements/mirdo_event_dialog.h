#pragma once

#include "engine/ui/dialog.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace city {
struct object_info;
struct rule_verdict;
struct vorn_quest;
struct vorn_quest_event;
} // namespace city

namespace city::announcements {

constexpr std::string_view mirdo_event_dialog_name = "mirdo_event_dialog";

struct mirdo_event_dialog_params {
    const vorn_quest_event* event = nullptr; ///< It must have a base quest.
    const object_info* reward_object = nullptr;
};

/// The partner edition's event: its quests, its reward and its countdown. In the last day the player may buy more
/// time.
class mirdo_event_dialog final : public dialog, public mirdo_event_dialog_params {
public:
    static constexpr millis tick_interval = 1000;

private:
    void on_init_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;

    void fill_reward() const;
    void fill_extension() const;
    void fill_cell(int index, const widget& cell) const;
    void open_quest(std::int64_t quest_id) const;

    void on_ext_button_action();
    void on_ext_button_unactive_action() const;
    void send_increase_event_time();
    void read_remaining_time();
    rule_verdict ask_extension() const;
    void update_ext_button();

    const vorn_quest& base() const;

    /// What a cell shows of its quest: whether it may be opened, and whether it is completed.
    struct drawn_quest {
        bool is_open = false;
        bool is_completed = false;
        bool operator==(const drawn_quest&) const = default;
    };
    std::vector<drawn_quest> drawn_quests() const;

    std::vector<const vorn_quest*> m_quests_list;
    std::int64_t m_remaining_time = 0; ///< Seconds; below 0 once the event is over.
    bool m_is_on_friend_field = false; ///< As the extension's rules last answered: no time is sold here at all.
    millis m_next_step = 0;
    std::vector<drawn_quest> m_drawn_quests;
};

/// The engine's way in: `event` names the event.
void show_mirdo_event_dialog(std::string_view event_name);

} // namespace city::announcements
