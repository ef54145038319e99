#pragma once

#include <string_view>

namespace city {

struct object_info;

/// What leads to what in military production: a prototype yields the material that a contract requires, and a line
/// runs the contract that makes a kind of equipment. Each answers null where the chain breaks.

/// The production line that makes the equipment.
const object_info* get_factory_by_material(std::string_view equipment);
const object_info* get_contract_by_material(std::string_view equipment, const object_info& line);
/// The first stage of the prototype that yields the material.
const object_info* get_prototype_by_material(std::string_view material);
/// The production line with a contract that waits for the prototype, which may be any of its stages.
const object_info* get_factory_by_prototype(const object_info& prototype);

} // namespace city
