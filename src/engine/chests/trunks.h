#pragma once

#include "engine/model/drop.h"
#include "support/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class engine;
class state_node;

/// The country attribute that holds the chests record as JSON text.
constexpr std::string_view chests_attribute = "chest_with_surprise";
/// The `item_type` of a chest item.
constexpr std::string_view chest_item_type = "chest_with_surprise";

/// What a play action of one key may drop: a chance and the rolls that give the chest.
struct trunk_action {
    double percent_drop = 0;
    drop_rolls actions;

    const drop_rolls& get_actions() const { return actions; }
};

/// The chests action's configuration.
struct trunk_config {
    static constexpr std::string_view section = "trunks";

    explicit trunk_config(json_view source);

    /// Absent: the action is offered to nobody.
    std::optional<int> level;
    std::int64_t version = -1;
    int max_drop_chests = 0;
    std::string chest_quest_tag;
    std::string npc_name;
    /// In milliseconds.
    millis time_buffer = 0;
    std::string title;
    std::string description;

    /// Chest type name to quantity, put into the slots when an edition starts.
    const std::vector<std::pair<std::string, amount>>& get_chests_on_start() const { return chests_on_start; }
    /// Null for a key that drops nothing.
    const trunk_action* get_trunk_actions_map(std::string_view action) const;
    const std::vector<std::string>& get_shop_items() const { return shop_items; }
    /// The reward buildings that chests can give, as object type names.
    const std::vector<std::string>& get_rewards() const { return rewards; }

private:
    std::vector<std::pair<std::string, amount>> chests_on_start;
    name_map<trunk_action> actions;
    std::vector<std::string> shop_items;
    std::vector<std::string> rewards;
};

/// What the chests read of a chest item's object info.
struct chest_item {
    explicit chest_item(json_view source)
        : chest_type(source["chest_type"].text()), rareness(source["rareness"].as_integer())
    {
    }

    /// "bronze", "silver", "gold", ...
    std::string chest_type;
    /// Of any reward type: how rare the chest windows show it.
    std::optional<std::int64_t> rareness;
};

/// Null when the game has none.
const trunk_config* get_trunk_config();

/// The chests manager's entry points, which the engine calls.
class trunk_scripting {
public:
    virtual ~trunk_scripting() = default;

    virtual void parse_game_state(const state_node& state) = 0;
    virtual void parse_server_response(const state_node& state) = 0;
    /// Every turn, with the millisecond tick counter.
    virtual void on_timer(millis tick) = 0;
    virtual void reset_data() = 0;
    /// The record to store in the country attribute.
    virtual std::string get_trunks_json() const = 0;
    /// A play action that may drop a chest: "key=object id".
    virtual void on_trunk_event_callback(std::string_view event_id, std::string_view value) = 0;
};

/// The game's component of the chests: the version lock and the hosted manager.
struct trunks {
    /// False while this version of the game may not offer the chests.
    bool is_avaialable_by_version = true;
    /// The manager in the slot `trunk_scripting`; null while none is loaded.
    city::trunk_scripting* trunk_scripting = nullptr;
};

/// Null when the chests are not part of the game.
trunks* get_trunks();

/// The key of the play actions that a command of that name is, with the object that it concerns; empty for any other
/// command.
std::string trunk_event_key(std::string_view command);

/// Adds the component, hosts `manager` in it, calls its entries from the state, the turn and the play actions, and
/// stores what it gives.
void register_trunks_host(engine& host, trunk_scripting& manager);

} // namespace city
