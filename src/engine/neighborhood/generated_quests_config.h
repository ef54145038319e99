#pragma once

#include "engine/model/drop.h"

#include <string_view>
#include <vector>

namespace city {

/// How the clan quests of one type behave: the member of "generated_quests" of "config" named after the type.
struct generated_quests_item {
    explicit generated_quests_item(json_view source);

    /// An empty list means every room.
    bool is_accessible_room(int room_id) const;

    millis cooldown_time = 0; ///< After a running quest is cancelled.
    double force_price = 0;   ///< Tarvbucks per unit of the first reward, for the part of the goals not done.
    std::vector<int> accessible_rooms;
    /// By name: "cooldown" holds what skipping the cooldown takes.
    drop_actions drops;
};

/// The engine's configuration of the clan quests: the member "generated_quests" of "config".
struct generated_quests_config {
    static constexpr std::string_view section = "generated_quests";
    explicit generated_quests_config(json_view source);

    const generated_quests_item* get_generated_quests_item(std::string_view quest_type) const;
    /// Empty without such an item or rolls.
    const drop_rolls& get_drop_rolls(std::string_view quest_type, std::string_view drop_name) const;

private:
    name_map<generated_quests_item> m_items;
};

/// Null when the city has none.
const generated_quests_config* get_generated_quests_config();

} // namespace city
