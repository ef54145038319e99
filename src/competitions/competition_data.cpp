/*
 * Holds the standings and the top of one competition type, and keeps the player's row and rank in
 * step with the ratings. A competition_slot is a handle to a kept record: reading goes through
 * operator*, changing goes through write, and beneath_answers_of takes a refused command's change
 * back out. Ranks and positions count from 1, while the index behind find_entry counts from 0 and
 * may lag behind the entries.
 */
#include "competitions/competition_data.h"

#include "engine/model/game.h"
#include "engine/model/kept_record.h"
#include "support/containers.h"

namespace city::competitions {
namespace {

/// Each part of the record comes back as it was before the command, unless an answer has brought it anew since.
void take_part(auto& back, const auto& before, const auto& after, const auto& now)
{
    // If the command raised 10 to 15, a present 15 goes back to 10, while a present 20 came from
    // an answer and stays. A part that the command left alone keeps its present value either way.
    back = now == after ? before : now;
}

/// A refused command's change goes, and what answers merged since stays: the server's standings renewed, a top that
/// came.
competition_data beneath_answers_of(
    const competition_data& before, const competition_data& after, const competition_data& now)
{
    // Starts from the present state, so a field without a take_part line below is never rolled
    // back. A new field that commands change needs its own line.
    competition_data back = now;
    take_part(back.competition_type, before.competition_type, after.competition_type, now.competition_type);
    // The standing is compared and restored as one whole: if an answer changed any of its compared
    // fields, the present standing stays complete. The owner's uid and rank are treated as parts
    // of their own.
    take_part(static_cast<competition_standing&>(back.owner), static_cast<const competition_standing&>(before.owner),
        static_cast<const competition_standing&>(after.owner), static_cast<const competition_standing&>(now.owner));
    take_part(back.owner.uid, before.owner.uid, after.owner.uid, now.owner.uid);
    take_part(back.owner.rating_id, before.owner.rating_id, after.owner.rating_id, now.owner.rating_id);
    take_part(back.owner_array, before.owner_array, after.owner_array, now.owner_array);
    take_part(back.top, before.top, after.top, now.top);
    take_part(back.post_request_sent, before.post_request_sent, after.post_request_sent, now.post_request_sent);
    take_part(back.top_window_viewed, before.top_window_viewed, after.top_window_viewed, now.top_window_viewed);
    take_part(back.self_points, before.self_points, after.self_points, now.self_points);
    take_part(back.show_owner_in_top, before.show_owner_in_top, after.show_owner_in_top, now.show_owner_in_top);
    take_part(back.points_progress_reward, before.points_progress_reward, after.points_progress_reward,
        now.points_progress_reward);
    take_part(back.min_points_for_reward, before.min_points_for_reward, after.min_points_for_reward,
        now.min_points_for_reward);
    take_part(back.progress_quests, before.progress_quests, after.progress_quests, now.progress_quests);
    // The entries may just have been replaced by the earlier ones, so their positions are worked
    // out again.
    back.index_entries();
    return back;
}

} // namespace

top_list_row::top_list_row(json_view source)
    : uid(source["uid"].text()), rating(source["rating"].integer()),
      place(source["place"].small()), rank_diffs{source["rank_diffs"]["g_place"].small()},
      f_name(source["f_name"].text()), l_name(source["l_name"].text()), c_name(source["c_name"].text()),
      avatar_url(source["avatar_url"].text()), missions(source["missions"].text()), region(source["region"].text()),
      country_name(source["country_name"].text()), rating_update(source["rating_update"].text())
{
    if (const json_view points = source["military_points"])
        military_points = points.integer();
}

// Position 1 is the first row. Null without a top, and mark_passed_rows also skips positions that
// have no row.
const top_list_row* competition_data::row_at(int position) const
{
    return top ? element_at(top->list, position - 1) : nullptr;
}

top_list_row* competition_data::row_at(int position)
{
    // Casting const away is sound here, because this overload runs only on an object that is not
    // const.
    return const_cast<top_list_row*>(std::as_const(*this).row_at(position));
}

const top_list_row* competition_data::find_own_row() const
{
    return top ? find_first(top->list, [](const top_list_row& row) { return row.uid == game().owner_id; }) : nullptr;
}

top_list_row* competition_data::find_own_row()
{
    return const_cast<top_list_row*>(std::as_const(*this).find_own_row());
}

const competition_entry* competition_data::find_entry(std::int64_t competition_id) const
{
    // The index is only a hint: a position counts if it is still within the entries and the entry
    // there has the wanted id. Otherwise the search below goes through them all.
    const auto found = m_entry_positions.positions.find(competition_id);
    if (found != m_entry_positions.positions.end() && found->second < owner_array.size() &&
        owner_array[found->second].id == competition_id)
        return &owner_array[found->second];
    // Not indexed, or the entries have changed since.
    return find_first(owner_array, [&](const competition_entry& entry) { return entry.id == competition_id; });
}

void competition_data::index_entries()
{
    m_entry_positions.positions.clear();
    // Of entries with the same id the first keeps its place, since try_emplace does not overwrite.
    // That matches find_first in find_entry.
    for (std::size_t position = 0; position < owner_array.size(); ++position)
        m_entry_positions.positions.try_emplace(owner_array[position].id, position);
}

void competition_data::sort_top()
{
    if (!top)
        return;
    // Highest rating first; equal ratings keep their order. Without a row of the player's own, the
    // rank below stays as it was.
    std::ranges::stable_sort(top->list, std::greater(), &top_list_row::rating);
    if (const top_list_row* own = find_own_row())
        owner.rating_id = static_cast<int>(own - top->list.data()) + 1;
}

// Moves just the player's row after its rating has changed. The top must be present, `own` must be
// an element of its list, and the other rows must already be in falling order. Afterwards the
// reference may name a different row, as the rows have moved beneath it.
void competition_data::place_own_row(top_list_row& own)
{
    std::vector<top_list_row>& list = top->list;
    const auto at = list.begin() + (&own - list.data());
    const amount rating = own.rating;
    // Of equal ratings the row that stood first stays first, as in a stable sort.
    const auto overtaken =
        std::partition_point(list.begin(), at, [&](const auto& row) { return row.rating >= rating; });
    const auto behind = std::partition_point(at + 1, list.end(), [&](const auto& row) { return row.rating > rating; });
    auto placed = at;
    if (overtaken != at)
        placed = std::rotate(overtaken, at, at + 1) - 1;
    else if (behind != at + 1)
        placed = std::rotate(at, at + 1, behind);
    owner.rating_id = static_cast<int>(placed - list.begin()) + 1;
}

// Expects owner.rating_id to be the new rank already. A climb from 5 to 3 marks the rows now at 4
// and 5; a fall or an unchanged rank marks none.
void competition_data::mark_passed_rows(int old_rating_id)
{
    for (int position = owner.rating_id + 1; position <= old_rating_id; ++position)
        if (top_list_row* passed = row_at(position))
            passed->rank_diffs.g_place = 1;
}

// The slot must hold a record; a default one does not, so callers test the slot first.
const competition_data& competition_slot::operator*() const
{
    return m_record->get();
}

// Const because the slot itself does not change. Copies of a slot share one record, so they all
// see what is written.
competition_data& competition_slot::write(code_place where) const
{
    return m_record->write(where);
}

competition_slot create_competition_data(std::string_view competition_type, std::string owner_uid)
{
    competition_data first;
    first.competition_type = std::string(competition_type);
    first.owner.uid = std::move(owner_uid);
    return make_competition_slot(std::move(first));
}

competition_slot make_competition_slot(competition_data first)
{
    competition_slot record;
    // Built before `first` is moved into the record, as it reads the type from it.
    std::string name = first.competition_type + " slot";
    record.m_record = std::make_shared<kept_record<competition_data>>(std::move(name),
        beneath_answers{[](const competition_data& before, const competition_data& after, const competition_data& now) {
            return std::optional(beneath_answers_of(before, after, now));
        }},
        std::move(first));
    return record;
}

} // namespace city::competitions
