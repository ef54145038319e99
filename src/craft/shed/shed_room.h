#pragma once

#include "support/types.h"

namespace city {
class widget;
struct object_info;
} // namespace city

namespace city::craft {

/// What is left of each room resource that the contract's product takes up. A tutorial contract needs no room.
std::vector<amount> free_room_for(const object_info& contract);

/// How full the shed is, as its button and its bubble show it.
struct shed_fill {
    amount stored = 0;
    amount free = 0;

    amount size() const { return stored + free; }
    bool is_full() const { return free <= 0; }
    /// Sets the bar, and writes "stored/size".
    void show(const widget& bar, const widget& label) const;
};

} // namespace city::craft
