#pragma once

#include "support/json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

struct object_info;

/// What a passenger or cargo flight carries: only such contracts have one.
struct flight_contract_record {
    double coins = 0;
    double stops = 0;
    double passengers = 0;
    double resource = 0;       ///< Units of cargo.
    std::string resource_type; ///< What the cargo is.
};

/// The facet of a contract of the airport.
struct airport_contract_info {
    explicit airport_contract_info(json_view source);

    std::string buff_section_name; ///< Its kind, which the airport collection raises.
    std::optional<flight_contract_record> flight;
};

/// Null for a contract that is no flight.
const flight_contract_record* get_contract_info(const object_info& contract);

/// A building's contracts as the shop lists them.
struct shop_contract {
    std::string name;
    std::string object_type;
};
std::vector<shop_contract> enum_shop_contracts(std::string_view type_name);

namespace misc_functions {
/// The most coins that a cargo flight's cargo can add: its units at the cargo's sale price.
double calc_contract_max_resources_profit(const object_info& contract);
} // namespace misc_functions

} // namespace city
