#pragma once

#include "support/types.h"

#include <functional>
#include <string_view>

namespace city {

class engine;
class state_node;

/// A server's answer may carry messages beside the state, as the top-level "messages" of the response: each has a
/// "code" and attributes of its own. They are handed out after every part of the state has been read.
using server_message_handler = std::function<void(const state_node& message)>;

/// A later handler of the same code replaces the earlier one.
void add_server_message_handler(engine& host, std::string_view code, server_message_handler handler);

} // namespace city
