/*
 * Draws one goal of the chain as a cell: background, caption, icon, progress, rewards and button.
 * `build` makes the content for a given state, while `update` reads the state from the goal and
 * touches only what may have changed. Both pass through `build_rewards_container`, which decides
 * between the rewards with their button and the check mark. The cell stores no state of its own,
 * so it must be told to update when the goal changes.
 */
#include "ui_common/quests/chain/goal_cell.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "support/containers.h"
#include "ui_common/reward_info.h"

namespace city::chain_quest {
namespace {

/// By `cell_state`.
constexpr std::array state_suffixes = {"_blue", "_green", "_grey"};

/// False when there is none of that reward to show.
bool show_quantity(const widget& container, const std::string& type_name, const item_amounts& rewards)
{
    // A missing type and a quantity of 0 are treated alike: the container is hidden and its
    // caption left alone.
    const amount* quantity = find_in(rewards, type_name);
    const bool is_given = quantity && *quantity > 0;
    container.child(type_name + "_container").set_visible(is_given);
    if (is_given)
        container.child(type_name + "_caption")
            .set_caption("+" + framework().formats().format_digit_compact(*quantity));
    return is_given;
}

} // namespace

// The quest, its goal and the style are kept by reference, so they must outlive the cell, and the
// quest's goals must not be moved in memory meanwhile. An index outside the goals fails in `at`.
goal_cell::goal_cell(widget view, const vorn_quest& quest, int index, const device_style& style, goal_actions actions)
    : m_view(std::move(view)), m_quest(quest), m_index(index), m_goal(quest.goals.at(index)), m_style(style),
      m_actions(std::move(actions))
{
}

void goal_cell::build(cell_state state) const
{
    const bool is_locked = state == cell_state::inactive;
    ui_utils::build_in_place(m_view.child("goal_bg").remove_childs(),
        m_style.layout(is_locked ? "multi_quest_goals_dlg_inactive_cell" : "multi_quest_goals_dlg_active_cell"));
    set_background(state);
    // An inactive cell gets neither rewards nor a button.
    if (!is_locked)
        build_rewards_container(true);
    update_main_cell_elements(state);
}

void goal_cell::update() const
{
    set_background(m_goal.is_reached() ? cell_state::complete : cell_state::active);
    if (m_goal.is_reached()) {
        m_view.child("goal_progress_active").hide();
        show_progress("goal_progress_complete");
    }
    // While the goal is not complete this passes false, so the rewards stay and only the button is
    // set, for example from "Find" to "Claim rewards". A complete goal gets the check mark.
    build_rewards_container(m_goal.is_complete);
}

void goal_cell::show_received() const
{
    if (const widget container = m_view.find_child("rewards_container"))
        ui_utils::build_in_place(
            container.remove_childs(), m_style.layout("multi_quest_goals_dlg_received_rewards_container"));
}

void goal_cell::set_background(cell_state state) const
{
    std::string name = "multi_quests_chain_items_bg";
    // The first place is tested before the last, so a chain of a single goal gets the first item's
    // picture. In a chain of three, an inactive goal 2 gives
    // "multi_quests_chain_final_item_bg_grey", before the style adapts the name.
    if (m_index == 0)
        name = "multi_quests_chain_first_item_bg";
    else if (m_index + 1 == count_of(m_quest.goals))
        name = "multi_quests_chain_final_item_bg";
    m_view.set_image_name(m_style.texture(name + state_suffixes.at(static_cast<std::size_t>(state))));
}

void goal_cell::update_main_cell_elements(cell_state state) const
{
    m_view.child("goal_caption").set_caption(m_goal.description);
    m_view.child("goal_icon")
        .set_texture_name(
            m_goal.icon_path.empty() ? ui_utils::get_device_texture_name(m_quest.image) : m_goal.icon_path);
    if (state != cell_state::inactive)
        show_progress(state == cell_state::active ? "goal_progress_active" : "goal_progress_complete");
}

void goal_cell::show_progress(std::string_view label_tag) const
{
    // A goal of one step has no progress worth counting, and its label stays as the layout made
    // it. With 3 of 5 steps done the default text gives "3 of 5".
    if (m_goal.count <= 1)
        return;
    const std::string text = tr("*CityCommonTotalResultValue", "{value_current} of {value_max}");
    m_view.child(label_tag).set_caption(
        replace_fields(text, {{"value_current", m_goal.progress}, {"value_max", m_goal.count}}));
}

/// Without `build` only the button is set again.
void goal_cell::build_rewards_container(bool build) const
{
    const auto rewards = goal_rewards(m_quest, m_index);
    if (!rewards)
        return log_error("build_rewards_container", "can't get rewards by goal num {}", m_index + 1);
    // This comes before any building, so a complete goal never gets a button, whatever `build`
    // says.
    if (m_goal.is_complete)
        return show_received();

    const widget container = m_view.child("rewards_container");
    if (build)
        build_rewards(container, *rewards);
    set_button(container);
}

void goal_cell::build_rewards(const widget& container, const item_amounts& rewards) const
{
    // The info button is needed only when some reward has no place in the cell. Coins with any
    // third type bring it in; an empty list does not.
    if (std::ranges::all_of(keys_of(rewards), is_shown_in_cell)) {
        ui_utils::build_in_place(container, m_style.layout("multi_quest_goals_dlg_rewards_container"));
    } else {
        ui_utils::build_in_place(container, m_style.layout("multi_quest_goals_dlg_add_rewards_container"));
        container.child("info_btn").set_action(m_actions.show_rewards);
    }
    // Coins move into the place of the missing experience, so that no gap is left before them.
    if (!show_quantity(container, "exp", rewards))
        container.child("coins_container").set_rect(container.child("exp_container").rect());
    show_quantity(container, "coins", rewards);
}

void goal_cell::set_button(const widget& container) const
{
    // A claim that was refused has left the check mark where the button was.
    const widget button = container.find_child("rewards_btn");
    const widget label = button.find_child("rewards_btn_lbl");
    // The same button serves both purposes, so type, action and caption are set together in each
    // branch, and nothing of the former purpose remains.
    if (m_goal.is_ready) {
        button.set_button_type(city_theme_button_type::orange).set_action(m_actions.claim);
        label.set_caption(tr("*CommonEventClaimReward", "Claim rewards"));
    } else {
        button.set_button_type(city_theme_button_type::buy).set_action(m_actions.find);
        label.set_caption(tr("*CityNeighborhoodFindButtonText", "Find"));
    }
}

} // namespace city::chain_quest
