#pragma once

#include "support/types.h"

namespace city::offers {

/// Asks the store, at most once in each period, whether it has restored the purchases made before this run. Once it
/// has, the store is not asked again until `reset`.
class restore_poll {
public:
    static constexpr millis check_period = 500;

    /// At every timer tick: true once the restore has finished, this tick included. Without a store nothing is asked.
    bool poll(millis tick);
    bool is_complete() const { return m_is_complete; }
    /// Asks again from the first tick past the one last planned.
    void reset() { m_is_complete = false; }

private:
    millis m_next_check_tick = 0;
    bool m_is_complete = false;
};

} // namespace city::offers
