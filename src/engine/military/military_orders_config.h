#pragma once

#include "support/json.h"

namespace city {

/// What each military rank allows and unlocks.
class military_orders_config {
public:
    static constexpr std::string_view section = "military_orders";
    using type_names = std::vector<std::string>;

    explicit military_orders_config(json_view source);

    /// The index counts from 0: rank n is at n - 1. Empty for a rank that unlocks none.
    type_names get_buildsites_by_level(int index) const;
    type_names get_prototypes_by_level(int index) const;

    /// Rank level to the `mark` of each order that the board holds from that rank on.
    std::map<int, std::vector<std::int64_t>> orders_by_level;

private:
    std::vector<type_names> m_buildsites;
    std::vector<type_names> m_prototypes;
};

/// Null when the city has none.
const military_orders_config* get_military_orders_config();

} // namespace city
