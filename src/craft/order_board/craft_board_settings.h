#pragma once

#include "support/types.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace city::craft {

/// The board's configuration as the game uses it. A load that stops halfway keeps what it has read so far.
struct craft_board_settings {
    void load();

    /// 0 when no level opens a cell.
    int get_min_board_order_lvl() const;
    int get_orders_count_on_level(int level) const;

    bool is_config_inited = false;
    std::map<int, int> orders_by_level;
    int cells_count = -1;
    /// For each cell, the player level at which it opens.
    std::vector<int> level_by_cells_config;
    millis cooldown_time = -1;
    amount skip_price = -1;
    std::string factories_quest_tag;
    std::vector<std::string> order_names;
    std::string order_name_template;
};

constexpr std::string_view board_data_log_prefix = "[craft] [craft_data]";

/// A line in the verbose log of the board's model.
void log_board_data(std::string_view line);

} // namespace city::craft
