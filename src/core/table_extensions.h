#pragma once

#include <algorithm>
#include <vector>

namespace city {

/// The value of a list's element, or of a map's entry.
template <class Table>
const auto& value_of_entry(const typename Table::value_type& entry)
{
    if constexpr (requires { typename Table::mapped_type; })
        return entry.second;
    else
        return entry;
}

/// Looks at the values of a list or of a map.
template <class Table, class Value>
bool contains_value(const Table& table, const Value& value)
{
    return std::ranges::any_of(table, [&](const auto& entry) { return value_of_entry<Table>(entry) == value; });
}

/// Only the first.
template <class List, class Value>
void remove_value(List& list, const Value& value)
{
    if (const auto found = std::find(list.begin(), list.end(), value); found != list.end())
        list.erase(found);
}

/// The value is a copy, so it may be one of the list's own elements.
template <class List, class Value>
void remove_all_values(List& list, Value value)
{
    std::erase(list, value);
}

} // namespace city
