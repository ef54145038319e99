#pragma once

#include "engine/scene/action.h"

#include <optional>

namespace city {

struct object_info;

/// How the rest of the city changes what a contract yields.
struct vorn_contract_modify_info {
    amount add_cost_sell = 0;
    amount multiply_cost_sell = 0;
    amount add_exp = 0;
    /// The coins that putting the contract costs.
    amount add_cost_buy = 0;
};

namespace misc_functions {

/// Older contracts have no drop rolls but "relative_requirements": a list of records with an "action" ("action_pick"),
/// optionally an "object" that must stand on the field, and the members above. This sums those of the action, and
/// gives nothing when one of their objects is missing. Its `add_cost_buy` is the coins that the contract's "put" takes,
/// with the records' own "add_cost_buy" on top.
std::optional<vorn_contract_modify_info> city_check_relative_object_requirenments(
    vorn_action action, const object_info& contract);

} // namespace misc_functions
} // namespace city
