/*
 * Turns quest engine records into what event windows show: typed JSON fields, time left, expiry,
 * the final reward and the items of the quest list. The facet structs parse their JSON in their
 * constructors, and the lookup functions hand them out by reference or pointer. Dates are compared
 * with the game's server time in seconds, and the expiry check feeds the choice of the final
 * reward. build_quest_chain asks find_reward_object whether a quest becomes one item or two. Its
 * items keep pointers to the quests passed in, so those must outlive the list.
 */
#include "competitions/event_pages/event_quest_fields.h"

#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_info.h"
#include "engine/quests/quests_processor.h"

namespace city::competitions {

event_link_updates::event_link_updates(json_view source)
    : competition_link_quest_id(source["competition_link_quest_id"].as_integer()),
      background(source["background"].text()), reward(source["reward"].text()),
      reward_on_time(source["reward_on_time"].text()), reward_on_expire(source["reward_on_expire"].text())
{
    // A missing room_id leaves the member empty, so that no room can be told from room 0.
    if (const auto room = source["room_id"].as_integer())
        room_id = static_cast<int>(*room);
}

event_quest_facts::event_quest_facts(json_view source)
    : competition_id(source["competition_id"].integer()), start_begin_date(source["start_begin_date"].as_integer()),
      buy_item(source["buy_item"].text())
{
}

event_record_facts::event_record_facts(json_view source)
    : quest_ids(source["quest_ids"].integers()), shop_department(source["shop_department"].text()),
      shop_sub_department(source["shop_sub_department"].text()), start_quest(source["start_quest"].integer())
{
}

const event_link_updates* get_event_link_updates(vorn_quest_id quest_id)
{
    const quest_field_updates* updates = quests_processor().get_quest_field_updates(quest_id);
    return updates ? &updates->facet<event_link_updates>() : nullptr;
}

const event_quest_facts& facts_of(const vorn_quest& quest)
{
    return quest.facet<event_quest_facts>();
}

const event_record_facts& facts_of_event(const vorn_quest_event& event)
{
    return event.facet<event_record_facts>();
}

std::int64_t get_quest_remaining_time(const vorn_quest* quest)
{
    // No quest gives the same result as a quest that ends this very second, so a caller that tests
    // for <= 0 takes it as over.
    return quest ? quest->end_date_time - game().get_server_time_sec() : 0;
}

std::int64_t get_start_timeout(const vorn_quest& quest)
{
    const auto start = facts_of(quest).start_begin_date;
    return start ? *start - game().get_server_time_sec() : 0;
}

bool is_event_quest_expired(const vorn_quest& quest, expiry_rule rule)
{
    if (!quest.active_after_lifetime)
        return quest.expired;
    // Under the default rule a started quest without an end date counts as expired at once; under
    // time_out its huge remaining time keeps it running.
    const bool open_end = rule == expiry_rule::open_end_or_time_out && quest.end_date_time == end_date_max_value;
    return quest.started && !quest.completed && (open_end || get_quest_remaining_time(&quest) <= 0);
}

bool is_completed_on_time(const vorn_quest& quest)
{
    const std::int64_t completed_at =
        quest.completed_at_time > 0 ? quest.completed_at_time : game().get_server_time_sec();
    // The comparison is strict: with an end date of 1000, completion at 999 is on time and at 1000
    // is late.
    return quest.completed && completed_at < quest.get_end_date();
}

std::string final_reward_name(const vorn_quest& main_quest, const event_link_updates& updates, expiry_rule rule)
{
    if (!main_quest.active_after_lifetime)
        return updates.reward;
    // A quest that has not started cannot expire by the rule, so it still names the on-time reward
    // even when its time has run out.
    if ((!main_quest.completed && !is_event_quest_expired(main_quest, rule)) || is_completed_on_time(main_quest))
        return updates.reward_on_time;
    // Reached by a quest that expired or was completed late; the plain reward fills in where no
    // reward on expiry is set.
    return updates.reward_on_expire.empty() ? updates.reward : updates.reward_on_expire;
}

const object_info* find_reward_object(const vorn_quest& quest, std::span<const std::string_view> excluded_departments)
{
    for (const auto& [type_name, quantity] : event_api::append_rewards(quest.id)) {
        const object_info* info = framework().object_factory().get_object_info_by_type_name(type_name);
        // A type name without object info is skipped, as is an object with an empty kind.
        if (info && std::ranges::find(excluded_departments, info->shop_department) == excluded_departments.end() &&
            !info->is_pseudo && !info->kind.empty())
            return info;
    }
    return nullptr;
}

amount competition_point_target(const vorn_quest& quest)
{
    amount target = 0;
    // The loop runs to the end so that the last match wins: limits of 100 and then 300 give 300. A
    // missing, zero or negative limit is passed over and does not reset an earlier one.
    for (const vorn_quest_goal& goal : quest.goals)
        if (goal.object_klass == "competition_point" && goal.limit.value_or(0) > 0)
            target = *goal.limit;
    return target;
}

std::vector<quest_chain_item> build_quest_chain(
    std::span<const vorn_quest* const> sorted, const quest_chain_options& options)
{
    std::vector<quest_chain_item> items;
    const std::size_t last = sorted.size();
    int number = 1;
    for (std::size_t position = 1; position <= last; ++position) {
        const vorn_quest& quest = *sorted[position - 1];
        if (quests_processor().is_main_event_quest(quest))
            continue;
        // Positions count each entry of the sorted list, the main event quest included: of five
        // entries, the fourth is the one kept in one cell.
        const bool alone = options.second_to_last_alone && position + 1 == last;
        const object_info* reward = alone ? nullptr : find_reward_object(quest, options.excluded_departments);
        if (reward) {
            const amount target = competition_point_target(quest);
            // Both halves carry the quest and its target, but only the left has the number. If the
            // second of three quests pays an object, the numbers run 1, 2, 0, 3.
            items.push_back({&quest, quest_chain_item_type::half_left, number, target});
            items.push_back(
                {&quest, quest_chain_item_type::half_right, 0, target, reward->description, reward->shop_image_path});
        } else {
            items.push_back({&quest, quest_chain_item_type::normal, number});
        }
        ++number;
    }
    return items;
}

} // namespace city::competitions
