#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/model/journal.h"
#include "engine/model/record_keeping.h"
#include "support/code_place.h"

namespace city {

/// How a record that a command may change comes back when that command is taken back, here or by the server's
/// refusal of it or of one before it.
/// - `as_it_was`: as it was before the command, whatever came since. For a record that only commands write.
/// - `unless_brought_anew`: as it was, unless an answer, a state or a change from outside has brought it anew since:
///   that is the server's word, and stays.
/// - `beneath_answers`: for a record into which answers merge what they bring: `rebase(before, after, now)` gives what
///   goes back, the record as it was before the command with what came since the command left it as `after`; or
///   nothing where the record was replaced, which then stays as it came.
/// - `aged`: as it was, and then aged by `age(record, passed)` for the time that the update has moved on since the one
///   the command ran on: a record that counts its time from the last update.
struct as_it_was {};
struct unless_brought_anew {};
template <class Rebase>
struct beneath_answers {
    Rebase rebase;
};
template <class Age>
struct aged {
    Age age;
};
// Spelt out for the compilers that deduce no aggregate's arguments by themselves.
template <class Rebase>
beneath_answers(Rebase) -> beneath_answers<Rebase>;
template <class Age>
aged(Age) -> aged<Age>;

template <class Kind>
concept record_kind = std::same_as<Kind, as_it_was> || std::same_as<Kind, unless_brought_anew> ||
    requires(Kind kind) { kind.rebase; } || requires(Kind kind) { kind.age; };

namespace journal_keeping {

/// How a declared record of values `T` comes back, as its declaration's kind says.
template <class T>
struct declared_kind {
    bool compares = false;
    std::function<std::optional<T>(const T&, const T&, const T&)> rebase;
    std::function<void(T&, millis)> age;

    void declare(as_it_was) {}
    void declare(unless_brought_anew)
    {
        static_assert(std::equality_comparable<T>, "a record brought anew is told by comparing it");
        compares = true;
    }
    template <class Rebase>
    void declare(beneath_answers<Rebase> kind)
    {
        declare(unless_brought_anew{});
        rebase = std::move(kind.rebase);
    }
    template <class Age>
    void declare(aged<Age> kind)
    {
        age = std::move(kind.age);
    }
};

} // namespace journal_keeping

namespace record_door {

/// Whether a write to a declared record may go ahead as it is: true through the door, or while no command is
/// unanswered. Otherwise it is a fault (an error line in a release build) naming the record and the writer's place.
bool passes(std::string_view record, code_place where);

} // namespace record_door

/// A feature's record that commands change, declared once with how it comes back. Reads are free; every write goes
/// through `write`, which copies the record on its first change in a transaction (as `game_field::touch` does for the
/// field's objects) and checks the door.
template <class T>
class kept_record {
public:
    explicit kept_record(std::string name, T value = T(), record_follows follows = {})
        : kept_record(std::move(name), as_it_was{}, std::move(value), std::move(follows))
    {
    }
    template <record_kind Kind>
    kept_record(std::string name, Kind kind, T value = T(), record_follows follows = {})
        : m_slot(std::make_shared<slot>())
    {
        m_slot->value = std::move(value);
        m_slot->name = std::move(name);
        m_slot->follows = std::move(follows);
        m_slot->kind.declare(kind);
    }
    kept_record(const kept_record&) = delete;
    kept_record& operator=(const kept_record&) = delete;
    kept_record(kept_record&&) noexcept = default;
    kept_record& operator=(kept_record&&) noexcept = default;

    const T& get() const { return m_slot->value; }
    operator const T&() const { return m_slot->value; }
    const T& operator*() const { return m_slot->value; }
    const T* operator->() const { return &m_slot->value; }
    const std::string& name() const { return m_slot->name; }

    /// The record to change.
    T& write(code_place where = {})
    {
        slot& held = *m_slot;
        if (!record_door::passes(held.name, where))
            ++held.passed_around;
        change_journal& journal = city::game().journal();
        if (journal.is_open() && std::exchange(held.stamp, journal.stamp()) != journal.stamp())
            keep(journal);
        journal_keeping::announce(journal, record_identity(&held), held.follows);
        return held.value;
    }
    void set(T value, code_place where = {})
    {
        write(where) = std::move(value);
    }

private:
    struct slot {
        T value;
        std::string name;
        record_follows follows;
        std::int64_t stamp = -1;
        std::int64_t outer = -1;
        std::int64_t passed_around = 0;
        journal_keeping::declared_kind<T> kind;
    };

    void keep(change_journal& journal)
    {
        slot& held = *m_slot;
        const std::weak_ptr<slot> found = m_slot;
        // Kept already under this outermost transaction: this copy serves only to roll an inner one back.
        if (std::exchange(held.outer, journal.outer_stamp()) == journal.outer_stamp()) {
            journal.on_rollback([found, before = held.value] {
                if (const auto still = found.lock(); still && !city::game().journal().is_taking_back())
                    still->value = before;
            });
            return;
        }
        journal_keeping::keeping<T> how{.take = [found]() -> std::optional<T> {
            if (const auto still = found.lock())
                return still->value;
            return std::nullopt;
        }};
        how.put = [found](T value) {
            if (const auto still = found.lock())
                still->value = std::move(value);
        };
        how.compares = held.kind.compares;
        how.rebase = held.kind.rebase;
        if (held.kind.age)
            how.age = [age = held.kind.age, kept_at = city::game().get_latest_update()](T& value) {
                if (const millis passed = city::game().get_update_timestamp() - kept_at; passed > 0)
                    age(value, passed);
            };
        how.is_passed_around = [found, passed = held.passed_around] {
            const auto still = found.lock();
            return still && still->passed_around != passed;
        };
        how.undone = [found] {
            if (const auto still = found.lock()) {
                still->stamp = -1;
                // Rolled back with the transaction that first kept it: a later write there keeps it anew.
                if (!city::game().journal().is_taking_back())
                    still->outer = -1;
            }
        };
        how.follows = held.follows;
        how.identity = record_identity(&held);
        how.name = held.name;
        journal_keeping::keep(journal, std::move(how));
    }

    std::shared_ptr<slot> m_slot;
};

namespace journal_keeping {

/// The journal's keeping of records told apart by a key, each found again by `take` and written back by `put`: the
/// members of a `kept_map`, or records held in place inside objects of their own (`kept_in_place`). A record is kept
/// on its first change in a transaction.
template <class Key, class Record>
class keyed_keeping : public std::enable_shared_from_this<keyed_keeping<Key, Record>> {
public:
    /// The record of the key as it is; none once its owner is gone, and then nothing is put back.
    std::function<std::optional<Record>(const Key&)> take;
    std::function<void(const Key&, Record)> put;
    std::string name;
    record_follows follows;
    bool compares = false;
    std::function<std::optional<Record>(const Record&, const Record&, const Record&)> rebase;
    std::function<void(Record&, millis)> age;

    /// Before the record of the key changes: the door is checked, the record kept, and what shows it told.
    void touch(const Key& key, code_place where)
    {
        mark& marked = m_marks[key];
        if (!record_door::passes(name, where))
            ++marked.passed_around;
        change_journal& journal = city::game().journal();
        if (journal.is_open() && std::exchange(marked.stamp, journal.stamp()) != journal.stamp())
            keep(journal, key, marked);
        announce(journal, record_identity(this), follows);
    }

private:
    struct mark {
        std::int64_t stamp = -1;
        std::int64_t outer = -1;
        std::int64_t passed_around = 0;
    };

    void keep(change_journal& journal, const Key& key, mark& marked)
    {
        const std::weak_ptr<keyed_keeping> found = this->weak_from_this();
        // Kept already under this outermost transaction: this copy serves only to roll an inner one back.
        if (std::exchange(marked.outer, journal.outer_stamp()) == journal.outer_stamp()) {
            if (std::optional<Record> before = take(key))
                journal.on_rollback([found, key, before = std::move(*before)] {
                    if (const auto still = found.lock(); still && !city::game().journal().is_taking_back())
                        still->put(key, before);
                });
            return;
        }
        keeping<Record> how{.take = [found, key]() -> std::optional<Record> {
            if (const auto still = found.lock())
                return still->take(key);
            return std::nullopt;
        }};
        how.put = [found, key](Record value) {
            if (const auto still = found.lock())
                still->put(key, std::move(value));
        };
        how.compares = compares;
        how.rebase = rebase;
        if (age)
            how.age = [age = age, kept_at = city::game().get_latest_update()](Record& value) {
                if (const millis passed = city::game().get_update_timestamp() - kept_at; passed > 0)
                    age(value, passed);
            };
        how.is_passed_around = [found, key, passed = marked.passed_around] {
            const auto still = found.lock();
            const mark* now = still ? still->find_mark(key) : nullptr;
            return now && now->passed_around != passed;
        };
        how.undone = [found, key] {
            const auto still = found.lock();
            if (!still)
                return;
            mark& now = still->m_marks[key];
            now.stamp = -1;
            // Rolled back with the transaction that first kept it: a later write there keeps it anew.
            if (!city::game().journal().is_taking_back())
                now.outer = -1;
        };
        how.follows = follows;
        how.identity = record_identity(this);
        how.name = name;
        journal_keeping::keep(journal, std::move(how));
    }

    const mark* find_mark(const Key& key) const
    {
        const auto found = m_marks.find(key);
        return found == m_marks.end() ? nullptr : &found->second;
    }

    std::map<Key, mark, std::less<>> m_marks;
};

} // namespace journal_keeping

/// A keyed collection of records (members, chests, slots) declared once: the journal copies only the member that a
/// write changes, and an insertion or an erasure is kept too. How each member comes back is the kind's.
template <class Key, class Value>
class kept_map {
public:
    using map_type = std::map<Key, Value, std::less<>>;

    explicit kept_map(std::string name, record_follows follows = {})
        : kept_map(std::move(name), as_it_was{}, std::move(follows))
    {
    }
    template <record_kind Kind>
    kept_map(std::string name, Kind kind, record_follows follows = {})
        : kept_map(std::move(name), kind, map_type(), std::move(follows))
    {
    }
    /// With the members that it holds from the start, as a constructor reads them.
    template <record_kind Kind>
    kept_map(std::string name, Kind kind, map_type members, record_follows follows = {})
        : m_members(std::make_shared<map_type>(std::move(members))), m_keeping(std::make_shared<keeping>())
    {
        journal_keeping::declared_kind<Value> declared;
        declared.declare(kind);
        keeping& held = *m_keeping;
        held.take = [found = std::weak_ptr(m_members)](const Key& key) -> std::optional<member> {
            if (const auto still = found.lock())
                return take(*still, key);
            return std::nullopt;
        };
        held.put = [found = std::weak_ptr(m_members)](const Key& key, member value) {
            if (const auto still = found.lock())
                put(*still, key, std::move(value));
        };
        held.name = std::move(name);
        held.follows = std::move(follows);
        held.compares = declared.compares;
        if (declared.rebase)
            held.rebase = [rebase = std::move(declared.rebase)](
                              const member& before, const member& after, const member& now) {
                // A member that came or went since is the answer's.
                if (!before || !after || !now)
                    return std::optional<member>();
                std::optional<Value> rebased = rebase(*before, *after, *now);
                return rebased ? std::optional<member>(std::move(rebased)) : std::optional<member>();
            };
        if (declared.age)
            held.age = [age = std::move(declared.age)](member& value, millis passed) {
                if (value)
                    age(*value, passed);
            };
    }
    kept_map(const kept_map&) = delete;
    kept_map& operator=(const kept_map&) = delete;
    kept_map(kept_map&&) noexcept = default;
    kept_map& operator=(kept_map&&) noexcept = default;

    const map_type& all() const { return *m_members; }
    auto begin() const { return m_members->begin(); }
    auto end() const { return m_members->end(); }
    std::size_t size() const { return m_members->size(); }
    bool empty() const { return m_members->empty(); }
    template <class K>
    const Value* find(const K& key) const
    {
        const auto found = m_members->find(key);
        return found == m_members->end() ? nullptr : &found->second;
    }
    template <class K>
    bool contains(const K& key) const
    {
        return m_members->contains(key);
    }
    const std::string& name() const { return m_keeping->name; }

    /// The member to change; one that is not there yet is added.
    Value& write(const Key& key, code_place where = {})
    {
        m_keeping->touch(key, where);
        return (*m_members)[key];
    }
    Value& set(const Key& key, Value value, code_place where = {})
    {
        return write(key, where) = std::move(value);
    }
    void erase(const Key& key, code_place where = {})
    {
        if (!m_members->contains(key))
            return;
        m_keeping->touch(key, where);
        m_members->erase(key);
    }
    /// Each member that goes, comes or changes is kept.
    void assign(map_type members, code_place where = {})
    {
        std::vector<Key> gone;
        for (const auto& [key, value] : *m_members)
            if (!members.contains(key))
                gone.push_back(key);
        for (const Key& key : gone)
            erase(key, where);
        for (auto& [key, value] : members)
            set(key, std::move(value), where);
    }
    void clear(code_place where = {}) { assign({}, where); }

private:
    /// A member as the journal keeps it: none where it is not there.
    using member = std::optional<Value>;
    using keeping = journal_keeping::keyed_keeping<Key, member>;

    static member take(const map_type& members, const Key& key)
    {
        const auto found = members.find(key);
        return found == members.end() ? member() : member(found->second);
    }
    static void put(map_type& members, const Key& key, member value)
    {
        if (value)
            members.insert_or_assign(key, std::move(*value));
        else
            members.erase(key);
    }

    std::shared_ptr<map_type> m_members;
    std::shared_ptr<keeping> m_keeping;
};

/// Records held in place, each inside an object of its own that lasts as long as the engine (a quest's progress inside
/// the quest that the city data defines), declared once with how a record is read out of its object and written back.
/// Reads go to the objects themselves; a write first `touch`es the record, which checks the door and copies it on its
/// first change in a transaction. How each comes back is the kind's.
template <class Key, class Record>
class kept_in_place {
public:
    struct place {
        /// The record of the object that the key names; none where it names none.
        std::function<std::optional<Record>(const Key&)> take;
        std::function<void(const Key&, Record)> put;
    };

    template <record_kind Kind>
    kept_in_place(std::string name, Kind kind, place where, record_follows follows = {})
        : m_keeping(std::make_shared<journal_keeping::keyed_keeping<Key, Record>>())
    {
        journal_keeping::declared_kind<Record> declared;
        declared.declare(kind);
        auto& held = *m_keeping;
        held.take = std::move(where.take);
        held.put = std::move(where.put);
        held.name = std::move(name);
        held.follows = std::move(follows);
        held.compares = declared.compares;
        held.rebase = std::move(declared.rebase);
        held.age = std::move(declared.age);
    }
    kept_in_place(const kept_in_place&) = delete;
    kept_in_place& operator=(const kept_in_place&) = delete;

    const std::string& name() const { return m_keeping->name; }
    /// Before the record that the key names changes in place.
    void touch(const Key& key, code_place where = {}) { m_keeping->touch(key, where); }

private:
    std::shared_ptr<journal_keeping::keyed_keeping<Key, Record>> m_keeping;
};

} // namespace city
