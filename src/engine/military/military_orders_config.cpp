/*
 * Reads what the ranks unlock into lists found by position, and the marks of the orders into a map
 * keyed by level. Both lookups by index share list_at(), so they treat an index without an entry
 * alike.
 */
#include "engine/military/military_orders_config.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city {
namespace {

using type_names = military_orders_config::type_names;

std::vector<type_names> read_lists(json_view source)
{
    std::vector<type_names> lists;
    for (const json_view list : source.elements())
        lists.push_back(list.texts());
    return lists;
}

// Returns a copy, so that an absent entry can be answered with an empty list instead of a null
// pointer.
type_names list_at(const std::vector<type_names>& lists, int index)
{
    const type_names* list = element_at(lists, index);
    return list ? *list : type_names();
}

} // namespace

military_orders_config::military_orders_config(json_view source)
    : m_buildsites(read_lists(source["buildsites_by_level"])), m_prototypes(read_lists(source["prototypes_by_level"]))
{
    // Member names are text, so the level is wrapped as a value and read as a number: "3" becomes
    // the key 3.
    for (const auto& [level, marks] : source["orders_by_level"].members())
        orders_by_level[json_value(level).view().small()] = marks.integers();
}

type_names military_orders_config::get_buildsites_by_level(int index) const
{
    return list_at(m_buildsites, index);
}

type_names military_orders_config::get_prototypes_by_level(int index) const
{
    return list_at(m_prototypes, index);
}

const military_orders_config* get_military_orders_config()
{
    return framework().object_factory().config<military_orders_config>();
}

} // namespace city
