#pragma once

#include "engine/model/game_object.h"

#include <string>
#include <vector>

namespace city {

class engine;

/// A building place's types: what may be built on it, in the configured order.
struct buildingplace_info {
    explicit buildingplace_info(json_view source) : build(source["build"].texts()) {}

    std::vector<std::string> build;
};

/// Whether a building site waits for something before it can be built, so that its window shows a lock in place of
/// its materials. The server sets it; it is kept with the object.
struct buildsite_lock_state : object_facet<buildsite_lock_state> {
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;

    bool is_need_lock_message = false;
};

/// False for an object without the record.
bool is_need_lock_message(const game_object& object);

/// Gives every building site its lock record.
void register_buildsite_lock_state(engine& host);

} // namespace city
