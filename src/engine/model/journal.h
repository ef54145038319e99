#pragma once

#include "engine/model/game.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class journal_segment;

/// A declared record as the journal tells it apart from every other, whatever their names (`kept_record.h`).
class record_identity {
public:
    explicit record_identity(const void* record) : m_record(record) {}
    bool operator==(const record_identity&) const = default;

private:
    const void* m_record;
};

/// Who may write a record declared to the journal (`kept_record.h`) while commands are unanswered: a command's rules
/// and their run again, a change from outside (`command_processor::land_outside`), the landing of an answer, a full
/// state's reset and parse, the scenario steps that write, and the timed handlers' ageing as the update moves on
/// (`timed_handler::process_end_update`), and a command's rules asked by a window, whose changes are always taken back
/// (`command_processor::dry_run`). Anyone else goes around the door.
enum class allowed_writer { rules, outside, answer, full_state, scenario, timers, dry_run };

/// How to undo the changes made since a `transaction` began. Outside one, every change is final.
class change_journal {
public:
    bool is_open() const { return m_depth > 0; }
    /// Changes whenever a transaction begins or ends: what was saved under another stamp has to be saved again.
    std::int64_t stamp() const { return m_stamp; }
    /// Changes whenever an outermost transaction begins: a record kept once under it needs no second copy to be taken
    /// back later, only to be rolled back with an inner transaction.
    std::int64_t outer_stamp() const { return m_outer_stamp; }
    /// While one of the allowed writers runs (`journal_door`).
    bool is_door_open() const { return m_door > 0; }

    void on_rollback(callback undo);
    /// The same for a field object that the rules looked up to read or write: what they wrote to it they mark
    /// (`local_state`), so its restorer alone says of no change.
    void on_rollback_of_looked_up(callback undo);
    /// For what cannot be undone (a window queued, an event fired): runs once the change is final, and only the first
    /// time: a command that runs again after another's refusal does not do it twice.
    void on_commit(callback confirm);
    /// For the engine's own bookkeeping that every run of a change needs, one that runs again too.
    void on_every_commit(callback confirm);

    /// While a command runs again after another's refusal.
    bool is_running_again() const { return m_is_running_again; }
    /// While a committed command's changes are taken back, after whoever shows them may have read them.
    bool is_taking_back() const { return m_is_taking_back; }
    /// For what has to follow a record that a take-back leaves as an answer brought it: it runs once everything that
    /// is being taken back is back (`end_taking_back`), and at once outside a take-back.
    void once_taken_back(callback follow);
    /// Runs, in order, what waited for the take-back to end.
    void end_taking_back();

    /// A record tells what shows it that it has changed, after a take-back, a run again or a change from outside a
    /// command: `listeners` runs once the game has settled (`settling`), once for each `record` however often it
    /// changed. Listeners redraw; they never send. Elsewhere it is not heard: a command that changes a record as it
    /// first runs shows the change on commit, and is heard as well only where it runs while the game settles (one
    /// that an answer schedules as it is read, say).
    void announce(std::string_view record, callback listeners);
    /// The same for a declared record: once for each record, though another has its name.
    void announce(record_identity record, callback listeners);
    /// How often what shows a record has been told of a change so far: once for each record of each settling.
    std::int64_t announcements_heard() const { return m_heard; }
    /// What the platform shows of the records outside the game's windows (the HUD's chat counter and button, the
    /// sales, a friend's line), `what` naming it: drawn at once, but while a change runs again after a refusal, once
    /// the game has settled, from what the records hold then, as a listener draws. Only the first run draws it as it
    /// goes.
    void redraw(std::string_view what, callback draw);

private:
    friend class transaction;
    friend class journal_segment;
    friend class running_again;
    friend class settling;
    friend class journal_door;

    struct entry {
        callback undo;
        callback confirm;
        bool is_every_time = false;
        bool is_looked_up = false;
    };

    std::vector<entry> m_entries;
    std::vector<callback> m_once_taken_back;
    struct announced {
        /// A declared record's; none for what is told by its name.
        std::optional<record_identity> record;
        std::string name;
        callback listeners;
    };

    void hear(announced what);

    std::vector<announced> m_announced;
    int m_settling = 0;
    int m_depth = 0;
    std::int64_t m_stamp = 0;
    std::int64_t m_outer_stamp = 0;
    int m_door = 0;
    std::int64_t m_heard = 0;
    bool m_is_running_again = false;
    bool m_is_taking_back = false;
};

/// The changes of one committed transaction, kept so that they can be taken back later, after other changes: the
/// records that they touched go back to what they held before, and the player's counters lose what the changes gave.
class journal_segment {
public:
    journal_segment() = default;
    journal_segment(journal_segment&&) = default;
    journal_segment& operator=(journal_segment&&) = default;

    /// Last change first. It leaves the segment empty: taken back again, it changes nothing.
    void take_back(city_game& game);
    /// Whether the changes wrote nothing but the field's objects that they looked up: no other record under the
    /// journal, and no counter.
    bool is_empty() const { return !m_has_writes && m_gained == nothing_gained; }

private:
    friend class transaction;

    /// What the counters gain from no change: nothing, the level too (a new player's counters begin at level 1).
    static constexpr player_counters nothing_gained{.level = 0};

    std::vector<callback> m_undos;
    bool m_has_writes = false;
    /// After less before: what the changes gave to the counters.
    player_counters m_gained = nothing_gained;
};

/// Marks the changes made meanwhile as a command's second run: what only its first run does is left out. Given false,
/// it marks a first run within a run again (what the game did by itself and plays there for the first time).
class running_again {
public:
    explicit running_again(city_game& game, bool is_again = true);
    running_again(const running_again&) = delete;
    running_again& operator=(const running_again&) = delete;
    ~running_again();

private:
    change_journal& m_journal;
    bool m_was_running_again;
};

/// While the game takes changes back and runs them again, or takes a change from outside a command: what records
/// announce meanwhile is heard when the outermost one ends.
class settling {
public:
    explicit settling(city_game& game);
    settling(const settling&) = delete;
    settling& operator=(const settling&) = delete;
    ~settling();

private:
    change_journal& m_journal;
};

/// While one of the allowed writers runs: what it writes to a declared record goes through the door.
class journal_door {
public:
    journal_door(city_game& game, allowed_writer writer);
    journal_door(const journal_door&) = delete;
    journal_door& operator=(const journal_door&) = delete;
    ~journal_door();

    allowed_writer writer() const { return m_writer; }

private:
    change_journal& m_journal;
    allowed_writer m_writer;
};

/// Rolls the game back unless it is committed. One inside another is undone with the outer one.
class transaction {
public:
    explicit transaction(city_game& game);
    transaction(const transaction&) = delete;
    transaction& operator=(const transaction&) = delete;
    ~transaction();

    /// The outermost one hands back its changes, which a later `journal_segment::take_back` undoes; an inner one
    /// hands back none, as its changes belong to the outer one.
    journal_segment commit();
    /// An inner one's commit that hands what waits for it (`change_journal::on_commit`) to the caller, who runs it once
    /// the change is final; the outer one's commit runs none of it.
    std::vector<callback> commit_holding_confirmations();

private:
    void end();

    city_game& m_game;
    change_journal& m_journal;
    player_counters m_counters;
    std::size_t m_first_entry;
    bool m_is_committed = false;
};

} // namespace city
