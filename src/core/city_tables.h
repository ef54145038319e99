#pragma once

#include "core/table_extensions.h"
#include "engine/log.h"
#include "support/json.h"
#include "support/text.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

/// Operations on maps, sets and lists. Some need no function of their own, for the language does them: a record is a
/// value, so to clone it is to copy it and `==` (defaulted where a class has no equality of its own) compares in depth;
/// an engine object is made with its constructor, and a module is reached through its header, so neither can be absent.
/// A table's length without a filter is its `size()`.
namespace city::city_utils {

template <class Table>
concept map_table = requires
{
    typename Table::mapped_type;
};

/// The source's entries replace the destination's; maps within maps are merged in turn.
template <map_table Map>
void merge(Map& destination, const Map& source)
{
    for (const auto& [key, value] : source) {
        if constexpr (map_table<typename Map::mapped_type>)
            city_utils::merge(destination[key], value);
        else
            destination.insert_or_assign(key, value);
    }
}

/// `merge_entry(destination, source, key)` decides about each entry of the top level, to add up rewards for example;
/// maps within it are merged by plain assignment.
template <map_table Map>
void merge(Map& destination, const Map& source, auto merge_entry)
{
    if constexpr (map_table<typename Map::mapped_type>)
        city_utils::merge(destination, source);
    else
        for (const auto& entry : source)
            merge_entry(destination, source, entry.first);
}

// Sets.

template <class Member, class... More>
std::set<Member> make_set(Member first, More... more)
{
    return {std::move(first), Member(std::move(more))...};
}

template <map_table Map>
auto make_by_keys(const Map& table)
{
    std::set<typename Map::key_type> keys;
    for (const auto& entry : table)
        keys.insert(entry.first);
    return keys;
}

template <class Table>
auto make_set_by_values(const Table& table)
{
    std::set<std::remove_cvref_t<decltype(value_of_entry<Table>(*table.begin()))>> values;
    for (const auto& entry : table)
        values.insert(value_of_entry<Table>(entry));
    return values;
}

/// The members of `a` that `b` lacks.
template <class Set>
Set diff_sets(Set a, const Set& b)
{
    std::erase_if(a, [&](const auto& member) { return b.contains(member); });
    return a;
}

// Maps and lists.

/// The number of entries for which `filter(key, value)` holds.
int table_length(const map_table auto& table, auto filter)
{
    return static_cast<int>(
        std::ranges::count_if(table, [&](const auto& entry) { return filter(entry.first, entry.second); }));
}

/// The entries that the map has now, in the order of their keys. The values are the map's own.
template <map_table Map, class Order = std::less<>>
auto pairsByKeys(Map& table, Order comes_first = {})
{
    using entry_ref = std::pair<typename Map::key_type,
        std::reference_wrapper<std::remove_reference_t<decltype((table.begin()->second))>>>;
    std::vector<entry_ref> entries(table.begin(), table.end());
    std::ranges::stable_sort(entries, comes_first, &entry_ref::first);
    return entries;
}

std::string concat_keys(const map_table auto& table, std::string_view delimiter = "")
{
    std::vector<std::string> texts;
    for (const auto& [key, value] : pairsByKeys(table))
        texts.push_back(text_value(key).text());
    return join(texts, delimiter);
}

/// In the order of their keys.
std::string concat_values(const map_table auto& table, std::string_view delimiter = "")
{
    std::vector<std::string> texts;
    for (const auto& [key, value] : pairsByKeys(table))
        texts.push_back(text_value(value.get()).text());
    return join(texts, delimiter);
}

bool table_find_by_value(const auto& value, const auto& table)
{
    conlog("[table_find_by_value] value: {}", text_value(value).text());
    return contains_value(table, value);
}

void table_remove_by_value(const auto& value, auto& list)
{
    remove_value(list, value);
}

/// The node's member, or else that of the mapping which it inherits through "<<". A false counts as missing.
json_view get_yaml_val(json_view node, std::string_view name);

// Dumps of a document, for the log. List positions count from 1.

void print_table(json_view table, const std::string& indent = "", std::optional<std::string_view> name = {});
void verbose_table_print(std::string_view heading, json_view table, int indent_level = 0);
/// The same on the console.
void table_print(std::string_view heading, json_view table, int indent_level = 0);
/// Without an indent, each entry of the top level; with one, the whole value on one line.
void vrblog_table(json_view table, std::optional<std::string_view> indent = {});

} // namespace city::city_utils
