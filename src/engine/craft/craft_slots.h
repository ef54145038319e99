#pragma once

#include "engine/model/game_object.h"

#include <optional>
#include <vector>

namespace city {

/// A place for one contract in a craft factory or shop.
struct craft_slot {
    /// Follows the contract and the clock, so a slot is `ready` from the very moment at which its time is up.
    queue_contract_state state() const;
    /// Null for a free slot.
    const object_info* contract() const;
    /// `process_end` as of now; below 0 once it has passed.
    millis time_left() const;
    void set_empty() { *this = {}; }

    object_type_id contract_id = 0;
    int worker_id = 0;
    /// Counted from the last state update. It goes on below 0, so finished contracts keep their order.
    millis process_end = 0;
    millis process_length = 0;
};

/// The contract slots of a craft object. In the state they are the attribute "slots_count" and a child "slot" for each
/// one that is taken, with "index", "contract_id", "worker_id", "process_end" and "process_length".
class craft_slots final : public object_facet<craft_slots> {
public:
    /// In wire order.
    std::vector<craft_slot>& get_craft_slots() { return m_slots; }
    const std::vector<craft_slot>& get_craft_slots() const { return m_slots; }
    /// Appends an empty slot; `slots_count` is the caller's to raise.
    void add_craft_slot() { m_slots.emplace_back(); }

    int count_in_state(queue_contract_state state) const;
    /// The ready slot that was finished first.
    std::optional<int> find_ready_slot() const;
    /// When the worker has done all that is queued for it; 0 when it is idle.
    millis get_worker_process_end(int worker) const;

    int slots_count = 0;

private:
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;
    void age(game_object& object, millis delta) override;
    std::optional<millis> next_change() const override;

    std::vector<craft_slot> m_slots;
};

} // namespace city
