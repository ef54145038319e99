#pragma once

#include "support/json.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// A production line of a military factory.
struct military_equipment_line {
    explicit military_equipment_line(json_view source);

    std::string line_tag;  ///< What bases and quest goals call it.
    std::string quest_tag; ///< Of the line's field object; also that object's type name.
    std::string name;      ///< The key of a server-provided text.
    std::string icon;
};

/// One arms type: the quest tags of its factory and its base, and the factory's lines.
struct military_branch {
    explicit military_branch(json_view source);

    std::string factory;
    std::string base;
    std::vector<military_equipment_line> lines_list;
};

struct military_equipment_config {
    static constexpr std::string_view section = "military_equipment";
    explicit military_equipment_config(json_view source);

    const military_equipment_line* get_military_equipment_line(std::string_view line_tag) const;

    name_map<military_branch> military_info; ///< By arms type.
};

struct military_levels_config {
    static constexpr std::string_view section = "military_levels";
    explicit military_levels_config(json_view source);

    /// The id of the quest of the highest rank that the points reach; 0 below the first.
    std::int64_t get_related_quest(amount points) const;

    std::map<amount, std::int64_t> military_levels; ///< The points at which a rank begins, to its quest.
};

/// What the ranks open up.
struct military_orders_config {
    static constexpr std::string_view section = "military_orders";
    explicit military_orders_config(json_view source);

    /// Type names. Rank n has the index n - 1.
    std::vector<std::string> get_buildsites_by_level(int level_index) const;
    std::vector<std::string> get_prototypes_by_level(int level_index) const;

    std::map<int, int> orders_by_level; ///< Rank level to the number of orders on the board.

private:
    json_view m_rewards;
};

/// A configuration that the city lacks is an empty one.
const military_equipment_config& get_military_equipment_config();
const military_levels_config& get_military_levels_config();
const military_orders_config& get_military_orders_config();

/// Null for an unknown arms type.
const military_branch* find_military_branch(std::string_view arms_type);

} // namespace city
