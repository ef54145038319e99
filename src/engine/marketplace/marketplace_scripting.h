#pragma once

#include "engine/plugged_interface.h"
#include "support/types.h"

#include <string>
#include <string_view>

namespace city {

class engine;
class state_node;

/// The game-state nodes of the marketplace, children of the country node; each holds its record as JSON text.
constexpr std::string_view marketplace_node = "marketplace";
constexpr std::string_view friend_marketplace_node = "friend_marketplace";

/// The marketplace's scripting object, which the engine hosts as the game's `marketplace_scripting` and calls by these
/// entry points. The marketplace plugs it in (`engine::plug_in`).
class marketplace_scripting : public plugged_interface<marketplace_scripting, "marketplace_scripting"> {
public:
    virtual ~marketplace_scripting() = default;

    /// Node name to the node's text, for the nodes that the state or the answer brought. A node that did not come
    /// leaves its record as it was, also on a full state: the visited player's stays until the next one arrives.
    virtual void parse_marketplace(const name_map<std::string>& marketplace_strings) = 0;
    /// Empty while no record is held.
    virtual std::string get_json_marketplace_table() const = 0;
    virtual std::string get_json_friend_marketplace_table() const = 0;
    /// A message of the server: "code" and its attributes.
    virtual void process_marketplace_message(const state_node& params) = 0;

    virtual void show_marketplace_own_dialog() = 0;
    virtual void show_marketplace_global_dialog() = 0;
    virtual void show_marketplace_friend_dialog() = 0;
    /// A move to another player's field that no marketplace window started has completed.
    virtual void on_move_to_friend_complete() = 0;
    virtual bool can_show_friend_offers() const = 0;
};

/// Null when the marketplace is not part of the game.
marketplace_scripting* get_marketplace_scripting();

/// Reads and writes the two nodes, hands the server's marketplace messages on, and answers the marketplace actions
/// and completed visits, all through the plugged-in scripting object.
void register_marketplace_host(engine& host);

} // namespace city
