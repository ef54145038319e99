#include "engine/conveyor/contract_queue.h"

#include "engine/boosters/boosted_factory.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city {
namespace {

using enum queue_contract_state;

queued_contract* first_in(contract_list& contracts, queue_contract_state state)
{
    return find_first(contracts, [state](const queued_contract& each) { return each.state == state; });
}

queue_contract_state read_state(const state_node& contract)
{
    const std::int64_t number = contract.get_integer("state");
    for (const queue_contract_state state : {new_, work, ready})
        if (number == static_cast<int>(state))
            return state;
    warnlog("[contract_queue] contract {} has the unknown state {}", contract.get_attribute("id"), number);
    return new_;
}

/// Answers the time left of the contract that is at work afterwards, or 0. Time that one contract has overrun counts
/// towards the next, so a line works on while the game is away.
millis run_line(contract_list& contracts, millis time_left)
{
    // A contract only moves on, from new to work to ready, and the one put to work is done before the next search: no
    // contract behind either search becomes what it looks for, so each resumes where it stopped, and a long queue
    // finished while the game was away costs in proportion to it.
    std::size_t work_from = 0;
    std::size_t new_from = 0;
    const auto next_in = [&](queue_contract_state state, std::size_t& from) -> queued_contract* {
        while (from < contracts.size() && contracts[from].state != state)
            ++from;
        return from < contracts.size() ? &contracts[from] : nullptr;
    };
    queued_contract* working = next_in(work, work_from);
    if (!working)
        time_left = 0;
    while (!working || time_left <= 0) {
        if (working)
            working->state = ready;
        working = next_in(work, work_from);
        if (!working)
            working = next_in(new_, new_from);
        if (!working)
            return 0;
        working->state = work;
        const object_info* contract = find_info(working->id);
        time_left = bounded_sum(time_left, contract ? contract->stage_length : 0);
    }
    return time_left;
}

} // namespace

void contract_queue::parse(game_object& object, const state_node& node)
{
    if (const state_node* queue = node.find("contract_queue"))
        for (const state_node& contract : queue->get_childs_vector())
            contracts.push_back(
                {contract.get_integer("id"), read_state(contract), contract.get_attribute("added_param")});
    // Unfinished work without a timer would stand for ever; this gets it a tick.
    if (object.process_end == 0 && (first_in(contracts, work) || first_in(contracts, new_)))
        object.process_end = -1;
}

void contract_queue::age(game_object& object, millis delta)
{
    // The -1 of an end on the moment has stood for 0 since then.
    if (std::exchange(is_ended_on_the_moment, false) && object.process_end == -1 - delta)
        object.process_end = -delta;
    is_ended_on_the_moment = object.process_end == 0;
}

void contract_queue::store(const game_object&, state_node& node) const
{
    state_node& queue = node.child("contract_queue");
    for (const queued_contract& each : contracts) {
        state_node& contract = queue.append(state_node("contract"));
        contract.set_attribute("id", each.id).set_attribute("state", static_cast<int>(each.state));
        if (!each.added_param.empty())
            contract.set_attribute("added_param", each.added_param);
    }
}

contract_list get_contract_queue(const game_object& line)
{
    const auto* queue = line.facet<contract_queue>();
    return queue ? queue->contracts : contract_list();
}

void set_contract_queue(game_object& line, contract_list contracts, millis since_processing)
{
    auto* queue = line.facet<contract_queue>();
    if (!queue)
        return;
    const bool was_at_work = line.process_end > 0;
    const millis time_left =
        line.process_end == -1 && std::exchange(queue->is_ended_on_the_moment, false) ? 0 : line.process_end;
    line.process_end = run_line(contracts, time_left);
    if (const queued_contract* working = first_in(contracts, work); working && !was_at_work)
        boost_started_contract(line, working->added_param, since_processing);
    if (line.process_end > 0)
        line.object_state = object_state_working;
    else
        line.object_state = contracts.empty() ? object_state_standby : object_state_abandoned;
    queue->contracts = std::move(contracts);
}

std::optional<int> find_last_contract(const contract_list& contracts, queue_contract_state state)
{
    for (int index = count_of(contracts) - 1; index >= 0; --index)
        if (element_at(contracts, index)->state == state)
            return index;
    return std::nullopt;
}

std::optional<int> find_first_contract(const contract_list& contracts, queue_contract_state state)
{
    for (int index = 0; index < count_of(contracts); ++index)
        if (element_at(contracts, index)->state == state)
            return index;
    return std::nullopt;
}

} // namespace city
