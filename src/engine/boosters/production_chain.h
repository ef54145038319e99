#pragma once

#include "engine/model/object_info.h"
#include "engine/scene/action.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The spaceport and the research base: parts factories make parts, an assembly factory puts a set of them together
/// into a rocket, a launch pad launches it, and a launch may accomplish one of the rocket's missions.
namespace city {

struct part_slot_entry {
    explicit part_slot_entry(json_view source);

    const std::string& get_factory_tag() const { return factory_tag; }
    const std::string& get_part_tag() const { return part_tag; }
    /// The key of the server's text that names the empty slot.
    const std::string& get_slot_text() const { return slot_text; }

    std::string factory_tag; ///< Of the parts factory that makes the part.
    std::string part_tag;    ///< The first quest tag of the part.
    std::string slot_text;
};

struct chain_factory {
    const std::vector<part_slot_entry>& get_entries() const { return entries; }

    std::vector<part_slot_entry> entries;
};

struct launch_pad_config {
    std::string item_tag; ///< Carried by the object infos of the rockets that the pad launches.
};

struct rocket_line {
    explicit rocket_line(json_view source);

    const std::vector<std::string>& get_rockets() const { return rockets; }
    const std::vector<std::string>& get_buildings() const { return buildings; }

    std::string quest_tag;
    std::string icon_name;
    std::vector<std::string> rockets;   ///< Type names, in order.
    std::vector<std::string> buildings; ///< Quest tags of the line's buildings.
};

struct rocket_config {
    explicit rocket_config(json_view source);

    const std::vector<std::string>& get_missions() const { return missions; }
    const std::vector<std::string>& get_prototypes_parts() const { return prototypes_parts; }

    std::vector<std::string> missions;         ///< A launch pad offers exactly three.
    std::vector<std::string> prototypes_parts; ///< Type names of the buildings of the rocket's prototype.
    std::string launch_contract;
    std::string prototype_tag;
};

struct mission_config {
    mission_config(std::string name, json_view source);

    const std::string& get_name() const { return name; }
    double get_percent() const { return percent; }
    const item_amounts& get_rewards() const { return rewards; }
    const std::vector<std::string>& get_prototypes() const { return prototypes; }
    const std::vector<std::string>& get_buildings() const { return buildings; }

    std::string name;
    double percent = 0;   ///< The chance of success.
    item_amounts rewards; ///< "coins" is the coins reward.
    std::vector<std::string> prototypes;
    std::vector<std::string> buildings;
};

struct posting_config {
    std::string text_key;
    std::string posting_image;
};

/// One chain's configuration. Its maps are walked in key order.
struct chain_config {
    explicit chain_config(json_view source);

    const name_map<chain_factory>& get_factories() const { return factories; }
    const chain_factory* get_factory(std::string_view tag) const;
    const name_map<launch_pad_config>& get_launch_pads() const { return launch_pads; }
    const std::vector<rocket_line>& get_rocket_lines() const { return rocket_lines; }
    const name_map<rocket_config>& get_rockets() const { return rockets; }
    const rocket_config* get_rocket(std::string_view type_name) const;
    /// The rocket that the launch contract launches.
    const rocket_config* get_rocket_by_contract(std::string_view contract_type_name) const;
    const mission_config* get_mission(std::string_view type_name) const;
    /// The items that the parts factory's stage of that type name adds to its production.
    std::span<const std::string> get_factory_unlocks(std::string_view type_name) const;
    /// None when the configuration has no "posting".
    const posting_config* get_posting_config() const { return posting ? &*posting : nullptr; }

    name_map<chain_factory> factories; ///< By the assembly factory's quest tag.
    name_map<launch_pad_config> launch_pads;
    std::vector<rocket_line> rocket_lines;
    name_map<rocket_config> rockets;
    name_map<mission_config> missions;
    name_map<std::vector<std::string>> factory_unlocks;
    std::optional<posting_config> posting;
    std::string mission_building; ///< Quest tag of the chain's mission building.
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

/// The facet of a factory's or launch pad's object info.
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
    std::string launch_rocket;   ///< Of a launch contract: the rocket that it consumes and launches.

    /// Whether the storage holds the item that picking the product needs: an assembly factory's pick is taken only
    /// then, and its windows offer it only then.
    bool stores_production_slot() const;
};

/// The facet of a prototype building's object info, and of the buildings that make it up.
struct chain_prototype_info {
    explicit chain_prototype_info(json_view source);

    std::string rocket_name; ///< Of a prototype: the rocket that it stands for.
    std::string link_class;  ///< Of a part building: the prototype that it belongs to.
};

/// The facet of a rocket's object info.
struct chain_rocket_info {
    explicit chain_rocket_info(json_view source);

    std::string model;
    std::string model_group; ///< The rocket's line.
};

} // namespace city
