#pragma once

#include "engine/commands/local_state.h"

namespace city {

/// For a record that a feature keeps outside the local state, as a command is about to change it: puts it back if the
/// command fails here, or if the server refuses it while nothing has changed the record since. `changes` counts the
/// record's changes: new data counts one, and so does every command through this. `take` copies the record, and
/// `put` puts a copy back; after the server's refusal, `refused` runs too.
template <class Take, class Put, class Refused>
void keep_until_answered(local_state& state, std::int64_t& changes, Take take, Put put, Refused refused)
{
    const std::int64_t previous = changes;
    state.on_rollback([&changes, previous, put, before = take()] {
        put(before);
        changes = previous;
    });
    const std::int64_t own = ++changes;
    state.on_server_refusal([&changes, previous, own, put, refused, before = take()] {
        if (changes != own)
            return;
        put(before);
        changes = previous;
        refused();
    });
}

template <class Take, class Put>
void keep_until_answered(local_state& state, std::int64_t& changes, Take take, Put put)
{
    keep_until_answered(state, changes, std::move(take), std::move(put), [] {});
}

} // namespace city
