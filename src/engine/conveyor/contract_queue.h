#pragma once

#include "engine/model/game_object.h"

#include <optional>
#include <string>
#include <vector>

namespace city {

struct queued_contract {
    object_type_id id = 0;
    queue_contract_state state = queue_contract_state::new_;
    std::string added_param; ///< The booster type that speeds it up, if that runs when its turn comes.

    bool operator==(const queued_contract&) const = default;
};

using contract_list = std::vector<queued_contract>;

/// The contracts of a production line, in the order put. They are made one at a time, and the object's `process_end`
/// is that of the one at work. In the state: `"contract_queue": {"contract": [{"id": 6030, "state": 1}]}`.
struct contract_queue : object_facet<contract_queue> {
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;
    void age(game_object& object, millis delta) override;

    contract_list contracts;
    /// The line's `process_end` of -1 stands for a contract that ended at the very moment of the last ageing, which
    /// has overrun nothing.
    bool is_ended_on_the_moment = false;
};

/// The facet of a production line's type.
struct conveyor_info {
    static constexpr int usual_queue_length = 3;

    explicit conveyor_info(json_view source) : queue_length(source["queue_length"].small(usual_queue_length)) {}

    int queue_length;
};

/// Empty for an object that is no production line.
contract_list get_contract_queue(const game_object& line);
/// Contracts whose time is up become ready, the next waiting one starts, and the object's state follows.
/// A contract that starts under a booster starts as of the rule's processing time, `since_processing` behind the last
/// update (`local_state::time_since_processing`).
void set_contract_queue(game_object& line, contract_list contracts, millis since_processing = 0);

/// The position of the last contract in that state.
std::optional<int> find_last_contract(const contract_list& contracts, queue_contract_state state);
/// The position of the first contract in that state.
std::optional<int> find_first_contract(const contract_list& contracts, queue_contract_state state);

} // namespace city
