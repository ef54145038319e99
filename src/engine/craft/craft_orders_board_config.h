#pragma once

#include "engine/model/drop.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// The configuration of the order board in the airport terminal. What the data leaves out is absent.
struct craft_orders_board_config {
    static constexpr std::string_view section = "craft_orders_board";

    explicit craft_orders_board_config(json_view source);

    /// Player level to the number of cells that are open from that level on.
    std::map<int, int> orders_by_level;
    /// How long a cell waits after its order was deleted.
    std::optional<millis> cooldown_time;
    /// Skipping a cooldown applies every section; "skip_cooldown" is its price.
    std::optional<drop_actions> skip_cooldown_drop;
    std::optional<std::string> factories_quest_tag;
    /// Keys of client strings.
    std::vector<std::string> order_names;
    std::string order_name_template;
};

} // namespace city
