#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

namespace city {

/// Identifies a type without run-time type information.
using type_key = const void*;

template <class T>
inline constexpr char type_marker = 0;

template <class T>
inline constexpr type_key key_of = &type_marker<T>;

/// At most one value of each type, destroyed in reverse order of arrival. A value comes only where none of its type is
/// listed: a second over a live one is an error, and one that somebody else owns is taken off the list first.
class type_map {
public:
    type_map() = default;
    type_map(const type_map&) = delete;
    type_map& operator=(const type_map&) = delete;
    ~type_map() { clear(); }

    template <class T>
    T* find() const
    {
        return static_cast<T*>(find(key_of<T>));
    }

    template <class T, class... Args>
    T& emplace(Args&&... args)
    {
        auto* value = new T(std::forward<Args>(args)...);
        put(key_of<T>, value, [](void* owned) { delete static_cast<T*>(owned); });
        return *value;
    }

    /// Lists a value that somebody else owns; null takes it off the list.
    template <class T>
    void refer(T* value)
    {
        put(key_of<T>, value, nullptr);
    }

    void clear();

private:
    struct entry {
        type_key key;
        void* value;
        void (*destroy)(void*);
    };

    void* find(type_key key) const;
    void put(type_key key, void* value, void (*destroy)(void*));

    std::vector<entry> m_entries; ///< In order of arrival, for the destruction.
    /// The latest value of each type: a later value hides an earlier one without pulling it from under its users.
    std::unordered_map<type_key, void*> m_latest;
};

} // namespace city
