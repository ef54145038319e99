#pragma once

#include "engine/quests/quest.h"
#include "engine/ui/scriptable_widget.h"
#include "engine/ui/view_module.h"
#include "engine/ui/window.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class engine;

constexpr std::string_view quest_list_dlg_name = "quest_list_dlg";
constexpr std::string_view quest_dlg_name = "quest_dlg";

/// A cell of the quest list, which builds its layout into `view()`.
class quest_list_cell : public view_module {
public:
    static constexpr std::string_view kind = "quest-list cell";

    vorn_quest_id quest_id = 0;
    std::string info_data;
    callback quest_pressed_callback; ///< Empty for an entry that is no quest.

    virtual void create_cell() = 0;
    virtual void on_timer_tick(millis /*tick*/) {}

private:
    void on_timer(millis tick) final { on_timer_tick(tick); }
};

/// The script that a quest goal names as its "cell_script": the quest window makes it inside the goal's cell, gives it
/// the goal, and has it fill the cell each time the cell is filled.
class quest_goal_cell_script : public scriptable_widget {
public:
    void set_content() final { update_goal_cell(); }
    void update_content() final { update_goal_cell(); }
    virtual void update_goal_cell() const = 0;

    /// The quest's id, as a number or as its digits.
    std::string quest_id;
    int goal_index = 0; ///< From 0.
    std::string object_quest_tag;
};

struct quest_list_entry {
    std::string cell; ///< The `quest_list_cell` module; empty for the engine's own cell.
    vorn_quest_id quest_id = 0;
    std::string info_data;
};

enum class quest_press_result { not_processed, processed_success };

/// How the player gets to a quest: the HUD's "quests_button" opens the quest list, where a press on a quest goes to the
/// hook, and if that declines, opens the quest's window. Scenarios have the openers "show_quest_list" and "show_quest".
class quest_window_service {
public:
    using press_hook = std::function<quest_press_result(vorn_quest_id id)>;
    /// Shows or queues the window, and gives its handle.
    using opener = std::function<window(const vorn_quest& quest)>;
    using entry_source = std::function<std::vector<quest_list_entry>()>;

    press_hook quest_panel_button_pressed;
    press_hook quest_button_pressed; ///< In the quest list.
    /// The tarvbucks that a quest earns, which the list's own cell shows.
    std::function<amount(const vorn_quest& quest)> get_earn_count;

    /// For the quests whose "window" or "reward_window" is that name.
    void add_window(std::string_view name, opener open);
    /// Entries that are no quests; they stand first in the list.
    void add_list_entries(entry_source source);

    std::vector<quest_list_entry> list_entries() const;
    window show_quest_list() const;
    /// What adds entries to the list tells of a change in them: an open quest list lists them anew.
    void show_list_changed() const;
    void press_panel_button(vorn_quest_id id) const { press(quest_panel_button_pressed, id); }
    void press_list_entry(vorn_quest_id id) const { press(quest_button_pressed, id); }
    /// The window that the quest names, or else the engine's own.
    window show_choose_quest(vorn_quest_id id) const;

    /// For the quests processor. `events::quests_new_reward_finished` follows when the window has ended.
    void show_reward(const vorn_quest& quest);
    void on_turn();

private:
    void press(const press_hook& hook, vorn_quest_id id) const;
    window open(std::string_view name, const vorn_quest& quest) const;

    name_map<opener> m_openers;
    std::vector<entry_source> m_entry_sources;
    std::vector<std::pair<vorn_quest_id, window>> m_open_rewards;
};

quest_window_service& quest_windows();

/// The engine's own window for a completed quest, tagged "quest_success_dlg" with the quest's name as its text; not
/// shown yet.
window create_quest_success_dialog(const vorn_quest& quest);

/// For the engine.
void register_quest_windows(engine& host);

} // namespace city
