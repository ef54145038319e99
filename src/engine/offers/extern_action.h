#pragma once

#include "support/types.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class engine;

/// A promotion action that runs now.
struct running_extern_action {
    std::string name;
    millis end_time = 0; ///< On the server's clock.

    /// What is left of it; 0 or below once it is over.
    millis get_duration() const;
};

/// The engine's registry of the promotion actions that run. Each kind of action puts in a source that finds its own.
class extern_action_registry {
public:
    using source = std::function<std::optional<running_extern_action>(std::string_view name, int room_id)>;

    void add_source(source find);
    /// None once the action of that name is over, or when it does not run in the room.
    std::optional<running_extern_action> get_active_action_by_name(std::string_view name, int room_id) const;

private:
    std::vector<source> m_sources;
};

/// The registry of the running game.
extern_action_registry& extern_action();

void register_extern_action(engine& host);

} // namespace city
