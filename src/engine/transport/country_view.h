#pragma once

#include "support/types.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {

/// The engine's windows over the city's buildings that the transport features open.
namespace country_view {

constexpr std::string_view contracts_shop_tag = "contracts_shop_dlg";
constexpr std::string_view required_action_tag = "action_requied_scriptable_dlg";

/// The object's contracts to choose from, with those of `highlight` marked. Tagged `contracts_shop_tag`, with the
/// labels "object_id", "from_bubble" and "highlight".
void show_contracts_shop(object_id object, bool from_bubble, const std::vector<std::string>& highlight);

/// What to do to get a building that a contract needs. Tagged `required_action_tag`, with the labels "building" and
/// "contract".
void action_requied_scriptable_dlg(std::string_view building_type_name, std::string_view contract_name);

} // namespace country_view
} // namespace city
