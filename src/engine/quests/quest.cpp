/*
 * Builds the quest, goal and event records from the city data and answers questions about them.
 * The constructors read only the fixed data; the progress that quests and goals inherit keeps its
 * defaults here and is changed from elsewhere. The totals, the next quest of an event and the
 * remaining time are worked out anew from the current progress on every call, so nothing has to be
 * refreshed when a state arrives.
 */
#include "engine/quests/quest.h"

#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/quests/goals_controller.h"
#include "engine/quests/quests_processor.h"
#include "support/containers.h"

namespace city {
namespace {

std::vector<int> read_rooms(json_view source)
{
    std::vector<int> rooms;
    for (const json_view room : source.elements())
        rooms.push_back(room.small());
    return rooms;
}

// The member pointer lets both totals share one loop. Units of all goals weigh the same: goals at
// 2/5 and 1/1 give a total progress of 3 and a total count of 6, not an average of two
// percentages.
amount sum_over_goals(const vorn_quest& quest, amount vorn_quest_goal::*member)
{
    amount sum = 0;
    for (const vorn_quest_goal& goal : quest.goals)
        sum += goal.*member;
    return sum;
}

} // namespace

vorn_quest_goal::vorn_quest_goal(json_view source) : with_facets(source)
{
    object_klass = source["object_klass"].text();
    object_action = source["object_action"].text();
    object_type = source["object_type"].text();
    resource = source["resource"].text();
    limit = source["limit"].as_integer();
    // Must follow the reading of `limit`, which is the fallback. A "limit" of 5 without a "count"
    // gives 5, neither gives 1, and a "count" of -3 gives 0. A count of 0 is reached by any
    // progress that is set, even 0.
    count = std::max<amount>(source["count"].integer(limit.value_or(1)), 0);
    unlock_cost = source["unlock_cost"].integer();
    complete_all_ready = source["complete_all_ready"].flag();

    description = source["description"].text();
    ext_description = source["ext_description"].text();
    icon_path = source["icon_path"].text();
    person = source["person"].text();
    request_name = source["request_name"].text();
    url = source["url"].text();
    quest_id = source["quest_id"].integer();
    rooms = read_rooms(source["rooms"]);
    cell_script = source["cell_script"].text();
    object_quest_tag = source["object_quest_tag"].text();
}

quest_field_updates::quest_field_updates(json_view source) : with_facets(source)
{
    window_type = source["window_type"].text();
    event_type = source["event_type"].text();
    gui_position = source["gui_position"].small();
    skip_goal_dialog = source["skip_goal_dialog"].flag();
    goal_for_action = source["goal_for_action"].small();
    competition_parent_link_quest_id = source["competition_parent_link_quest_id"].as_integer();
    for (const auto& [option, value] : source["custom_options"].members())
        custom_options.emplace(option, value.text());
    for (const json_view entry : source["marker_positions"].elements())
        marker_positions.push_back({
            .quest_id = entry["quest_id"].integer(),
            .room = entry["room"].small(),
            .bubble_field_x = entry["bubble_field_x"].number(),
            .bubble_field_y = entry["bubble_field_y"].number(),
            .field_x = entry["field_x"].number(),
            .field_y = entry["field_y"].number(),
        });
}

vorn_quest::vorn_quest(vorn_quest_id id, json_view source) : with_facets(source), id(id)
{
    internal_name = source["internal_name"].text();
    quest_type = source["quest_type"].text();
    name = source["name"].text();
    description = source["description"].text();
    image = source["image"].text();
    person = source["person"].text();
    request_key = source["request_key"].text();
    final_reward = source["final_reward"].text();

    // The order is part of the state's format: a goal's position here is the index in its state
    // attributes, "goal_0", "goal_1" and so on. Reordering the goals in the data would give saved
    // progress to the wrong goal.
    for (const json_view goal : source["goals"].elements())
        goals.emplace_back(goal);
    rewards = drop_actions(source["rewards"]);
    goal_rewards = drop_actions(source["goal_rewards"]);
    // Stays empty without the key, so a reader must check it before use.
    if (source["field_updates"])
        field_updates.emplace(source["field_updates"]);

    event = source["event"].text();
    event_id = source["event_id"].integer();
    quest_group = source["quest_group"].text();
    // Kept optional so that a quest without an order differs from one whose order is 0.
    if (source["complete_order"])
        complete_order = source["complete_order"].small();
    sort_order = source["sort_order"].number();
    points = source["points"].integer();
    accessible_rooms = read_rooms(source["accessible_rooms"]);
    hidden = source["hidden"].flag();
    show_no_countdown = source["show_no_countdown"].flag();

    after = source["after"].integers();
    // `after` has to be read first, since it decides the default: a quest with "after": [3] starts
    // by itself unless the data says otherwise, and one without predecessors does so only when the
    // data asks for it.
    auto_start = source["auto_start"].flag(!after.empty());
    level = source["level"].small();
    auto_complete = source["auto_complete"].flag(true);
    lifetime = source["lifetime"].small();
    active_after_lifetime = source["active_after_lifetime"].flag();
    complete_badges_time = source["complete_badges_time"].small();
    unlocks = source["unlocks"].texts();

    list_cell = source["list_cell"].text();
    window_name = source["window"].text();
    reward_window_name = source["reward_window"].text();
}

const vorn_quest_goal* vorn_quest::get_goal(std::int64_t index) const
{
    return element_at(goals, index);
}

amount vorn_quest::total_progress() const
{
    return sum_over_goals(*this, &vorn_quest_goal::progress);
}

amount vorn_quest::total_count() const
{
    return sum_over_goals(*this, &vorn_quest_goal::count);
}

// The base quest and the quest list are not read here. Until they are filled in, both id getters
// answer 0.
vorn_quest_event::vorn_quest_event(std::string name, json_view source) : with_facets(source), name(std::move(name))
{
    point_type = source["point_type"].text();
    booster_item = source["booster_item"].text();
    max_group_score_points = source["max_group_score_points"].integer();
}

vorn_quest_id vorn_quest_event::next_available_quest_id() const
{
    const vorn_quest* waiting = nullptr;
    for (const vorn_quest* quest : quests_list) {
        // The list holds the base quest too, and it is told apart by address, so both must point
        // at the same record.
        if (quest == quest_event_base)
            continue;
        // An active quest wins at once, even behind one that is still waiting: with quest 2 not
        // started and quest 3 active, the answer is 3.
        if (quest->is_active())
            return quest->id;
        if (!waiting && !quest->completed)
            waiting = quest;
    }
    return waiting ? waiting->id : 0;
}

std::int64_t quest_api::get_quest_remaining_time(const vorn_quest& quest)
{
    // Checked before the date, so a quest that hides its countdown gives the same answer whatever
    // its end date is.
    if (quest.show_no_countdown)
        return no_countdown_time;
    if (quest.end_date_time == 0)
        return -1;
    // Stopping at 0 keeps an ended quest apart from the -1 above: an end date of 1000 gives 10 at
    // server time 990 and 0 at 1005. A quest without a time limit has a very distant end date and
    // gets a large number here, not -1.
    return std::max<std::int64_t>(quest.end_date_time - game().get_server_time_sec(), 0);
}

std::shared_ptr<goals_controller> quest_api::create_quest_golas_controller(vorn_quest_id id)
{
    const vorn_quest* quest = framework().quests_processor().get_quest_by(id);
    return quest ? std::make_shared<goals_controller>(*quest) : nullptr;
}

} // namespace city
