/*
 * Builds competition records from an array of standings and renews them in place. The parsers
 * share collect, which filters the standings, reads them into entries and sorts them, so that the
 * record's owner carries the standing of the competition that ends last; league settings are
 * looked up only after that, by the owner's league. Clan parsers may also carry a top over from
 * the previous record. slot_renewal changes entries of existing records and puts off the sorting
 * until it is destroyed.
 */
#include "competitions/manager/competition_slot_parser.h"

#include "engine/competitions/competition_config.h"
#include "engine/competitions/competition_registry.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/quests/quests_processor.h"

namespace city::competitions {
namespace {

// The owner's uid is set before the sort, which then copies the first entry's standing into the
// owner. With no matching standing the owner keeps its default standing.
template <class Test>
competition_data collect(std::string_view competition_type, json_view standings, Test belongs)
{
    competition_data record;
    record.competition_type = std::string(competition_type);
    record.owner.uid = game().owner_id;
    for (const json_view standing : standings.elements())
        if (belongs(standing["id"].integer()))
            record.owner_array.push_back(read_competition_entry(standing));
    sort_competition_data(record);
    return record;
}

// Needs a record that collect has finished, since the league comes from the owner chosen by the
// sort. A null config gives null.
const competition_league_item* find_league(const competition_config* config, const competition_data& record)
{
    return config ? config->find_league(record.owner.league) : nullptr;
}

void read_reward_thresholds(competition_data& record, const competition_league_item& league)
{
    record.min_points_for_reward = league.min_points_for_reward.value_or(0);
    record.points_progress_reward = league.get_points_progress_reward();
}

// has_mark is a plain function pointer, so the callers' lambdas can capture nothing. A standing
// whose competition is unknown or has no base quest is logged and left out; one that merely lacks
// the mark is left out silently.
competition_slot parse_personal_competitions(std::string_view competition_type, json_view standings,
    const competition_config* config, bool (*has_mark)(const vorn_quest&))
{
    competition_data record = collect(competition_type, standings, [&](vorn_quest_id id) {
        const competition_info* competition = competition_manager().get_competition(id);
        if (competition && competition->quest_event_base)
            return has_mark(*competition->quest_event_base);
        conlog("[competition_scripting_manager] {}: competition {} has no quest", competition_type, id);
        return false;
    });
    if (const competition_league_item* league = find_league(config, record))
        read_reward_thresholds(record, *league);
    return make_competition_slot(std::move(record));
}

bool is_clan_competition(vorn_quest_id id)
{
    const vorn_quest* quest = quests_processor().get_quest_by(id);
    if (quest && quest->facet<competition_quest_info>().group_competition)
        return has_event_type(*quest, neighborhood_competition_type);
    conlog("[competition_scripting_manager] competition {} has no group competition quest", id);
    return false;
}

// The top is worth keeping only if it was requested and is held, and the owner's competition,
// group and league are all unchanged; a move to another league, for one, drops it.
bool has_top_for(const competition_data& previous, const competition_owner& owner)
{
    const competition_owner& before = previous.owner;
    return previous.post_request_sent && previous.top && before.id == owner.id && before.group == owner.group &&
        before.league == owner.league;
}

} // namespace

competition_slot parse_military_competitions(json_view standings)
{
    return parse_personal_competitions(military_competition_type, standings, get_military_competition_config(),
        [](const vorn_quest& quest) { return quest.facet<competition_quest_info>().military_competition; });
}

competition_slot parse_railway_competitions(json_view standings)
{
    return parse_personal_competitions(railway_competition_type, standings, get_railway_competition_config(),
        [](const vorn_quest& quest) { return quest.facet<competition_quest_info>().railway_competition; });
}

competition_slot parse_factories_competitions(json_view standings)
{
    return parse_personal_competitions(factories_competition_type, standings, get_factories_competition_config(),
        [](const vorn_quest& quest) { return has_event_type(quest, factories_competition_type); });
}

namespace {

/// None when none of the competitions is a clan one.
std::optional<competition_data> collect_clan_competitions(json_view standings, const competition_slot& previous)
{
    competition_data record = collect(neighborhood_competition_type, standings, is_clan_competition);
    if (record.owner_array.empty())
        return std::nullopt;
    if (const competition_league_item* league = find_league(get_group_competition_config(), record))
        record.progress_quests = league->find_progress_quests();
    if (previous && has_top_for(*previous, record.owner)) {
        record.post_request_sent = true;
        record.top = previous->top;
    }
    return record;
}

} // namespace

competition_slot parse_group_competitions(json_view standings, const competition_slot& previous)
{
    std::optional<competition_data> record = collect_clan_competitions(standings, previous);
    return record ? make_competition_slot(std::move(*record)) : nullptr;
}

// The previous record is read below without a null check because collect sets no top: one that is
// present was taken over from previous, which therefore exists.
competition_slot parse_neighborhood_competitions(json_view standings, const competition_slot& previous)
{
    std::optional<competition_data> record = collect_clan_competitions(standings, previous);
    if (!record)
        return nullptr;
    record->show_owner_in_top = false;
    // The clan's points may have come with the top that was taken over.
    if (record->top && record->owner.group_rating == 0)
        record->owner.group_rating = previous->owner.group_rating;
    return make_competition_slot(std::move(*record));
}

competition_entry read_competition_entry(json_view standing)
{
    competition_entry entry{competition_standing(standing), game().owner_id};
    // An entry without a quest keeps its default end time, and that value decides its place in the
    // sort.
    if (const vorn_quest* quest = quests_processor().get_quest_by(entry.id))
        entry.end_date_time = quest->end_date_time;
    return entry;
}

void sort_competition_data(competition_data& record)
{
    // End times 100, 300, 300 give the order second, third, first: the stable sort keeps equal
    // times as they were listed, and the owner takes the second's standing. The entries are
    // indexed after the sort because it moves them.
    std::ranges::stable_sort(record.owner_array, std::greater(), &competition_entry::end_date_time);
    record.index_entries();
    if (!record.owner_array.empty())
        static_cast<competition_standing&>(record.owner) = record.owner_array.front();
}

bool has_event_type(const vorn_quest& quest, std::string_view event_type)
{
    return quest.field_updates && quest.field_updates->event_type == event_type;
}

slot_renewal::slot_renewal(std::initializer_list<competition_slot> slots)
{
    // The competitions' map holds pointers into this vector, so it must not reallocate while slots
    // are added. Null slots are skipped, which leaves the reserved size sufficient.
    m_slots.reserve(slots.size());
    for (const competition_slot& record : slots) {
        if (!record)
            continue;
        slot_order& slot = m_slots.emplace_back(slot_order{record, {}});
        for (std::size_t position = 0; position < record->owner_array.size(); ++position) {
            const competition_entry& entry = record->owner_array[position];
            // An entry enters the end-time order even if an earlier slot already claims its
            // competition, because it still competes to be this slot's owner. The map keeps the
            // first slot's claim, and repeats within that slot add their positions.
            slot.by_end.emplace(entry.end_date_time, position);
            placed& place = m_competitions.try_emplace(entry.id, placed{&slot, {}}).first->second;
            if (place.slot == &slot)
                place.positions.push_back(position);
        }
    }
}

// Sorting waits until here because the stored positions refer to the unsorted arrays; a sort
// between two renewals would make them point at other entries.
slot_renewal::~slot_renewal()
{
    for (const slot_order& slot : m_slots)
        if (slot.renewed)
            sort_competition_data(slot.record.write());
}

competition_slot slot_renewal::slot_of(std::int64_t competition_id) const
{
    const auto found = m_competitions.find(competition_id);
    return found == m_competitions.end() ? nullptr : found->second.slot->record;
}

void slot_renewal::renew(const competition_entry& renewed)
{
    const auto found = m_competitions.find(renewed.id);
    if (found == m_competitions.end())
        return;
    slot_order& slot = *found->second.slot;
    competition_data& record = slot.record.write();
    std::vector<competition_entry>& entries = record.owner_array;
    for (const std::size_t position : found->second.positions) {
        // The old key must go before the entry is overwritten, as it is built from the old end
        // time. With ends 300 and 200, renewing position 1 to 400 turns the order into (400, 1),
        // (300, 0): the owner then comes from position 1, though the array itself is not yet
        // sorted.
        slot.by_end.erase({entries[position].end_date_time, position});
        entries[position] = renewed;
        slot.by_end.emplace(renewed.end_date_time, position);
    }
    slot.renewed = true;
    // The entry that a stable sort would put first.
    static_cast<competition_standing&>(record.owner) = entries[slot.by_end.begin()->second];
}

} // namespace city::competitions
