#pragma once

#include "neighborhood/records/order_slot.h"
#include "support/json.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The clan quests: timed tasks that the server makes for a member who takes an order in an order house of the clan's
/// room, kept in the state's node "generated_quests".
namespace city::neighborhood {

constexpr std::string_view generated_quest_order = "generated_quest_order";
constexpr std::string_view generated_quest_buildsite = "generated_quest_buildsite";

/// The states of a clan quest, as stored. `complete_pending` is the client's own: a goal is done and the completion is
/// under way.
enum class quest_state : int { wait = 0, completed = 1, canceled = 2, complete_pending = 99 };

/// A goal of a clan quest: an action to be done `count` times on a kind of object.
struct generated_quest_goal {
    std::string type; ///< The kind of event it listens to: "event", "user", ...
    std::string action;
    std::string klass; ///< A type name or quest tag; "event" accepts any object.
    double count = 0;
    std::optional<std::vector<json_value>> room_ids; ///< Where it counts; absent or empty: everywhere.
    std::optional<json_value> group_key;             ///< A number or decimal text, kept as sent.
    std::string description;
    std::string mechanic;
    std::vector<goal_image> images; ///< The first goal's are the quest's icon.

    bool operator==(const generated_quest_goal&) const = default;
};

struct generated_quest {
    std::int64_t id = 0;
    std::string quest_type;
    int state = 0; ///< A `quest_state`, or whatever the server sent.
    /// Absolute server seconds: the expiry of a waiting quest, the end of a canceled one's cooldown; 0 for none.
    std::int64_t time = 0;
    std::optional<std::vector<generated_quest_goal>> goals;
    std::optional<std::vector<order_reward>> rewards;
    // The additional data; all absent for a quest without it, -1 each for a key that it lacks.
    std::optional<std::int64_t> item_id;
    std::optional<std::int64_t> yml_id;
    std::optional<std::int64_t> complete_room;
    std::optional<std::int64_t> material_id;
    std::optional<std::int64_t> order_index;
    std::optional<std::int64_t> order_version;
    /// From the quest's order slot when it was read: progress per goal, -1 for a goal made ready. Never written.
    std::optional<std::vector<amount>> counters;
    std::optional<std::int64_t> duration; ///< Seconds; from the order slot too.

    bool is(quest_state value) const { return state == static_cast<int>(value); }
    bool operator==(const generated_quest&) const = default;
};

/// Quest records are shared by the manager's map, its goals index, the windows and the callbacks of commands in flight.
/// They read it; only the manager writes it, through the journal.
using shared_quest = std::shared_ptr<const generated_quest>;

/// An entry of the goals index: a goal with its place in its quest.
struct goal_entry {
    generated_quest_goal goal;
    std::size_t goal_index = 0; ///< From 0.
    std::int64_t quest_id = 0;
    shared_quest order_quest;
};

/// Goal type to its entries, in the order read.
using goals_index = name_map<std::vector<goal_entry>>;

} // namespace city::neighborhood
