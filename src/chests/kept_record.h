#pragma once

#include "engine/commands/local_state.h"

namespace city::chests {

/// A manager's record as a command is about to change it, with the count of its changes: new data and every command
/// count one.
template <class Record>
struct kept_record {
    Record& record;
    std::int64_t& changes;
};

/// Puts the record back as it is now if the command fails here, or if the server refuses it and nothing has changed
/// the record since; `restored` runs after the server's refusal has put it back.
template <class Record>
void keep_until_answered(local_state& state, kept_record<Record> kept, callback restored = {})
{
    const std::int64_t previous = kept.changes;
    state.on_rollback([kept, before = kept.record, previous] {
        kept.record = before;
        kept.changes = previous;
    });
    const std::int64_t own = ++kept.changes;
    state.on_server_refusal([kept, before = kept.record, previous, own, restored = std::move(restored)] {
        if (kept.changes != own)
            return;
        kept.record = before;
        kept.changes = previous;
        if (restored)
            restored();
    });
}

} // namespace city::chests
