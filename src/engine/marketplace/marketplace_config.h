#pragma once

#include "support/json.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace city {

struct object_info;

/// One of the player's own offer slots.
struct marketplace_slot_config {
    /// The player level from which the slot is open.
    int level = 0;
    /// Unlocker type names; owning the first opens the slot at any level, and buying it is how a slot opens early.
    std::vector<std::string> unlocks_list;

    const std::vector<std::string>& unlocks() const { return unlocks_list; }
};

/// The marketplace's configuration. Times are in seconds, prices of publishing, promoting and clearing in coins.
struct marketplace_config {
    static constexpr std::string_view section = "marketplace";

    explicit marketplace_config(json_view source);

    /// Below it the marketplace is not offered on another player's field.
    int min_level = 0;
    amount min_quantity = 0;
    amount max_quantity = 0;
    amount publish_cost = 0;
    std::int64_t time_to_live = 0;
    /// A new or freshly promoted offer counts as promoted this long, and cannot be promoted again meanwhile.
    std::int64_t up_cooldown = 0;
    amount up_cost = 0;
    /// Clearing an expired offer, whose goods go back to the storage.
    amount cancel_cost = 0;
    /// Between two generations of the global list.
    std::int64_t generation_cooldown = 0;
    std::string own_marketplace_building;
    std::string global_marketplace_building;
    std::vector<marketplace_slot_config> slots;

    int get_marketplace_slot_config_count() const { return static_cast<int>(slots.size()); }
    /// By 0-based index; null beyond the slots.
    const marketplace_slot_config* get_marketplace_slot_config_by_index(std::int64_t index) const;
};

/// What the marketplace reads of a material's object info.
struct marketplace_item {
    explicit marketplace_item(json_view source) : marketplace(source["marketplace"].flag()) {}

    /// The material may be sold on the marketplace.
    bool marketplace = false;
};

/// Whether the publish window lists the material, and so whether a publication may lay it out.
bool is_marketplace_material(const object_info& info);

/// Null when the game has none.
const marketplace_config* get_marketplace_config();

} // namespace city
