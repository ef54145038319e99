#pragma once

#include "engine/quests/quest.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace city {
struct object_info;
} // namespace city

/// What the windows of location events read of their quests beyond the engine's own members.
namespace city::competitions {

/// Of a quest's field updates: how an event is linked to its competition and its room.
struct event_link_updates {
    explicit event_link_updates(json_view source);

    std::optional<vorn_quest_id> competition_link_quest_id;
    std::optional<int> room_id; ///< The event's own room.
    std::string background;     ///< The picture behind the event's quest list.
    std::string reward;         ///< The final reward's type name.
    std::string reward_on_time;
    std::string reward_on_expire;
};

/// Of a quest itself.
struct event_quest_facts {
    explicit event_quest_facts(json_view source);

    vorn_quest_id competition_id = 0;             ///< The event of the competition that the quest opens.
    std::optional<std::int64_t> start_begin_date; ///< The configured start, in server seconds.
    std::string buy_item; ///< Of an event's start quest: the event's main building, which the quest asks to buy.
};

/// Of an event record.
struct event_record_facts {
    explicit event_record_facts(json_view source);

    std::vector<vorn_quest_id> quest_ids; ///< Its sub-events' main quests, for an event made of sub-events.
    std::string shop_department;          ///< The shop category of the event's store.
    std::string shop_sub_department;
    vorn_quest_id start_quest = 0; ///< The quest that opens the event; 0 for none.
};

/// Null when the quest has no field updates.
const event_link_updates* get_event_link_updates(vorn_quest_id quest_id);
const event_quest_facts& facts_of(const vorn_quest& quest);
const event_record_facts& facts_of_event(const vorn_quest_event& event);

/// When a quest that stays active after its lifetime counts as expired, once started and not completed.
enum class expiry_rule {
    open_end_or_time_out, ///< Without an end date, or without time left.
    time_out,             ///< Without time left only.
};

/// For a quest that stays active after its lifetime, by the rule. Any other quest has its own flag.
bool is_event_quest_expired(const vorn_quest& quest, expiry_rule rule = expiry_rule::open_end_or_time_out);
/// Completed before its end date; a completion of unknown time counts as now.
bool is_completed_on_time(const vorn_quest& quest);
/// The final reward of an event's main quest. One that stays active after its lifetime pays its on-time reward until
/// it expires, and afterwards unless it was completed on time.
std::string final_reward_name(const vorn_quest& main_quest, const event_link_updates& updates,
    expiry_rule rule = expiry_rule::open_end_or_time_out);

/// The first object that the quest pays which stands on the field: not a pseudo type, and in none of the shop
/// departments given. The rewards have no order, so of several such objects any one may come.
const object_info* find_reward_object(const vorn_quest& quest, std::span<const std::string_view> excluded_departments);
/// The limit of the quest's last goal of competition points; 0 without one.
amount competition_point_target(const vorn_quest& quest);

/// A quest of an event's chain as a list shows it: alone in one cell, or, when it pays an object that stands on the
/// field, as two halves: the quest, then what it pays.
enum class quest_chain_item_type { normal = 0, half_left = 1, half_right = 2 };

struct quest_chain_item {
    const vorn_quest* quest = nullptr;
    quest_chain_item_type type_item = quest_chain_item_type::normal;
    int number_quest = 0;                ///< From 1; not for a right half.
    std::optional<amount> points_to_end; ///< The quest's competition point goal, or 0; for halves only.
    std::string reward_caption;          ///< For a right half.
    std::string reward_image;
};

/// Where the chains of two event lists differ.
struct quest_chain_options {
    std::span<const std::string_view> excluded_departments; ///< A reward object in one of them gives no halves.
    bool second_to_last_alone = false; ///< The chain's second-to-last quest takes one cell whatever it pays.
};

/// The items of an event's quests in their display order, the main event quest left out; the quests are numbered
/// from 1 in that order.
std::vector<quest_chain_item> build_quest_chain(
    std::span<const vorn_quest* const> sorted, const quest_chain_options& options);

/// Its end minus the server time, in seconds: below 0 once it has ended. 0 without a quest.
std::int64_t get_quest_remaining_time(const vorn_quest* quest);
/// The configured start minus the server time, in seconds; 0 when none is configured.
std::int64_t get_start_timeout(const vorn_quest& quest);

} // namespace city::competitions
