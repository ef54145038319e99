/*
 * Carries progress between the quest records and the nodes of the game state. Parsing lays a node
 * over the current progress in a fixed order, first the quest's flags, then its end date, then its
 * goals, because each goal depends on the flags. Saving writes attributes that parsing reads back,
 * with the end date stored as time left.
 */
#include "engine/quests/quest_progress.h"

#include "engine/log.h"
#include "engine/model/game.h"

namespace city {
namespace {

// Index 2 gives "goal_2" for the progress and, with the suffix, "goal_2_complete" for the flag.
std::string goal_attribute(int index, std::string_view suffix = "")
{
    return fmt::format("goal_{}{}", index, suffix);
}

void parse_end_date(vorn_quest& quest, const state_node& node)
{
    const auto within_dates = [](std::int64_t seconds) {
        return std::clamp(seconds, -end_date_max_value, end_date_max_value);
    };
    // Time left takes precedence over an end date: 60 at server time 1000 gives 1060. It is
    // limited before the addition, so that a huge value cannot overflow, and the sum is limited
    // again to stay within the dates.
    if (node.find_attribute("time_left"))
        quest.end_date_time = within_dates(game().get_server_time_sec() + within_dates(node.get_integer("time_left")));
    else
        quest.end_date_time = within_dates(node.get_integer("end_date_time", quest.end_date_time));
}

void parse_goals(vorn_quest& quest, const state_node& node)
{
    for (int index = 0; vorn_quest_goal & goal : quest.goals) {
        // A ready or completed quest makes all its goals complete with full progress, whatever the
        // node says of them.
        const bool is_done = quest.quest_ready || quest.completed;
        goal.is_complete = is_done || node.get_flag(goal_attribute(index, "_complete"), goal.is_complete);
        // Never read from the node: `set_goal_progress` below sets it again if the progress still
        // reaches the count.
        goal.is_ready = false;
        if (goal.is_complete)
            goal.progress = goal.count;
        else if (quest.started)
            set_goal_progress(quest, goal, node.get_integer(goal_attribute(index), goal.progress));
        ++index;
    }
}

} // namespace

void reset_progress(vorn_quest& quest)
{
    // Assigns only the progress base, so the id, texts and goals from the data survive. The loop
    // does the same for each goal by binding it as `goal_progress`.
    static_cast<quest_progress&>(quest) = {};
    for (goal_progress& goal : quest.goals)
        goal = {};
}

void parse_progress(vorn_quest& quest, const state_node& node)
{
    // Remembered before `completed` is overwritten, as the default for `rewarded` needs the old
    // value.
    const bool was_completed = quest.completed;
    // Being listed is enough to count as started, unless the node denies it.
    quest.started = node.get_flag("started", true);
    quest.completed = node.get_flag("completed", quest.completed);
    // A quest that becomes completed by this node counts as rewarded unless the node says
    // otherwise; one that was completed already keeps its flag.
    quest.rewarded = quest.completed && node.get_flag("rewarded", quest.rewarded || !was_completed);
    quest.quest_ready = !quest.completed && node.get_flag("quest_ready", quest.quest_ready);
    quest.expired = node.get_flag("expired", quest.expired);
    quest.completed_at_time = quest.completed ? node.get_integer("completed_at_time", quest.completed_at_time) : 0;
    quest.started_at_time = node.get_integer("started_at", quest.started_at_time);
    parse_end_date(quest, node);
    parse_goals(quest, node);
}

state_node save_progress(const vorn_quest& quest)
{
    state_node node(to_text(quest.id));
    node.set_attribute("started", quest.started)
        .set_attribute("quest_ready", quest.quest_ready)
        .set_attribute("completed", quest.completed)
        .set_attribute("rewarded", quest.rewarded)
        .set_attribute("expired", quest.expired);
    // No time limit is expressed by leaving the attribute out. An end date of 1060 saved at 1000
    // is written as 60.
    if (quest.end_date_time != end_date_max_value)
        node.set_attribute("time_left", quest.end_date_time - game().get_server_time_sec());
    if (quest.completed_at_time != 0)
        node.set_attribute("completed_at_time", quest.completed_at_time);
    if (quest.started_at_time != 0)
        node.set_attribute("started_at", quest.started_at_time);
    for (int index = 0; const vorn_quest_goal& goal : quest.goals) {
        node.set_attribute(goal_attribute(index), goal.progress);
        // The index moves on only here, so both attributes of a goal share it.
        node.set_attribute(goal_attribute(index++, "_complete"), goal.is_complete);
    }
    return node;
}

bool set_goal_progress(const vorn_quest& quest, vorn_quest_goal& goal, amount progress)
{
    // With a count of 5, a progress of 7 is stored as 5 and reaches the goal. It then waits for a
    // claim if the quest has goal rewards, else it is complete at once. Falling short clears
    // neither flag.
    goal.progress = std::clamp<amount>(progress, 0, goal.count);
    if (goal.progress < goal.count)
        return false;
    (quest.goal_rewards.empty() ? goal.is_complete : goal.is_ready) = true;
    return true;
}

void for_each_listed(const state_node& state, std::string_view section,
    const std::function<bool(vorn_quest_id id, const state_node& node)>& parse)
{
    const state_node* listed = state.find_in_country(section);
    if (!listed)
        return;
    for (const state_node& node : listed->get_childs_vector()) {
        // A name that is no number is logged like an unknown id, and the loop goes on with the
        // next child.
        const auto id = to_integer(node.get_name());
        if (!id || !parse(*id, node))
            warnlog("[{}] the state names an unknown quest: {}", section, node.get_name());
    }
}

} // namespace city
