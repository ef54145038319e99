#pragma once

#include "engine/model/object_info.h"

#include <optional>
#include <string>
#include <vector>

/// What the configuration says about crafting, as facets of the object infos.
namespace city {

/// One stage of a craft factory or shop.
struct craft_object_info {
    explicit craft_object_info(json_view source);

    /// What the next slot costs an object that has `slots_count` of them; empty when none is for sale.
    const drop_rolls& get_buy_slot_rolls(int slots_count) const;

    std::vector<std::string> craft_contracts;
    int craft_workers = 1;
    int initial_slots = 0;
    /// The actions "buy_N", N being the number of slots before the purchase. Absent when the object sells no slots.
    std::optional<drop_actions> buy_slots;
    /// The percentage by which this stage shortens the craft lengths.
    int craft_length_up = 0;
};

/// A recipe. Its `produce_material`, `tutorial`, `level` and drops are the object info's own; the building that
/// it needs is in `object_requirements`.
struct craft_contract_info {
    explicit craft_contract_info(json_view source);

    /// At a building's 1-based stage; a stage beyond the list works as fast as the last one listed.
    millis get_craft_length(int progress) const;
    /// Forced for its "force" rolls, not for the price of the time left.
    bool has_const_force() const { return force_algorithm == "const"; }

    std::vector<millis> craft_length;
    std::string force_algorithm;
    /// The factory stage from which it can be produced.
    std::optional<int> required_progress;
    /// The recipe that the tutorial shows in its place.
    std::string replace_on_tutorial;
};

/// One stage of the materials shed.
struct craft_shed_info {
    explicit craft_shed_info(json_view source);

    /// The materials, then the products.
    std::vector<std::string> get_store_items() const;

    /// The room resource that holds the free room.
    std::string capacity_resource;
    amount shed_capacity = 0;
    std::vector<std::string> store_materials;
    std::vector<std::string> store_products;
};

} // namespace city
