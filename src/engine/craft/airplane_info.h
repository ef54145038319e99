#pragma once

#include "engine/model/object_info.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

/// What the configuration says about the cargo airplanes.
namespace city {

/// One stage of a plane, as a facet of its object info.
struct airplane_info {
    explicit airplane_info(json_view source);

    /// The key of the plane's order. Every stage of the plane carries it as a quest tag too.
    std::string order_key;
    /// From 1; 0 for anything that cannot fly.
    int airplane_stage = 0;
    std::string target_country_group;
    int order_slots_count = 0;
    int super_slots_count = 0;
    /// The flight time at this stage, relative to that of the first.
    double flight_time_coeff = 1;
};

struct airplane_orders_config {
    static constexpr std::string_view section = "airplane_orders";

    explicit airplane_orders_config(json_view source);

    /// One for each plane, in the order in which the planes are listed.
    std::vector<std::string> airplanes_quest_tags;
    std::string factories_quest_tag;
    /// By order type: the actions "slot_rewards_N", N counting from 0, and "super_slot_rewards".
    name_map<drop_actions> order_config;
};

/// The countries, in blocks.
struct capitals_config {
    static constexpr std::string_view section = "capitals";

    explicit capitals_config(json_view source);

    /// For the players of a block: target country group to the block of the destinations. Null when there is none.
    const name_map<std::string>* get_blocks(std::string_view block_id) const;
    /// The country codes of a block; none for a block that does not exist.
    std::span<const std::string> get_capitals(std::string_view block_id) const;

    name_map<std::vector<std::string>> capitals_map;
    name_map<name_map<std::string>> blocks;
};

} // namespace city
