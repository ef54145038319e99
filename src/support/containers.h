#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <vector>

namespace city {

/// The element at a position that came from outside, or null when there is none.
template <class List>
auto* element_at(List& list, std::int64_t index)
{
    return index >= 0 && index < std::ssize(list) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

/// The value that a map holds under the key, or null.
template <class Map, class Key>
auto* find_in(Map& map, const Key& key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

/// The first element that passes the test, or null.
template <class List, class Test>
auto* find_first(List& list, Test test)
{
    const auto found = std::find_if(list.begin(), list.end(), test);
    return found == list.end() ? nullptr : &*found;
}

/// Takes the inner key out of the map held under the outer key, and the outer key with it once that map is empty.
template <class Map, class Outer, class Inner>
void erase_nested(Map& map, const Outer& outer, const Inner& inner)
{
    const auto values = map.find(outer);
    if (values == map.end())
        return;
    if (const auto value = values->second.find(inner); value != values->second.end())
        values->second.erase(value);
    if (values->second.empty())
        map.erase(values);
}

template <class List, class Value>
bool contains(const List& list, const Value& value)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

template <class Map>
std::vector<typename Map::key_type> keys_of(const Map& map)
{
    std::vector<typename Map::key_type> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

template <class Map>
auto values_of(const Map& map)
{
    std::vector<std::decay_t<decltype(std::begin(map)->second)>> values;
    values.reserve(std::size(map));
    for (const auto& entry : map)
        values.push_back(entry.second);
    return values;
}

template <class List>
int count_of(const List& list)
{
    return static_cast<int>(std::size(list));
}

} // namespace city
