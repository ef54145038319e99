#pragma once

#include "support/types.h"

namespace city {

class widget;

/// How full a storage is.
struct storage_fill {
    amount stored = 0;
    amount free = 0;

    amount size() const { return stored + free; }
    bool is_full() const { return free <= 0; }
    /// Sets the bar, and writes "stored/size".
    void show(const widget& bar, const widget& label) const;
};

} // namespace city
