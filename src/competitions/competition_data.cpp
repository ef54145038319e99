#include "competitions/competition_data.h"

#include "engine/model/game.h"
#include "support/containers.h"

namespace city::competitions {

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

top_list_row* competition_data::row_at(int position)
{
    return top ? element_at(top->list, position - 1) : nullptr;
}

top_list_row* competition_data::find_own_row()
{
    return top ? find_first(top->list, [](const top_list_row& row) { return row.uid == game().owner_id; }) : nullptr;
}

const competition_entry* competition_data::find_entry(std::int64_t competition_id) const
{
    const auto found = m_entry_positions.find(competition_id);
    if (found != m_entry_positions.end() && found->second < owner_array.size() &&
        owner_array[found->second].id == competition_id)
        return &owner_array[found->second];
    // Not indexed, or the entries have changed since.
    return find_first(owner_array, [&](const competition_entry& entry) { return entry.id == competition_id; });
}

void competition_data::index_entries()
{
    m_entry_positions.clear();
    for (std::size_t position = 0; position < owner_array.size(); ++position)
        m_entry_positions.try_emplace(owner_array[position].id, position);
}

void competition_data::sort_top()
{
    if (!top)
        return;
    std::ranges::stable_sort(top->list, std::greater(), &top_list_row::rating);
    if (const top_list_row* own = find_own_row())
        owner.rating_id = static_cast<int>(own - top->list.data()) + 1;
}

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

void competition_data::mark_passed_rows(int old_rating_id)
{
    for (int position = owner.rating_id + 1; position <= old_rating_id; ++position)
        if (top_list_row* passed = row_at(position))
            passed->rank_diffs.g_place = 1;
}

competition_slot create_competition_data(std::string_view competition_type, std::string owner_uid)
{
    auto record = std::make_shared<competition_data>();
    record->competition_type = competition_type;
    record->owner.uid = std::move(owner_uid);
    return record;
}

} // namespace city::competitions
