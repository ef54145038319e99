/*
 * Picks the contracts that a line offers and holds what one reading of a line found. The
 * constructor takes the id, queue, queue length and seconds left from the object; `contract_at`
 * and `is_full` answer from these, so they stay as read. The force prices look the object up again
 * by its id on each call and can differ from one call to the next.
 */
#include "ui_common/conveyor/conveyor_line.h"

#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/scriptable_game_object.h"
#include "support/containers.h"

namespace city::conveyor {
namespace {

bool has_tutorial_twin(const object_info& contract, const object_info& line)
{
    // Twins are matched by `produce_model`, not by name; a name that `find_info` does not know
    // counts as no twin.
    return std::ranges::any_of(line.contracts, [&](const std::string& name) {
        const object_info* other = find_info(name);
        return other && other->tutorial && other->produce_model == contract.produce_model;
    });
}

bool is_offered(const object_info& contract, const object_info& line)
{
    if (!is_tutorial_mode())
        return !contract.tutorial;
    return contract.tutorial || !has_tutorial_twin(contract, line);
}

} // namespace

std::optional<contract_product> with_product(const object_info* contract)
{
    const object_info* product = contract ? find_info(contract->produce_model) : nullptr;
    return product ? std::optional(contract_product{*contract, *product}) : std::nullopt;
}

std::vector<std::string> get_conveyor_contracts(const object_info& line)
{
    std::vector<std::string> offered = line.contracts;
    std::erase_if(offered, [&](const std::string& name) {
        const object_info* contract = find_info(name);
        // An unknown name stays in the list, for only a known contract can be turned down here.
        return contract && !is_offered(*contract, line);
    });
    return offered;
}

// A `time_left` below 0, say -250 ms, is raised to 0 before it becomes seconds.
conveyor_line::conveyor_line(const game_object& object)
    : m_id(object.id()), m_queue(get_contract_queue(object)),
      m_queue_length(object.info().facet<conveyor_info>().queue_length),
      m_process_end(to_seconds(std::max<millis>(object.time_left(), 0)))
{
}

game_object* conveyor_line::current_object() const
{
    return m_id ? find_object(*m_id) : nullptr;
}

std::optional<contract_product> conveyor_line::contract_at(int index) const
{
    const queued_contract* queued = element_at(m_queue, index);
    // A position without an entry and an entry of unknown type both reach `with_product` as null
    // and give nothing.
    return with_product(queued ? find_info(queued->id) : nullptr);
}

bool conveyor_line::is_full() const
{
    // An unbuilt line counts as full, since 0 >= 0.
    return count_of(m_queue) >= m_queue_length;
}

amount conveyor_line::force_cost() const
{
    const game_object* object = current_object();
    return object ? object->scripting_object().get_contract_force_cost() : 0;
}

amount conveyor_line::force_cost_at(millis moment) const
{
    const game_object* object = current_object();
    return object ? object->scripting_object().get_contract_force_cost_at(moment) : 0;
}

} // namespace city::conveyor
