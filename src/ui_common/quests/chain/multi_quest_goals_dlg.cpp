/*
 * Shows a quest as a chain of cells with at most one active goal, and moves that goal on as goals
 * are reached. Building the cells also picks the active goal, which the description and the
 * character's picture then follow. Notifications for this quest lead to
 * update_dialog_on_goal_ready, which the Find action can also reach through its refresh callback.
 * A claim schedules the completion command first and then marks the cells as received; a single
 * claim also starts the reward flight in between.
 */
#include "ui_common/quests/chain/multi_quest_goals_dlg.h"

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/model/bounds.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/animation.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "ui_common/boxes/object_info_msgbox.h"
#include "ui_common/quests/chain/goal_finder.h"
#include "ui_common/quests/chain/multi_quest_rewards_dlg.h"
#include "ui_common/reward_info.h"

namespace city {
namespace {

using chain_quest::cell_state;
using chain_quest::log_error;

// The number goes up before use, so the angles belong to star_alpha_1 to star_alpha_4, and the
// third star leans the other way. The anchor is moved to the star's centre so that it turns about
// its own middle.
void turn_stars(const widget& plate)
{
    int number = 0;
    for (const double degrees : {-13, -13, 13, -13}) {
        const widget star = plate.child(fmt::format("star_alpha_{}", ++number));
        star.set_anchor(size_of(star.rect()) / 2).set_rotation(degrees);
    }
}

/// The bubble swells out of its corner, a little too far, and its text appears as it settles.
void goal_bubble_animation(const widget& bubble, const widget& text)
{
    using namespace animation;
    constexpr double smallest = 0.15;
    constexpr double largest = 1.024;
    constexpr double swell_time = 0.3;
    constexpr double settle_time = 0.1;

    // Both steps capture the widgets by copy, because they run from the sequence after this
    // function has returned and its reference parameters may be gone.
    const auto swell = [=] {
        bubble.set_alpha(1).add_animator(group({alpha(0, 1, swell_time), scale(smallest, largest, swell_time)}));
    };
    const auto settle = [=] {
        text.set_alpha(1).add_animator(alpha(0, 1, settle_time));
        bubble.add_animator(scale(largest, 1, settle_time));
    };
    // The swell runs in animators of its own, so the sequence has to wait out the same 0.3 seconds
    // before it settles. The first scale takes no time: it just shrinks the bubble to its starting
    // size.
    bubble.set_anchor({bubble.screen_rect().width, 0})
        .add_animator(sequence({scale(1, smallest, 0), event(swell), pause(swell_time), event(settle)}));
}

} // namespace

void multi_quest_goals_dlg::on_init_dialog()
{
    // Has to come first, since quest() dereferences the controller and the steps below all read
    // the quest.
    if (!check_quest())
        return close();

    load_content(m_style.layout(module_name()));
    host().set_caption(quest().description);
    // Sets m_active_goal, so it must run before the description is filled. Otherwise the last goal
    // would speak in place of the current one.
    build_cells();
    update_goal_description();
    turn_stars(view());
    fill_final_reward();
    goal_bubble_animation(child("goal_bubble_holder"), child("goal_description"));
}

// The controller is tested before quest() is used. Requiring at least one goal is also what lets
// update_goal_description fall back on goals.back().
bool multi_quest_goals_dlg::check_quest() const
{
    if (!controller)
        log_error("on_init_dialog", "controller is empty or there's not quest id");
    else if (quest().goals.empty() || quest().goal_rewards.empty())
        log_error("on_init_dialog", "can't get goals or rewards from quest with id {}", quest().id);
    else
        return true;
    return false;
}

void multi_quest_goals_dlg::notify_callback(const notification& event)
{
    if (!controller)
        return log_error("notify_callback", "controller is empty or there's not quest id");
    // The event's value carries a quest id, and events about other quests are ignored.
    if (event.value.as_integer() != quest().id)
        return;
    if (event.is(events::quests_new_quest_complete))
        framework().windows().close_all_modals();
    else if (event.is(events::quests_goal_ready) || event.is(events::quests_goal_auto_complete))
        update_dialog_on_goal_ready();
}

// Goals are visited from the first on, and the first unreached one with a cell becomes active.
// With goals reached, open, open, reached, the cells are complete, active, inactive, complete. If
// none is open, m_active_goal stays empty.
void multi_quest_goals_dlg::build_cells()
{
    for (int index = 0; index < count_of(quest().goals); ++index) {
        const widget place = find_child(fmt::format("goal_{}", index + 1));
        if (!place || !place.find_child("goal_bg"))
            continue;
        const auto& cell = m_cells.try_emplace(index, place, quest(), index, m_style, actions_of(index)).first->second;
        if (cell.goal().is_reached()) {
            cell.build(cell_state::complete);
        } else if (m_active_goal) {
            cell.build(cell_state::inactive);
        } else {
            m_active_goal = index;
            cell.build(cell_state::active);
        }
    }
}

// The index is captured by value, as the cell calls these actions long after this method has
// returned.
chain_quest::goal_actions multi_quest_goals_dlg::actions_of(int index)
{
    const callback refresh = guard([this] { update_dialog_on_goal_ready(); });
    return {
        .claim = [this, index] { on_claim_rewards_action(index); },
        .find = [this, index, refresh] { chain_quest::on_find_action(*controller, index, host(), refresh); },
        .show_rewards = [this, index] { show_goal_rewards_dialog(index); },
    };
}

void multi_quest_goals_dlg::show_goal_rewards_dialog(int index) const
{
    show_dialog(multi_quest_rewards_dlg_name, multi_quest_rewards_dlg_params{quest().id, index});
}

// Whatever is missing, the method logs it and returns, leaving the final reward's widgets as the
// layout made them; the rest of the window still works.
void multi_quest_goals_dlg::fill_final_reward() const
{
    const std::string& type_name = quest().final_reward;
    if (type_name.empty())
        return log_error("on_init_dialog", "can't get final reward from quest with id {}", quest().id);
    const object_info* info = find_info(type_name);
    if (!info)
        return log_error("on_init_dialog", "can't get info for final reward {} of quest {}", type_name, quest().id);

    const auto log_fallback = [](const std::string& message) { log_error("generate_texture_name", "{}", message); };
    child("final_reward_caption").set_caption(info->description);
    child("final_reward_image").set_texture_name(generate_texture_name_by_info(*info, log_fallback));
    // The button keeps the pointer and not a copy, so the info has to live for as long as the
    // button can be pressed.
    child("final_reward_button").set_action([info] { show_object_info_dialog(info); });
}

void multi_quest_goals_dlg::update_goal_description() const
{
    // With no goal active, the last goal of the quest provides the text and the person.
    const vorn_quest_goal& goal = m_active_goal ? quest().goals.at(*m_active_goal) : quest().goals.back();
    child("goal_description").set_caption(goal.ext_description);
    child("person_image").set_texture_name(m_style.texture("left_" + goal.person));
}

/// Goals before the active one change only through this window, and those after the new active one keep their look.
void multi_quest_goals_dlg::update_dialog_on_goal_ready()
{
    if (!m_active_goal)
        return;
    // Cleared here and set again only if the loop meets an unreached goal, so it ends up empty
    // once the chain is done.
    const int old_active = *std::exchange(m_active_goal, std::nullopt);
    // Relies on the map's ascending keys to find the next goal in chain order. Say goal 1 was
    // active and goals 1 and 2 are now reached but 3 is not: cell 1 is updated, cell 2 is built
    // complete, cell 3 is built active, and the loop stops. If goal 1 is still open, it is just
    // updated and stays active.
    for (const auto& [index, cell] : m_cells) {
        const bool is_reached = cell.goal().is_reached();
        if (index < old_active)
            continue;
        if (index == old_active)
            cell.update();
        else
            cell.build(is_reached ? cell_state::complete : cell_state::active);
        if (!is_reached) {
            m_active_goal = index;
            break;
        }
    }

    update_goal_description();
    // Both widgets are made transparent first, so that the new text is not seen until the bubble
    // has swollen. This replays even if the active goal is the same as before.
    if (m_active_goal)
        goal_bubble_animation(child("goal_bubble_holder").set_alpha(0), child("goal_description").set_alpha(0));
}

void multi_quest_goals_dlg::on_claim_rewards_action(int index)
{
    // The action belongs to a cell, so the index is known to be in the map.
    const chain_quest::goal_cell& cell = m_cells.at(index);
    if (cell.goal().complete_all_ready)
        return claim_all_goals();

    complete_goals({index});
    // The rewards take off from widgets that the check mark is about to replace.
    if (const auto rewards = chain_quest::goal_rewards(quest(), index))
        m_flight.show_barn_update_animation(cell.view(), *rewards);
    show_received({index});
}

/// Nothing flies: the quest's final window shows what these goals give together.
void multi_quest_goals_dlg::claim_all_goals()
{
    std::vector<int> indices;
    item_amounts sum;
    for (int index = 0; index < count_of(quest().goals); ++index) {
        // Goals that are already complete are left out of both the command and the sum, so their
        // rewards are not counted twice.
        if (quest().get_goal(index)->is_complete)
            continue;
        indices.push_back(index);
        // Adds up by type: goals that give 50 and 30 of one type make 80. A goal without rewards
        // adds nothing, but its index is still completed.
        for (const auto& [type_name, quantity] : chain_quest::goal_rewards(quest(), index).value_or(item_amounts()))
            sum[type_name] = bounded_sum(sum[type_name], quantity);
    }
    // Set before the goals are completed, so that the sum is there when the quest comes to show
    // its rewards.
    quests_processor().set_custom_show_rewards(quest().id, std::move(sum));
    complete_goals(indices);
    show_received(indices);
}

void multi_quest_goals_dlg::complete_goals(const std::vector<int>& indices) const
{
    schedule(quests_processor().create_quest_goal_complete_command(quest(), indices));
}

void multi_quest_goals_dlg::show_received(const std::vector<int>& indices) const
{
    // claim_all_goals also passes goals that the layout has no place for. They have no cell, hence
    // a lookup that may find nothing instead of at().
    for (const int index : indices)
        if (const auto* cell = find_in(m_cells, index))
            cell->show_received();
}

} // namespace city
