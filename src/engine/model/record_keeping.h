#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/model/journal.h"

namespace city {

/// What follows a declared record. `announce` redraws what shows it: it is heard once the game has settled, after a
/// take-back, a run again or a change from outside that changed the record (`change_journal::announce`), once for
/// each record that changed. `follow` brings what goes with the record into line once everything is taken back, where
/// a take-back leaves the record otherwise than as it was before the command (brought anew, rebased or written around
/// the door).
struct record_follows {
    callback announce;
    callback follow;
    /// Where one listener shows several records (a window drawn from them all): the name that they all give it. It is
    /// then heard once for all of them, and for an announcement of that name.
    std::string shown_in;
};

namespace journal_keeping {

/// Tells what shows the record that it has changed.
inline void announce(change_journal& journal, record_identity record, const record_follows& follows)
{
    if (!follows.announce)
        return;
    if (follows.shown_in.empty())
        journal.announce(record, follows.announce);
    else
        journal.announce(follows.shown_in, follows.announce);
}

} // namespace journal_keeping

namespace journal_keeping {

/// What a take-back does with a record of one kind; the same for a declared record, one member of a keyed one, and
/// what `local_state::keep_unless_brought_anew` and `keep_beneath_answers` keep.
template <class Record>
struct keeping {
    /// The record as it is; none once it is gone, and then nothing is put back.
    std::function<std::optional<Record>()> take;
    std::function<void(Record record)> put;
    /// Whether an answer may have brought the record anew since the command left it: the kinds that compare.
    bool compares = false;
    /// Of a record that compares: none leaves it as it came.
    std::function<std::optional<Record>(const Record& before, const Record& after, const Record& now)> rebase;
    /// What goes back, aged.
    std::function<void(Record& record)> age;
    /// Whether something has written the record around the door since: it then stays as that left it.
    std::function<bool()> is_passed_around;
    /// Runs first whenever the undo runs.
    callback undone;
    record_follows follows;
    /// Of a declared record: what it announces is heard once for it, though another has its name.
    std::optional<record_identity> identity;
    std::string name;
};

/// Keeps the record as it is now, for the journal's open transaction.
template <class Record>
void keep(change_journal& journal, keeping<Record> how)
{
    std::optional<Record> before = how.take();
    if (!before)
        return;
    // Whether the command has held, and, of a kind that compares, how it left the record.
    auto held = std::make_shared<bool>(false);
    auto after = std::make_shared<std::optional<Record>>();
    auto shared = std::make_shared<keeping<Record>>(std::move(how));
    journal.on_rollback([shared, held, after, before = std::move(*before)] {
        const keeping<Record>& how = *shared;
        call_if_set(how.undone);
        const std::optional<Record> now = how.take();
        if (!now)
            return;
        // Failed here, the command has never held.
        bool puts_back = !*held;
        if (!puts_back && !(how.is_passed_around && how.is_passed_around())) {
            if constexpr (std::equality_comparable<Record>) {
                if (!how.compares || (*after && *now == **after))
                    puts_back = true;
                else if (how.rebase && *after)
                    if (std::optional<Record> rebased = how.rebase(before, **after, *now))
                        how.put(std::move(*rebased));
            } else {
                puts_back = true;
            }
        }
        if (puts_back) {
            Record back = before;
            if (how.age)
                how.age(back);
            how.put(std::move(back));
        } else if (how.follows.follow) {
            city::game().journal().once_taken_back(how.follows.follow);
        }
        if (how.identity)
            announce(city::game().journal(), *how.identity, how.follows);
        else if (how.follows.announce)
            city::game().journal().announce(how.name, how.follows.announce);
    });
    journal.on_every_commit([shared, held, after] {
        *held = true;
        if (shared->compares)
            *after = shared->take();
    });
}

} // namespace journal_keeping

} // namespace city
