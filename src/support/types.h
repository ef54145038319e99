#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace city {

using millis = std::int64_t;
using amount = std::int64_t;         ///< Money, points and item quantities.
using object_id = std::int64_t;      ///< An object on the field.
using object_type_id = std::int64_t; ///< An object type in the configuration.
using vorn_quest_id = std::int64_t;  ///< A quest in the configuration.

using callback = std::function<void()>;

template <class Value>
using name_map = std::map<std::string, Value, std::less<>>;

/// Hashes a name of any string type, so that a `string_view` finds a `std::string` key without a copy.
struct name_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

/// For large tables that are only looked up, never walked in order.
template <class Value>
using hashed_name_map = std::unordered_map<std::string, Value, name_hash, std::equal_to<>>;

/// Type name to quantity; a negative quantity is taken from the player.
using item_amounts = name_map<amount>;

constexpr millis ms_per_second = 1000;

/// Every whole number from outside (JSON, state attributes, command parameters) is cut to this as it is read. That
/// leaves room to turn seconds into milliseconds and to add a few such values without overflow.
constexpr std::int64_t largest_quantity = 1'000'000'000'000'000;

constexpr double to_seconds(millis time)
{
    return static_cast<double>(time) / ms_per_second;
}

/// Calls a callback that the caller was free to leave out.
inline void call_if_set(const callback& fn)
{
    if (fn)
        fn();
}

} // namespace city
