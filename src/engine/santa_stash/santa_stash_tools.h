#pragma once

#include "support/json.h"

#include <string>
#include <vector>

namespace city {

class engine;

/// What a mine tool's type names beyond the engine's own members: the types of the packs in which it is sold.
struct santa_stash_tool_info {
    explicit santa_stash_tool_info(json_view source) : paks(source["paks"].texts()) {}

    const std::vector<std::string>& get_paks() const { return paks; }

    std::vector<std::string> paks;
};

/// The mine window's action: a tap on the mine entrance opens it. Until a port supplies its own, the window is the
/// recording one.
void register_santa_stash_entrance_action(engine& host);

} // namespace city
