#pragma once

#include "engine/model/game_state.h"

#include <functional>
#include <string>
#include <string_view>

namespace city {

/// The state handler of a promotion kept as the text of its country node: every full state hands it the node's text
/// ("" without one), a server's answer only when it carries the node, and the save writes what it stores unless that
/// is empty. The handler runs late, after the field.
state_handler promotion_text_node(
    std::string_view name, std::function<void(std::string_view)> parse, std::function<std::string()> store);

} // namespace city
