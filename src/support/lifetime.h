#pragma once

#include <memory>
#include <utility>

namespace city {

/// Lets callbacks find out whether their owner is still there. It ends with its owner, or earlier by `end`.
class lifetime {
public:
    using watcher = std::weak_ptr<const void>;

    lifetime();
    lifetime(const lifetime&) = delete;
    lifetime& operator=(const lifetime&) = delete;

    bool is_alive() const { return m_token != nullptr; }
    watcher watch() const { return m_token; }
    void end() { m_token.reset(); }

    /// A callback that does nothing once this lifetime has ended.
    template <class Fn>
    auto guard(Fn fn) const
    {
        return [owner = watch(), fn = std::move(fn)](auto&&... args) {
            if (!owner.expired())
                fn(std::forward<decltype(args)>(args)...);
        };
    }

    /// A function that answers as `fn` does, and `fallback` once this lifetime has ended.
    template <class T, class Fn>
    auto guard_or(T fallback, Fn fn) const
    {
        return [owner = watch(), fallback = std::move(fallback), fn = std::move(fn)](auto&&... args) -> T {
            return owner.expired() ? fallback : T(fn(std::forward<decltype(args)>(args)...));
        };
    }

private:
    std::shared_ptr<const void> m_token;
};

} // namespace city
