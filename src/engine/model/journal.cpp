#include "engine/model/journal.h"

#include "engine/log.h"

namespace city {

void change_journal::on_rollback(callback undo)
{
    if (is_open())
        m_entries.push_back({std::move(undo), {}});
}

void change_journal::on_commit(callback confirm)
{
    if (is_open())
        m_entries.push_back({{}, std::move(confirm)});
    else
        confirm();
}

transaction::transaction(city_game& game)
    : m_game(game), m_journal(game.journal()), m_counters(game), m_first_entry(m_journal.m_entries.size())
{
    ++m_journal.m_depth;
    ++m_journal.m_stamp;
}

transaction::~transaction()
{
    if (m_is_committed)
        return;

    // The journal is closed meanwhile: undoing is not itself a change to be undone.
    const int depth = std::exchange(m_journal.m_depth, 0);
    while (m_journal.m_entries.size() > m_first_entry) {
        const callback undo = std::move(m_journal.m_entries.back().undo);
        m_journal.m_entries.pop_back();
        run_hook("a rollback", [&] { call_if_set(undo); });
    }
    static_cast<player_counters&>(m_game) = m_counters;
    m_journal.m_depth = depth;
    end();
}

void transaction::commit()
{
    m_is_committed = true;
    end();
    if (m_journal.is_open())
        return;
    // A confirmation may itself open a journal, which then starts empty.
    std::vector<change_journal::entry> entries = std::exchange(m_journal.m_entries, {});
    for (const auto& entry : entries)
        run_hook("a commit", [&] { call_if_set(entry.confirm); });
    entries.clear();
    // The next command journals into the room that this one made.
    if (m_journal.m_entries.empty())
        m_journal.m_entries = std::move(entries);
}

void transaction::end()
{
    --m_journal.m_depth;
    ++m_journal.m_stamp;
}

} // namespace city
