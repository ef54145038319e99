#pragma once

#include "support/json.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {

/// The engine's configuration of the seasonal location's chests: for each grade ("gold", "silver", "bronze",
/// "bronze_tutorial") the chest type and the key type that opens it, and the grades listed in normal play and during
/// the chest tutorial.
class chests_and_keys_config {
public:
    static constexpr std::string_view section = "chests_and_keys";

    explicit chests_and_keys_config(json_view source);

    /// "" for a grade without one.
    std::string get_chest_by_type(std::string_view type) const;
    std::string get_key_by_type(std::string_view type) const;
    const std::vector<std::string>& get_types_order_list() const { return m_order; }
    const std::vector<std::string>& get_types_order_tutorial_list() const { return m_tutorial_order; }

private:
    struct grade {
        std::string chest;
        std::string key;
    };

    name_map<grade> m_grades;
    std::vector<std::string> m_order;
    std::vector<std::string> m_tutorial_order;
};

/// Null when the city has none.
const chests_and_keys_config* get_chests_and_keys_config();

} // namespace city
