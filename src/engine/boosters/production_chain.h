#pragma once

#include "engine/model/object_info.h"
#include "engine/scene/action.h"

/// The spaceport and the research base: parts factories make parts, and an assembly factory puts a set of them
/// together.
namespace city {

struct part_slot_entry {
    explicit part_slot_entry(json_view source);

    std::string factory_tag; ///< Of the parts factory that makes the part.
    std::string part_tag;    ///< The first quest tag of the part.
};

struct chain_factory {
    std::vector<part_slot_entry> entries;
};

struct chain_config {
    explicit chain_config(json_view source);

    const chain_factory* get_factory(std::string_view tag) const;

    name_map<chain_factory> factories; ///< By the assembly factory's quest tag.
};

struct spaceport_config : chain_config {
    static constexpr std::string_view section = "spaceport_config";
    using chain_config::chain_config;
};

struct research_base_config : chain_config {
    static constexpr std::string_view section = "research_config";
    using chain_config::chain_config;
};

/// Null when the game has no such chain.
const chain_config* get_spaceport_config();
const chain_config* get_research_base_config();

/// The facet of a factory's object info.
struct chain_factory_info {
    explicit chain_factory_info(json_view source);

    std::string config_name; ///< The `section` of its chain's configuration.
    /// The quest tags along which its products travel, its own first.
    std::vector<std::string> train_animation_route;
    /// In place of the pick, while there is no room for the product.
    std::optional<vorn_action> action_cant_pick_dlg;
};

/// The facet of a contract's object info.
struct chain_contract {
    explicit chain_contract(json_view source);

    std::string produce_item;
    std::vector<std::string> consume_items;
    std::string production_slot; ///< The item that must be in the storage before the product can be picked.
};

} // namespace city
