#pragma once

#include "engine/model/game.h"

namespace city {

/// How to undo the changes made since a `transaction` began. Outside one, every change is final.
class change_journal {
public:
    bool is_open() const { return m_depth > 0; }
    /// Changes whenever a transaction begins or ends: what was saved under another stamp has to be saved again.
    std::int64_t stamp() const { return m_stamp; }

    void on_rollback(callback undo);
    /// For what cannot be undone: runs once the change is final.
    void on_commit(callback confirm);

private:
    friend class transaction;

    struct entry {
        callback undo;
        callback confirm;
    };

    std::vector<entry> m_entries;
    int m_depth = 0;
    std::int64_t m_stamp = 0;
};

/// Rolls the game back unless it is committed. One inside another is undone with the outer one.
class transaction {
public:
    explicit transaction(city_game& game);
    transaction(const transaction&) = delete;
    transaction& operator=(const transaction&) = delete;
    ~transaction();

    void commit();

private:
    void end();

    city_game& m_game;
    change_journal& m_journal;
    player_counters m_counters;
    std::size_t m_first_entry;
    bool m_is_committed = false;
};

} // namespace city
