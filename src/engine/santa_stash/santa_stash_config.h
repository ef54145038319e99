#pragma once

#include "engine/model/drop.h"
#include "support/json.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class object_info_provider;

/// The kinds of mine cell. Their numbers are stored in the mine state and sent with a dig.
enum class vorn_santa_stash_cell_type : int {
    empty = 0,
    snow = 1,
    ice = 2,
    crashed_ice = 3,
    wood = 4,
    closed_treasury = 5,
    opened = 6,
    opened_treasury = 7,
};

/// A cell without a kind: a record that lacks one, or a draw that found none.
constexpr auto no_cell_type = static_cast<vorn_santa_stash_cell_type>(-1);

/// Reads a stored cell kind; anything that is no number has none.
vorn_santa_stash_cell_type read_cell_type(json_view source);

struct santa_stash_config_cell {
    explicit santa_stash_config_cell(json_view source);

    vorn_santa_stash_cell_type type = no_cell_type;
    std::string item;
    amount items_amount = 0;
};

/// A block laid out by hand: its cells line by line from the top, in column order within a line.
class santa_stash_config_block {
public:
    explicit santa_stash_config_block(json_view source);

    const std::vector<santa_stash_config_cell>& get_cells() const { return m_cells; }

    bool is_contains_treasure = false;

private:
    std::vector<santa_stash_config_cell> m_cells;
};

struct santa_stash_cell_probability {
    explicit santa_stash_cell_probability(json_view source);

    vorn_santa_stash_cell_type type = no_cell_type;
    std::int64_t probability = 0;
    std::int64_t max_amount_on_field = 0;
};

class santa_stash_item_probability {
public:
    explicit santa_stash_item_probability(json_view source);

    const std::vector<vorn_santa_stash_cell_type>& get_available_cells_types() const { return m_available_cells_types; }

    std::string name;
    std::int64_t probability = 0;
    std::int64_t max_amount_on_field = 0;
    amount items_amount = 0;

private:
    std::vector<vorn_santa_stash_cell_type> m_available_cells_types;
};

struct santa_stash_treasure_item {
    explicit santa_stash_treasure_item(json_view source);

    std::string type;
    std::int64_t probability = 0;
};

class santa_stash_treasure_variant {
public:
    explicit santa_stash_treasure_variant(json_view source);

    const std::vector<santa_stash_treasure_item>& get_items() const { return m_items; }

    std::int64_t count = 0; ///< How many items are drawn.
    std::int64_t total = 0; ///< The upper end of each draw.

private:
    std::vector<santa_stash_treasure_item> m_items;
};

using santa_stash_treasure_group = std::vector<santa_stash_treasure_variant>;

struct santa_stash_crash_reward {
    explicit santa_stash_crash_reward(json_view source);

    std::string type;
    std::int64_t probability = 0; ///< Out of 1000.
    city::amount amount = 0;
    std::int64_t rnd_mult = 0;
};

/// The mine's configuration: the configuration member "santa_stash".
class santa_stash_config {
public:
    static constexpr std::string_view section = "santa_stash";

    explicit santa_stash_config(json_view source);

    int field_width = 0;
    int field_height = 0;
    std::int64_t predefined_mod = 0;
    std::int64_t predefined_mod_add = 0;
    std::int64_t item_probabilities_total = 0;
    std::int64_t predefined_item_probabilities_total = 0;
    std::int64_t crash_rewards_mine_line = 0;

    /// The petard, the rocket and the pyro box, as the storage names them.
    const std::vector<std::string>& get_tools_names() const { return m_tools_names; }
    /// The tutorial blocks.
    const std::map<std::int64_t, santa_stash_config_block>& get_blocks_by_index() const { return m_blocks_by_index; }
    const std::vector<santa_stash_config_block>& get_predefined_blocks() const { return m_predefined_blocks; }
    /// In ascending order of the configuration's keys, or in list order.
    const std::vector<santa_stash_cell_probability>& get_cell_probabilities() const { return m_cell_probabilities; }
    const std::vector<santa_stash_item_probability>& get_items_probabilities() const { return m_items_probabilities; }
    const std::vector<santa_stash_item_probability>& get_predefined_items_probabilities() const
    {
        return m_predefined_items_probabilities;
    }
    const std::vector<santa_stash_treasure_group>& get_treasures() const { return m_treasures; }
    const std::vector<santa_stash_crash_reward>& get_crash_rewards() const { return m_crash_rewards; }
    /// Reward name to what opening it gives.
    const name_map<drop_rolls>& get_rewards_drops() const { return m_rewards_drops; }

private:
    std::vector<std::string> m_tools_names;
    std::map<std::int64_t, santa_stash_config_block> m_blocks_by_index;
    std::vector<santa_stash_config_block> m_predefined_blocks;
    std::vector<santa_stash_cell_probability> m_cell_probabilities;
    std::vector<santa_stash_item_probability> m_items_probabilities;
    std::vector<santa_stash_item_probability> m_predefined_items_probabilities;
    std::vector<santa_stash_treasure_group> m_treasures;
    std::vector<santa_stash_crash_reward> m_crash_rewards;
    name_map<drop_rolls> m_rewards_drops;
};

/// The mine configuration of the object info provider; null when the city has none.
const santa_stash_config* get_santa_stash_config(const object_info_provider& provider);

} // namespace city
