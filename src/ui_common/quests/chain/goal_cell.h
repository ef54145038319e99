#pragma once

#include "ui_common/quests/chain/chain_quest.h"

#include <string_view>

namespace city::chain_quest {

enum class cell_state {
    complete, ///< Ready or complete.
    active,   ///< The first goal that is neither.
    inactive,
};

struct goal_actions {
    callback claim;
    callback find;
    callback show_rewards;
};

/// One link of the chain.
class goal_cell {
public:
    goal_cell(widget view, const vorn_quest& quest, int index, const device_style& style, goal_actions actions);

    const widget& view() const { return m_view; }
    int index() const { return m_index; }
    const vorn_quest_goal& goal() const { return m_goal; }

    /// Builds the whole cell anew.
    void build(cell_state state) const;
    /// For the cell of the goal that was active: keeps its content, and catches up with the goal.
    void update() const;
    /// The check mark, in place of the rewards and the button.
    void show_received() const;

private:
    void set_background(cell_state state) const;
    void update_main_cell_elements(cell_state state) const;
    void show_progress(std::string_view label_tag) const;
    void build_rewards_container(bool build) const;
    void build_rewards(const widget& container, const item_amounts& rewards) const;
    void set_button(const widget& container) const;

    widget m_view;
    const vorn_quest& m_quest;
    int m_index;
    const vorn_quest_goal& m_goal;
    const device_style& m_style;
    goal_actions m_actions;
};

} // namespace city::chain_quest
