/*
 * Keeps the contract slots of a craft object and moves them between the saved state and memory. A
 * slot stores no state of its own: it is derived from the contract and from process_end, which
 * counts from the last state update. parse sizes the list and fills it, age shifts the ends when
 * that reference point moves, and store writes them relative to the present. next_change reports
 * the nearest end still ahead.
 */
#include "engine/craft/craft_slots.h"

#include "engine/craft/craft_info.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city {
namespace {

// Bounds for what a state may claim.
constexpr std::int64_t max_slots = 64;
// The LL makes the whole product 64-bit; the seconds alone, 3153600000, would overflow a 32-bit
// int.
constexpr millis max_time = 100LL * 365 * 24 * 3600 * ms_per_second;

// The bounds keep later arithmetic on the times, such as the subtraction in age, far from
// overflow. An end may be negative, for a contract already finished, but a length may not.
craft_slot read_slot(const state_node& node)
{
    return {
        .contract_id = node.get_integer("contract_id"),
        .worker_id = static_cast<int>(std::clamp<std::int64_t>(node.get_integer("worker_id"), 0, max_slots)),
        .process_end = std::clamp(node.get_integer("process_end"), -max_time, max_time),
        .process_length = std::clamp<millis>(node.get_integer("process_length"), 0, max_time),
    };
}

} // namespace

queue_contract_state craft_slot::state() const
{
    // An id that resolves to no info counts as a free slot, just like 0.
    if (!contract())
        return queue_contract_state::new_;
    return time_left() > 0 ? queue_contract_state::work : queue_contract_state::ready;
}

const object_info* craft_slot::contract() const
{
    return contract_id == 0 ? nullptr : find_info(contract_id);
}

millis craft_slot::time_left() const
{
    return game().time_left(process_end);
}

int craft_slots::count_in_state(queue_contract_state state) const
{
    return static_cast<int>(std::ranges::count(m_slots, state, &craft_slot::state));
}

std::optional<int> craft_slots::find_ready_slot() const
{
    const craft_slot* first = nullptr;
    for (const craft_slot& slot : m_slots) {
        // The smallest end finished first: -3000 goes before -1000. On a tie the lower index
        // stays.
        if (slot.state() == queue_contract_state::ready && (!first || slot.process_end < first->process_end))
            first = &slot;
    }
    return first ? std::optional(static_cast<int>(first - m_slots.data())) : std::nullopt;
}

millis craft_slots::get_worker_process_end(int worker) const
{
    millis end = 0;
    for (const craft_slot& slot : m_slots) {
        if (slot.worker_id == worker && slot.state() == queue_contract_state::work)
            end = std::max(end, slot.process_end);
    }
    return end;
}

void craft_slots::parse(game_object& object, const state_node& node)
{
    // A state without the attribute gets the initial slots of the object's stage.
    const std::int64_t claimed =
        node.get_integer("slots_count", object.info().facet<craft_object_info>().initial_slots);
    slots_count = static_cast<int>(std::clamp<std::int64_t>(claimed, 0, max_slots));
    if (slots_count != claimed)
        errlog("[craft] object {} cannot have {} slots", object.id(), claimed);
    // Every slot is emptied first, so one that the node does not mention ends up free.
    m_slots.assign(static_cast<std::size_t>(slots_count), {});

    for (const state_node& child : node.get_childs_vector()) {
        if (child.get_name() != "slot")
            continue;
        // A missing index reads as -1, which matches no slot and is logged as broken. If an index
        // comes twice, the later valid child wins.
        craft_slot* slot = element_at(m_slots, child.get_integer("index", -1));
        const craft_slot read = read_slot(child);
        if (slot && read.contract())
            *slot = read;
        else
            errlog("[craft] object {} has a broken slot: {}", object.id(), child.to_json().dump());
    }
}

void craft_slots::store(const game_object& /*object*/, state_node& node) const
{
    // Whoever adds a slot must raise slots_count too: parse sizes the list from this number and
    // refuses an index beyond it.
    node.set_attribute("slots_count", slots_count);
    for (const craft_slot& slot : m_slots) {
        if (!slot.contract())
            continue;
        // The end is written as the time left now, since a reader counts from the state it
        // receives. An end of 10000, stored 4000 after the last update, is written as 6000.
        node.append(state_node("slot"))
            .set_attribute("index", &slot - m_slots.data())
            .set_attribute("contract_id", slot.contract_id)
            .set_attribute("worker_id", slot.worker_id)
            .set_attribute("process_end", slot.time_left())
            .set_attribute("process_length", slot.process_length);
    }
}

void craft_slots::age(game_object& /*object*/, millis delta)
{
    for (craft_slot& slot : m_slots) {
        // An end of 3000 aged by 4000 becomes -1000, finished one second ago. Free slots stay at
        // 0.
        if (slot.contract())
            slot.process_end -= delta;
    }
}

std::optional<millis> craft_slots::next_change() const
{
    std::optional<millis> next;
    for (const craft_slot& slot : m_slots) {
        // Ends that have passed bring no further change, and free slots hold 0. Ends of -1000,
        // 8000 and 5000 give 5000.
        if (slot.process_end > 0)
            next = std::min(next.value_or(slot.process_end), slot.process_end);
    }
    return next;
}

} // namespace city
