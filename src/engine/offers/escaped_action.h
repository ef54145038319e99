#pragma once

#include "engine/model/kept_record.h"

#include "engine/commands/command.h"
#include "support/json.h"

namespace city {

class engine;

/// An item that has escaped: found during the map actions by its chance, or at once for its price.
struct escaped_item {
    explicit escaped_item(json_view source);

    std::string name;
    double chance = 0;  ///< In per cent, for each map action that can find it.
    amount buy = 0;     ///< Tarvbucks.
    std::string reward; ///< An object type name; empty for none.

    /// The friends' requests that sharing the find sends.
    const std::vector<std::string>& get_shared_request() const { return m_shared_requests; }

private:
    std::vector<std::string> m_shared_requests;
};

/// The configuration of the escaped-items search: "escaped_action" of the city data's "config".
struct escaped_action_config {
    static constexpr std::string_view section = "escaped_action";
    explicit escaped_action_config(json_view source);

    std::string name;
    /// Every text key and picture name of the action begins with it.
    std::string action_type;
    int room_id = 0;
    millis duration = 0;
    /// The map actions that find items, as "action:object class".
    std::vector<std::string> custom_actions;

    /// In finding order.
    const std::vector<escaped_item>& get_escaped_item_list() const { return m_items; }

private:
    std::vector<escaped_item> m_items;
};

/// The engine's record of the running search. Its state is the country node "escaped_action": `name`, `index_found`
/// and `end_time` in server seconds. Items are found in list order, so item k (from 1) is found once k ≤ `index_found`.
class escaped_action {
public:
    explicit escaped_action(const escaped_action_config& config) : cfg_action_config(config), name(config.name) {}

    const escaped_action_config& cfg_action_config;
    std::string name;
    kept_record<int> index_found{"the escaped-items search's found items"};
    std::int64_t end_time = 0;
    bool is_started = false;

    /// False once the last item is found.
    bool is_available() const;
};

/// Null when the city has no such action.
escaped_action* get_escaped_action();
/// How many map actions find items, and which ones.
int get_num_escaped_in_custom_actions();
std::vector<std::string> get_type_escaped_in_custom_actions();

/// Buys the item of that 0-based index, the next one to find, for its price; its reward goes to the storage. On the
/// wire: "buy_robot" with "index".
vorn_command vorn_buy_robot_command(int room_id, int index);

/// The record, its state node, its command and its running action. The step "show_escaped_action" opens its window
/// while it runs.
void register_escaped_action(engine& host);

} // namespace city
