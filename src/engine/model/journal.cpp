/*
 * Keeps a list of undo and confirm callbacks while a transaction is open and runs one kind or the
 * other when it ends. Nested transactions share the list, each remembering where its own entries
 * start. A rollback pops back to that point, while the outermost commit runs the confirmations and
 * hands the undos over as a `journal_segment`. The other scopes set counts and flags on the
 * journal that decide what is recorded, announced or drawn.
 */
#include "engine/model/journal.h"

#include "engine/log.h"

namespace city {
namespace {

player_counters difference(const player_counters& after, const player_counters& before)
{
    // The values are positional, so their order must stay that of the members of
    // `player_counters`.
    return {after.coins - before.coins, after.gold - before.gold, after.exp - before.exp, after.level - before.level,
        after.power - before.power, after.max_power - before.max_power, after.water - before.water,
        after.max_water - before.max_water, after.tax - before.tax};
}

} // namespace

void change_journal::on_rollback(callback undo)
{
    // With the journal closed the undo is dropped. Rollbacks and take-backs rely on this: they set
    // the depth to 0 so that their undos record nothing.
    if (is_open())
        m_entries.push_back({std::move(undo), {}});
}

void change_journal::on_rollback_of_looked_up(callback undo)
{
    if (is_open())
        m_entries.push_back({.undo = std::move(undo), .is_looked_up = true});
}

void change_journal::on_commit(callback confirm)
{
    // Tested before the depth, so a second run drops the confirmation even where no transaction is
    // open.
    if (m_is_running_again)
        return;
    if (is_open())
        m_entries.push_back({{}, std::move(confirm)});
    else
        confirm();
}

void change_journal::on_every_commit(callback confirm)
{
    if (is_open())
        m_entries.push_back({{}, std::move(confirm), true});
    else
        confirm();
}

void change_journal::once_taken_back(callback follow)
{
    if (m_is_taking_back)
        m_once_taken_back.push_back(std::move(follow));
    else
        run_hook("a take-back's follow-up", [&] { call_if_set(follow); });
}

void change_journal::end_taking_back()
{
    // The list is emptied before its callbacks run, so one that queues another does not alter the
    // vector being walked. `take_back` does not call this itself, so several segments can go back
    // first.
    for (const callback& follow : std::exchange(m_once_taken_back, {}))
        run_hook("a take-back's follow-up", [&] { call_if_set(follow); });
}

void change_journal::announce(std::string_view record, callback listeners)
{
    hear({std::nullopt, std::string(record), std::move(listeners)});
}

void change_journal::announce(record_identity record, callback listeners)
{
    hear({record, {}, std::move(listeners)});
}

void change_journal::hear(announced what)
{
    // The first announcement of a record wins and later listeners for it are dropped. Names are
    // compared only between entries that have no record identity.
    if (m_settling == 0 || std::ranges::any_of(m_announced, [&](const announced& each) {
            return what.record ? each.record == what.record : !each.record && each.name == what.name;
        }))
        return;
    m_announced.push_back(std::move(what));
}

void change_journal::redraw(std::string_view what, callback draw)
{
    // Outside a settling `hear` would drop the drawing, so it is then done at once even in a
    // second run.
    if (m_is_running_again && m_settling > 0)
        announce(what, std::move(draw));
    else
        run_hook("what the platform shows", [&] { call_if_set(draw); });
}

settling::settling(city_game& game) : m_journal(game.journal())
{
    ++m_journal.m_settling;
}

settling::~settling()
{
    if (--m_journal.m_settling > 0)
        return;
    // A listener that changes a record announces nothing more: it only redraws.
    ++m_journal.m_settling;
    m_journal.m_heard += std::ssize(m_journal.m_announced);
    for (const auto& each : std::exchange(m_journal.m_announced, {}))
        run_hook("what shows a record", [&] { call_if_set(each.listeners); });
    --m_journal.m_settling;
    m_journal.m_announced.clear();
}

void journal_segment::take_back(city_game& game)
{
    change_journal& journal = game.journal();
    // The journal is closed meanwhile: undoing is not itself a change to be undone.
    const int depth = std::exchange(journal.m_depth, 0);
    const bool was_taking_back = std::exchange(journal.m_is_taking_back, true);
    // With one record changed from 1 to 2 to 3, the undos hold 1 and 2; only in reverse does it
    // end at 1.
    for (auto undo = m_undos.rbegin(); undo != m_undos.rend(); ++undo)
        run_hook("a take-back", [&] { call_if_set(*undo); });
    m_undos.clear();
    m_has_writes = false;
    // What the counters have gained since from anything else stays.
    player_counters& counters = game;
    // Coins that went from 100 to 70 give a gain of -30; if they stand at 90 by now, they become
    // 120.
    counters = difference(counters, m_gained);
    m_gained = nothing_gained;
    journal.m_is_taking_back = was_taking_back;
    journal.m_depth = depth;
    ++journal.m_stamp;
}

running_again::running_again(city_game& game, bool is_again)
    : m_journal(game.journal()), m_was_running_again(std::exchange(m_journal.m_is_running_again, is_again))
{
}

running_again::~running_again()
{
    m_journal.m_is_running_again = m_was_running_again;
}

journal_door::journal_door(city_game& game, allowed_writer writer) : m_journal(game.journal()), m_writer(writer)
{
    ++m_journal.m_door;
}

journal_door::~journal_door()
{
    --m_journal.m_door;
}

// `m_counters` copies just the counters out of the game, and `m_first_entry` marks where this
// transaction's entries begin; those before it belong to outer ones.
transaction::transaction(city_game& game)
    : m_game(game), m_journal(game.journal()), m_counters(game), m_first_entry(m_journal.m_entries.size())
{
    if (m_journal.m_depth++ == 0)
        ++m_journal.m_outer_stamp;
    ++m_journal.m_stamp;
}

transaction::~transaction()
{
    if (m_is_committed)
        return;

    // The journal is closed meanwhile: undoing is not itself a change to be undone.
    const int depth = std::exchange(m_journal.m_depth, 0);
    while (m_journal.m_entries.size() > m_first_entry) {
        // The undo is moved out and its entry popped before it runs. The entry's confirmation is
        // discarded with it.
        const callback undo = std::move(m_journal.m_entries.back().undo);
        m_journal.m_entries.pop_back();
        run_hook("a rollback", [&] { call_if_set(undo); });
    }
    // The counters go back whole, not by a difference as in `take_back`: everything since the
    // start is being undone.
    static_cast<player_counters&>(m_game) = m_counters;
    // The depth has to be back before `end` lowers it by one.
    m_journal.m_depth = depth;
    end();
}

journal_segment transaction::commit()
{
    m_is_committed = true;
    end();
    // Still open means that this was an inner transaction: its entries stay in the list for the
    // outer one to undo or confirm.
    if (m_journal.is_open())
        return {};
    journal_segment kept;
    kept.m_gained = difference(m_game, m_counters);
    // A confirmation may itself open a journal, which then starts empty.
    std::vector<change_journal::entry> entries = std::exchange(m_journal.m_entries, {});
    const bool is_running_again = m_journal.m_is_running_again;
    for (auto& entry : entries) {
        if (entry.undo) {
            kept.m_undos.push_back(std::move(entry.undo));
            kept.m_has_writes |= !entry.is_looked_up;
        }
        if (entry.confirm && (entry.is_every_time || !is_running_again))
            run_hook("a commit", [&] { entry.confirm(); });
    }
    entries.clear();
    // The next command journals into the room that this one made.
    if (m_journal.m_entries.empty())
        m_journal.m_entries = std::move(entries);
    return kept;
}

std::vector<callback> transaction::commit_holding_confirmations()
{
    std::vector<callback> held;
    for (auto entry = m_journal.m_entries.begin() + static_cast<std::ptrdiff_t>(m_first_entry);
         entry != m_journal.m_entries.end(); ++entry)
        if (entry->confirm && !entry->is_every_time)
            held.push_back(std::exchange(entry->confirm, {}));
    // The returned segment is dropped, which loses nothing for an inner transaction, as its
    // segment is empty.
    commit();
    return held;
}

void transaction::end()
{
    --m_journal.m_depth;
    ++m_journal.m_stamp;
}

} // namespace city
