#pragma once

#include "engine/plugged_interface.h"
#include "support/types.h"

#include <string_view>

namespace city {

/// What the engine asks the game's boosters manager, which plugs it in. A type without a running booster answers 0.
class running_boosters : public plugged_interface<running_boosters, "running_boosters"> {
public:
    virtual ~running_boosters() = default;

    /// Counted from the last state update.
    virtual millis get_boosters_process_end(std::string_view type) const = 0;
    /// The same, but below 0 once the booster has run out, by how long ago: as of an earlier moment, add the time
    /// since. 0 without a booster.
    virtual millis get_boosters_time_left(std::string_view type) const = 0;
    /// Seconds left as of now. The booster runs while this is above 0.
    virtual double get_boosters_end_time(std::string_view type) const = 0;
    virtual double get_boosters_acceleration(std::string_view type) const = 0;
};

} // namespace city
