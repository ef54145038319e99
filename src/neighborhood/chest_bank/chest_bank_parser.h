#pragma once

#include "neighborhood/chest_bank/chest_bank_records.h"

#include <optional>
#include <string>

namespace city {
class state_node;
}

/// The node "neighborhood_chests", the member list and the JSON written back for the engine.
namespace city::chest_bank::chest_bank_parser {

/// Nothing without a state or without the node in its country.
std::optional<chests_data> parse_chest_bank_data(const state_node* state);
/// The member list of a decoded reply, with its `expire_date`; nothing for a reply that is not an object.
std::optional<user_list_data> parse_user_list(json_view raw);
/// Nothing while there is no chest, no data or no configuration.
std::optional<std::string> convert_data_to_json(const chests_data* data);

} // namespace city::chest_bank::chest_bank_parser
