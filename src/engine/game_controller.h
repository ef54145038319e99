#pragma once

#include "support/lifetime.h"
#include "support/types.h"

#include <memory>
#include <vector>

namespace city {

/// The engine's game controller: every turn it calls the `process` of each listener, in the order they were added.
class game_controller {
public:
    /// The listener is called until `owner` ends.
    void add_listener(const lifetime& owner, callback process);

    void update();

private:
    struct listener_entry {
        lifetime::watcher owner;
        callback process;
    };

    std::vector<std::shared_ptr<const listener_entry>> m_listeners;
};

} // namespace city
