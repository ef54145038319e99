#pragma once

#include "engine/quests/quest.h"
#include "engine/ui/window.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A build-in-time event: its base quest holds the title, the time limit and the reward, and each of its other quests
/// is one goal.
namespace city {

class engine;

constexpr std::string_view build_in_time_dlg_name = "build_in_time_dlg";
constexpr std::string_view city_event_add_time_dlg_name = "city_event_add_time_dlg";

/// A quest in progress is the one that the player is allowed to play now.
enum event_progress_item_state {
    event_quest_completed = 0,
    event_quest_in_progress = 1,
    event_quest_allowed = event_quest_in_progress,
    event_quest_deny = 2
};

struct event_progress_item {
    std::string caption;
    event_progress_item_state state = event_quest_in_progress;
    amount progress = 0;
    amount count = 0;
    std::string action;
    vorn_quest_id quest_id = 0;
    std::vector<int> rooms_to_jump; ///< The rooms where the quest can be played.

    const std::vector<int>& get_rooms_to_jump() const { return rooms_to_jump; }
};

/// A facet of a quest: why the player cannot work on it yet.
struct quest_denial {
    explicit quest_denial(json_view source) : deny_text(source["deny_text"].text()) {}

    std::string deny_text;
};

class event_goals_controller {
public:
    /// The event must have a base quest.
    explicit event_goals_controller(const vorn_quest_event& event) : m_event(&event) {}

    const std::string& title() const { return base().name; }
    const std::string& description() const { return base().description; }
    /// 0 when the base quest has no `final_reward`.
    object_type_id reward_type_id() const;
    std::int64_t remaining_time() const { return quest_api::get_quest_remaining_time(base()); }
    /// Every goal is done.
    bool completed() const;
    std::vector<event_progress_item> get_event_progress() const;

    void goto_button_action(const event_progress_item& item) const;
    /// Completes the base quest, and flies its reward from that place on the screen.
    void show_goto_barn(const rectangle& from) const;

private:
    const vorn_quest& base() const { return *m_event->quest_event_base; }

    const vorn_quest_event* m_event;
};

/// Sells a quest's "add_time" seconds for its "add_time_price", with the command "event_add_time".
class event_add_time_controller {
public:
    explicit event_add_time_controller(const vorn_quest& quest) : m_quest(&quest) {}

    amount price() const;
    void on_add_time_btn_pressed() const;

private:
    const vorn_quest* m_quest;
};

struct build_in_time_dlg_params {
    std::optional<event_goals_controller> controller;
};

struct city_event_add_time_dlg_params {
    std::optional<event_add_time_controller> controller;
};

/// The goals of the event that the quest belongs to. A quest gets this by naming the window as its "window".
window show_choose_event_stage(vorn_quest_id id);
/// The goals of one of an event's quests, in that quest's own window.
window show_event_goals(vorn_quest_id id);
/// Scenarios use it as the opener "show_event_add_time", with `id`.
window show_event_add_time(vorn_quest_id id);

void register_event_controllers(engine& host);

} // namespace city
