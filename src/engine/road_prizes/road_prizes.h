#pragma once

#include "engine/model/drop.h"
#include "support/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class engine;
class state_node;

/// The country attribute that holds the road prizes record as JSON text.
constexpr std::string_view road_prizes_attribute = "road_prizes";

/// The road prizes action's configuration.
struct road_prizes_config {
    static constexpr std::string_view section = "road_prizes";

    explicit road_prizes_config(json_view source);

    int level = 0;
    std::int64_t version = -1;
    /// The one roll whose items' quantities are the faces of the two dice.
    std::optional<vorn_drop_roll_info> roll_dice;
    std::string title;
    /// Milliseconds between two free rolls.
    millis cooldown = 0;
    /// The board in play, counted from 0.
    int field_idx = 0;
    amount paid_roll_cost = 0;

    /// Each board's cells in ring order; each cell is the prize that it gives, if any.
    const std::vector<std::vector<std::optional<vorn_reward_item>>>& get_road_prizes_fields() const { return fields; }
    const std::vector<int>& get_accessible_rooms() const { return accessible_rooms; }

private:
    std::vector<std::vector<std::optional<vorn_reward_item>>> fields;
    std::vector<int> accessible_rooms;
};

/// Null when the game has none.
const road_prizes_config* get_road_prizes_config();

/// The road prizes manager's entry points, which the engine calls.
class road_prizes_scripting {
public:
    virtual ~road_prizes_scripting() = default;

    virtual void parse_game_state(const state_node& state) = 0;
    virtual void parse_server_response(const state_node& state) = 0;
    /// Every turn, with the millisecond tick counter.
    virtual void on_timer(millis tick) = 0;
    virtual void reset_data() = 0;
    /// The record to store in the country attribute.
    virtual std::string get_road_prizes_json() const = 0;
};

/// The game's component of the road prizes: the version lock and the hosted manager.
struct road_prizes {
    /// False while this version of the game may not offer the road prizes.
    bool is_avaialable_by_version = true;
    /// The manager in the slot `road_prizes_scripting`; null while none is loaded.
    city::road_prizes_scripting* road_prizes_scripting = nullptr;
};

/// Null when the road prizes are not part of the game.
road_prizes* get_road_prizes();

/// Adds the component, locked unless the build supports the mechanics class "road_prizes", hosts `manager` in it, calls
/// its entries from the state and the turn, and stores what it gives.
void register_road_prizes_host(engine& host, road_prizes_scripting& manager);

} // namespace city
