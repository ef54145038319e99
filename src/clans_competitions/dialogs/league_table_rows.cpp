/*
 * Turns a group top and the league's settings into ordered clans and one flat list of rows for the
 * table. top_data_sort is the entry: it sorts the clans, gives them places and reward groups,
 * decides each clan's move between leagues, and lays out a block of rows per group. The league,
 * reward and threshold lines are inserted afterwards, because their spots are found by scanning
 * the finished rows. Rows point to clans by index, so the clans must not be reordered once rows
 * exist. For some leagues the blocks are collapsed to stretches of clans around the points of
 * interest.
 */
#include "clans_competitions/dialogs/league_table_rows.h"

#include "engine/log.h"
#include "support/text.h"

namespace city::clans_competitions {
namespace {

using enum league_row_kind;
using move = next_league_competition;

constexpr prefixed_error log_error{"[clans_competitions] [ui_clans_competitions_page_main] "};

/// The keys of a condition record, in the order in which they are tested and shown.
enum class condition_key {
    min_points,
    min_group_place,
    min_reward_place,
    max_points,
    max_group_place,
    max_reward_place
};

// Ties a settings key to its test and to the field that the lines show, so testing and showing
// share one table.
struct key_field {
    std::string_view name;
    condition_key key;
    std::optional<double> league_condition::*member;
};

// A new key needs an entry here and a case in `passes`.
constexpr std::array<key_field, 6> condition_keys = {{
    {"min_points", condition_key::min_points, &league_condition::min_points},
    {"min_group_place", condition_key::min_group_place, &league_condition::min_group_place},
    {"min_reward_place", condition_key::min_reward_place, &league_condition::min_reward_place},
    {"max_points", condition_key::max_points, &league_condition::max_points},
    {"max_group_place", condition_key::max_group_place, &league_condition::max_group_place},
    {"max_reward_place", condition_key::max_reward_place, &league_condition::max_reward_place},
}};

/// Whether a clan passes one test of a condition. A passing stay test keeps it in the league; a passing move-on test
/// keeps it from moving on. The place tests agree with what the lines show: places 1 to M - 1 are above the line.
bool passes(condition_key key, double value, const league_clan& clan)
{
    const double points = clan.entry.rating_exp;
    const auto& reward_place = clan.unique_position;
    switch (key) {
    case condition_key::min_points: return points >= value;
    case condition_key::max_points: return points <= value;
    // Strictly below the value: with 4, places 1 to 3 pass and place 4 fails. The max test takes
    // the other side, from 4 on.
    case condition_key::min_group_place: return static_cast<double>(clan.counter) < value;
    // A clan that has not reached the points for a reward place has none, and fails.
    case condition_key::min_reward_place: return reward_place && static_cast<double>(*reward_place) < value;
    // A clan without points passes whatever its place, so this test keeps it from moving on.
    case condition_key::max_group_place: return static_cast<double>(clan.counter) >= value || points == 0;
    // Having no reward place counts as standing below the line.
    case condition_key::max_reward_place: return !reward_place || static_cast<double>(*reward_place) >= value;
    }
    return false;
}

/// Runs the tests of a condition list in order: the first that passes gives `on_pass`, each that fails `on_fail`.
move run_tests(json_view records, const league_clan& clan, move result, move on_pass, move on_fail)
{
    // One passing test is enough. With min_points 100 and min_group_place 5, a clan with 80 points
    // in place 3 fails the first test and passes the second, so it gets `on_pass`. A list without
    // any known key returns `result` unchanged.
    for (const json_view record : records.elements())
        for (const key_field& field : condition_keys)
            if (const std::optional<double> value = record[field.name].as_number()) {
                if (passes(field.key, *value, clan))
                    return on_pass;
                result = on_fail;
            }
    return result;
}

extra_reward_list reward_list_of(json_view list)
{
    extra_reward_list rewards;
    for (const json_view entry : list.elements()) {
        name_map<amount> items;
        for (const auto& [name, quantity] : entry.members())
            items[std::string(name)] = quantity.integer();
        rewards.push_back(std::move(items));
    }
    return rewards;
}

/// The lines' conditions, and whether an extra reward went onto one of them.
bool fill_condition(
    json_view records, const std::vector<std::pair<std::string, extra_reward_list>>& extra, league_condition& condition)
{
    bool attached = false;
    // An extra reward can join a line only when a single record describes it; with several records
    // the line stands for more than one condition.
    const bool single = records.elements().size() == 1;
    for (const json_view record : records.elements())
        for (const key_field& field : condition_keys) {
            const std::optional<double> value = record[field.name].as_number();
            if (!value)
                continue;
            // When several records hold the same key, the last value is the one shown.
            condition.*field.member = *value;
            if (!single || (field.key != condition_key::min_points && field.key != condition_key::max_points))
                continue;
            for (const auto& [threshold, rewards] : extra)
                if (to_number(threshold) == *value + 1) {
                    condition.extra_reward = rewards;
                    attached = true;
                }
        }
    return attached;
}

/// The lines' conditions and every clan's move; true when an extra reward went onto a line.
bool set_league_condition(
    league_table& table, json_view conditions, const std::vector<std::pair<std::string, extra_reward_list>>& extra)
{
    const json_view min_conditions = conditions["min_conditions"];
    const json_view max_conditions = conditions["max_conditions"];
    bool extra_attached = fill_condition(min_conditions, extra, table.current_league_condition);
    // The non-short-circuit `|=` matters, since the second call must fill its condition even when
    // the first already attached a reward.
    extra_attached |= fill_condition(max_conditions, extra, table.next_league_condition);
    for (league_clan& clan : table.clans) {
        move result = move::league_none;
        // With min_points 100 and max_points 500, a clan with 50 points fails the stay test and
        // goes to prev_league, one with 300 passes both and stays, and one with 700 fails the max
        // test and goes to next_league.
        if (!min_conditions.elements().empty())
            result = run_tests(min_conditions, clan, result, move::current_league, move::prev_league);
        // A clan that is already leaving is not tested for moving on, which would otherwise
        // overwrite its result.
        if (result != move::prev_league && !max_conditions.elements().empty())
            result = run_tests(max_conditions, clan, result, move::current_league, move::next_league);
        clan.next_league = result;
    }
    return extra_attached;
}

bool check_exists_position(const league_table& table, int group)
{
    return std::ranges::any_of(table.clans, [group](const league_clan& clan) { return clan.position == group; });
}

bool check_exists_tail_no_reward_line(const league_table& table)
{
    return std::ranges::any_of(table.clans, [](const league_clan& clan) { return !clan.position; });
}

/// Dense places: the highest points get 1, each next lower value the next number.
std::map<double, std::int64_t, std::greater<>> get_position_by_exp(const std::vector<league_clan>& clans)
{
    // Equal points share one entry, and the descending key order makes the numbering below run
    // from the best down: 90, 90 and 70 points give places 1, 1 and 2.
    std::map<double, std::int64_t, std::greater<>> places;
    for (const league_clan& clan : clans)
        places.try_emplace(clan.entry.rating_exp, 0);
    std::int64_t place = 0;
    for (auto& [points, number] : places)
        number = ++place;
    return places;
}

double get_rating_scores(json_view table, std::int64_t place)
{
    // Both ends of an entry count, and the first entry that holds the place wins. A place outside
    // the table scores 0.
    for (const json_view entry : table.elements())
        if (entry["min_group_place"].integer() <= place && entry["max_group_place"].integer() >= place)
            return entry["rating_score"].number();
    return 0;
}

std::vector<place_reward> rewards_of_group(json_view group)
{
    std::vector<place_reward> rewards;
    for (const auto& [name, reward] : group["user_rewards"].members())
        rewards.push_back({.name = std::string(name),
            .quantity = reward["quantity"].integer(),
            .order = reward["order"].as_number()});
    // Sorting needs an order on every reward, as the projection reads it unchecked. If one lacks
    // it, the order of the settings is kept.
    if (std::ranges::all_of(rewards, [](const place_reward& each) { return each.order.has_value(); }))
        std::ranges::stable_sort(rewards, {}, [](const place_reward& each) { return *each.order; });
    return rewards;
}

bool is_clan_row(const league_row& row)
{
    return row.type_line == user_info;
}

/// Below the row at `at`, or below the separator that directly follows it.
std::size_t below(const std::vector<league_row>& rows, std::size_t at)
{
    // Keeps a line from landing between a block's last clan and its closing frame: for a clan at 4
    // with a separator at 5 the result is 6, without the separator it is 5.
    return at + 1 < rows.size() && rows[at + 1].type_line == separate_line ? at + 2 : at + 1;
}

void insert(std::vector<league_row>& rows, std::size_t at, league_row row)
{
    // An index past the end appends. Inserting invalidates references into the rows, so callers
    // finish with theirs first.
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(std::min(at, rows.size())), std::move(row));
}

/// The stretches of one block of clans: a reward group's, or those in no group.
struct block_record {
    // Positions count from 1 in the sorted clans. An empty `first` means that the block has no
    // clans, and then none of its stretches is set.
    std::optional<std::int64_t> first;
    std::int64_t last = 0;
    std::optional<clan_range> start_range;
    std::optional<clan_range> end_range;
    std::optional<clan_range> own_range;
    std::optional<clan_range> current_league_line;
    // The stretch around the first clan in no group whose points are below the minimum for a
    // reward place.
    std::optional<clan_range> min_points_for_place_line;
    std::vector<clan_range> ranges;
};

using combined_range_logic::max_group_idx_show_all_state;
using combined_range_logic::range_length;
/// The key of the clans in no reward group; the groups count from 1.
constexpr int no_reward_block = 0;

clan_range raised(clan_range range, std::int64_t first)
{
    // Limits the start alone; an end that runs past the block is cut in set_group_place_ranges.
    range._begin = std::max(range._begin, first);
    return range;
}

void set_start_end_own_ranges(block_record& block, std::int64_t position, bool is_own)
{
    // Positions must come in ascending order: the first call fixes the start and each later one
    // moves the end. With a range_length of 3, a block from 11 to 20 starts with 11 to 13 and ends
    // with 18 to 20, and an own clan at 15 adds 12 to 18.
    if (!block.first) {
        block.first = position;
        block.start_range = clan_range{position, position + range_length - 1};
    }
    block.last = position;
    block.end_range = clan_range{position - range_length + 1, position};
    if (is_own)
        block.own_range = raised({position - range_length, position + range_length}, *block.first);
}

void set_group_place_ranges(int block_key, block_record& block, std::vector<clan_range> prepare_range)
{
    // The leading reward groups are listed whole, whatever stretches were prepared. The clans in
    // no group do not get this, though their key 0 is below the limit too.
    if (block_key != no_reward_block && block_key <= max_group_idx_show_all_state) {
        block.ranges = {{*block.first, block.last}};
        return;
    }
    // Cutting to the block keeps a stretch from listing clans of its neighbours. It also evens out
    // short blocks, where the start stretch runs past the last clan and the end stretch begins
    // before the first.
    for (clan_range& each : prepare_range) {
        each._begin = std::max(each._begin, *block.first);
        each._end = std::min(each._end, block.last);
    }
    block.ranges = combine_nearest_range(prepare_range);
}

/// In the last league: the stretches of every block that its rows list.
std::map<int, block_record> set_ranges(
    const league_table& table, json_view groups, double min_points_for_place, const std::string& own_id)
{
    std::map<int, block_record> map_group_place;
    const std::vector<json_view> group_list = groups.elements();
    // Every group gets an entry, so a group without clans has an empty block that adds no rows.
    for (int j = 1; j <= static_cast<int>(group_list.size()); ++j)
        map_group_place[j];
    map_group_place[no_reward_block];

    const auto count = static_cast<std::int64_t>(table.clans.size());
    for (std::int64_t p = 1; p <= count; ++p) {
        const league_clan& clan = table.clans[static_cast<std::size_t>(p - 1)];
        const bool is_own = clan.entry.neighborhood_id == own_id;
        if (clan.min_points_for_place && clan.unique_position)
            for (int j = 1; j <= static_cast<int>(group_list.size()); ++j) {
                const json_view group = group_list[static_cast<std::size_t>(j - 1)];
                if (group["min_group_place"].integer() <= *clan.unique_position &&
                    group["max_group_place"].integer() >= *clan.unique_position)
                    set_start_end_own_ranges(map_group_place[j], p, is_own);
            }
        // Covers clans below the points minimum as well as those whose place no group includes.
        if (!clan.position)
            set_start_end_own_ranges(map_group_place[no_reward_block], p, is_own);
    }
    for (auto& [key, block] : map_group_place) {
        if (key == no_reward_block || !block.first)
            continue;
        // Start, own and end are already ordered by where they begin, as combine_nearest_range
        // needs, so no sort is required here.
        std::vector<clan_range> prepare_range{*block.start_range};
        if (block.own_range)
            prepare_range.push_back(*block.own_range);
        prepare_range.push_back(*block.end_range);
        set_group_place_ranges(key, block, std::move(prepare_range));
    }

    block_record& rest = map_group_place[no_reward_block];
    if (!rest.first)
        return map_group_place;
    bool threshold_found = false;
    // Looks at neighbouring pairs, clan i and the one after it, and so stops one short of the last
    // clan.
    for (std::int64_t i = 1; i < count; ++i) {
        const league_clan& clan = table.clans[static_cast<std::size_t>(i - 1)];
        const league_clan& next = table.clans[static_cast<std::size_t>(i)];
        if (clan.next_league == move::current_league && next.next_league == move::prev_league && !clan.position &&
            !next.position)
            rest.current_league_line = raised({i - range_length + 1, i + range_length}, *rest.first);
        if (!threshold_found && clan.entry.rating_exp < min_points_for_place && !clan.position) {
            // Here clan i is the first one below the minimum, so the stretch is one lower than for
            // the league line: i = 20 gives 17 to 22. Only the first such clan counts.
            rest.min_points_for_place_line = raised({i - range_length, i + range_length - 1}, *rest.first);
            threshold_found = true;
        }
    }
    std::vector<clan_range> prepare_range;
    for (const auto& each :
        {rest.start_range, rest.own_range, rest.current_league_line, rest.min_points_for_place_line, rest.end_range})
        if (each)
            prepare_range.push_back(*each);
    // The own clan and the two lines can lie in any order, and merging compares neighbours only,
    // so the stretches are sorted by their start first.
    std::ranges::stable_sort(prepare_range, {}, &clan_range::_begin);
    set_group_place_ranges(no_reward_block, rest, std::move(prepare_range));
    return map_group_place;
}

/// The clans of a block's stretches, with a range separator between two stretches that are apart.
void add_range_in_all_top_list(const league_table& table, const block_record& block, std::vector<league_row>& rows)
{
    for (std::size_t at = 0; at < block.ranges.size(); ++at) {
        const clan_range& range = block.ranges[at];
        for (std::int64_t p = range._begin; p <= range._end; ++p)
            if (p >= 1 && p <= static_cast<std::int64_t>(table.clans.size()))
                rows.push_back({.type_line = user_info, .clan = static_cast<std::size_t>(p - 1)});
        if (at + 1 == block.ranges.size())
            break;
        const clan_range& next = block.ranges[at + 1];
        // The separator names places, not positions, because clans with equal points share a
        // place. If the places around the gap are 13 and 18, it shows 14 to 17.
        const auto counter_at = [&table](std::int64_t p) {
            const auto index = static_cast<std::size_t>(std::clamp<std::int64_t>(p, 1, std::ssize(table.clans)) - 1);
            return table.clans[index].counter;
        };
        rows.push_back({.type_line = separate_state_position_line,
            .start_range = counter_at(range._end) + 1,
            .end_range = counter_at(next._begin) - 1});
    }
}

void add_clans(const league_table& table, std::vector<league_row>& rows, const std::optional<int>& position)
{
    // An empty `position` selects the clans in no reward group. Going through the sorted clans
    // keeps them in order of points.
    for (std::size_t index = 0; index < table.clans.size(); ++index)
        if (table.clans[index].position == position)
            rows.push_back({.type_line = user_info, .clan = index});
}

void add_stay_line(league_table& table)
{
    std::vector<league_row>& rows = table.all_top_list;
    const bool no_reward_has_clans = check_exists_tail_no_reward_line(table);
    // Searches upward for the lowest clan that does not leave the league and puts the line below
    // it.
    for (std::size_t at = rows.size(); at-- > 0;) {
        const league_row& row = rows[at];
        const league_clan* clan = table.clan_of(row);
        const league_row line{.type_line = current_league, .condition = table.current_league_condition};
        if (clan && (clan->next_league == move::current_league || clan->next_league == move::next_league))
            return insert(rows, below(rows, at), line);
        // Reaching this header first means that no clan below it stays, so the line goes above the
        // header, and above the header's opening separator when there is one: with the header at 9
        // it is inserted at 8.
        if (row.type_line == no_reward)
            return insert(rows, no_reward_has_clans && at > 0 ? at - 1 : at, line);
    }
}

void add_move_on_line(league_table& table)
{
    std::vector<league_row>& rows = table.all_top_list;
    const league_row line{.type_line = next_league, .condition = table.next_league_condition};
    for (std::size_t at = rows.size(); at-- > 0;)
        if (const league_clan* clan = table.clan_of(rows[at]); clan && clan->next_league == move::next_league)
            return insert(rows, below(rows, at), line);
    // Nobody moves on, so the line opens the table and all clans are below it.
    insert(rows, 0, line);
}

/// True when the line was placed.
bool add_extra_reward_line(league_table& table, const std::vector<std::pair<std::string, extra_reward_list>>& extra)
{
    std::vector<league_row>& rows = table.all_top_list;
    const auto is_anchor = [](const league_row& row) { return is_clan_row(row) || row.type_line == next_league; };
    // add_move_on_line places its line in any case, so there is no anchor only in a collapsed
    // table without clan rows. The caller then goes on to the threshold line.
    if (std::ranges::none_of(rows, is_anchor))
        return false;
    // Of several thresholds the lowest gets the line.
    const auto& [threshold, rewards] = extra.front();
    const double points = to_number(threshold).value_or(0);
    const league_row line{.type_line = extra_rewards, .extra_reward = rewards, .reward_exp_value = threshold};
    const auto first_below = std::ranges::find_if(rows, [&](const league_row& row) {
        const league_clan* clan = table.clan_of(row);
        return clan && clan->entry.rating_exp < points;
    });
    if (first_below != rows.end()) {
        // From the first clan below the threshold, goes up to the nearest clan or move-on line and
        // inserts directly under it. With a threshold of 500 and clans at 700 and 450, the line
        // follows the 700 row.
        for (auto at = static_cast<std::size_t>(first_below - rows.begin()); at-- > 0;)
            if (is_anchor(rows[at])) {
                insert(rows, at + 1, line);
                return true;
            }
        insert(rows, 0, line);
        return true;
    }
    // No listed clan is below the threshold, so the line goes under the last anchor.
    for (std::size_t at = rows.size(); at-- > 0;)
        if (is_anchor(rows[at])) {
            insert(rows, at + 1, line);
            break;
        }
    return true;
}

void add_reward_threshold_line(league_table& table, double threshold)
{
    std::vector<league_row>& rows = table.all_top_list;
    std::vector<double> line_points;
    for (const league_row& row : rows)
        if ((row.type_line == current_league || row.type_line == next_league) && row.condition.min_points)
            line_points.push_back(*row.condition.min_points);
    // When the league lines already show this same value, a separate line would repeat it. The
    // check for an empty list is needed because all_of is true on one.
    if (!line_points.empty() && std::ranges::all_of(line_points, [&](double each) { return each == threshold; }))
        return;

    // Prefers the spot under the lowest listed clan that has the points but no reward group, and
    // marks the line gray.
    for (std::size_t at = rows.size(); at-- > 0;)
        if (const league_clan* clan = table.clan_of(rows[at]);
            clan && !clan->position && clan->entry.rating_exp >= threshold)
            return insert(
                rows, below(rows, at), {.type_line = min_points_for_place_reward, .points = threshold, .gray = true});
    const league_row line{.type_line = min_points_for_place_reward, .points = threshold};
    for (std::size_t at = 0; at < rows.size(); ++at) {
        // Otherwise the line goes above the no-reward header or the stay line, whichever comes
        // first from the top; for the header, also above its opening separator.
        if (rows[at].type_line == no_reward)
            return insert(rows, at > 0 && rows[at - 1].type_line == separate_line ? at - 1 : at, line);
        if (rows[at].type_line == current_league) {
            // The stay line is passed over when the clan right under it has enough points for a
            // place, since the threshold line would then stand above a clan that meets it.
            const league_clan* next = at + 1 < rows.size() ? table.clan_of(rows[at + 1]) : nullptr;
            if (!(next && next->min_points_for_place))
                return insert(rows, at, line);
        }
    }
}

} // namespace

json_view league_entry(json_view list, std::int64_t league)
{
    // The settings come in two shapes: an array indexed from 0 or an object keyed from 1. League 2
    // is read at index 2 or under the key "3".
    if (list.is_array())
        return list.at(league);
    return list[std::to_string(league + 1)];
}

std::vector<std::pair<std::string, extra_reward_list>> extra_rewards_of(json_view state_settings, std::int64_t league)
{
    std::vector<std::pair<std::string, extra_reward_list>> extra;
    for (const auto& [threshold, list] : league_entry(state_settings["extra_rewards_for_leagues"], league).members())
        extra.emplace_back(std::string(threshold), reward_list_of(list));
    // Sorted by number, since as text "1000" would come before "500".
    std::ranges::stable_sort(extra, {}, [](const auto& each) { return to_number(each.first); });
    return extra;
}

std::vector<clan_range> combine_nearest_range(const std::vector<clan_range>& prepare_range)
{
    using namespace combined_range_logic;
    // A stretch A and the candidate B after it: the same, one that grows when they overlap or touch, or both.
    const auto combine = [](const clan_range& a, const clan_range& b) -> std::vector<clan_range> {
        if (a == b)
            return {a};
        // The + 1 also joins stretches that touch: 1 to 3 and 4 to 6 become 1 to 6, while 1 to 3
        // and 5 to 7 stay apart because 4 is hidden.
        if (b._begin <= a._end + 1)
            return {{a._begin, std::max(a._end, b._end)}};
        return {a, b};
    };
    if (prepare_range.size() < second_range_idx)
        return prepare_range;
    std::vector<clan_range> ranges = combine(prepare_range[first_range_idx - 1], prepare_range[second_range_idx - 1]);
    for (std::size_t idx = start_remining_range_idx; idx <= prepare_range.size(); ++idx) {
        // Only the last result is compared with the next candidate, so the input has to be sorted
        // by start.
        const clan_range last = ranges.back();
        ranges.pop_back();
        for (const clan_range& each : combine(last, prepare_range[idx - 1]))
            ranges.push_back(each);
    }
    return ranges;
}

league_table top_data_sort(const group_top& top, std::int64_t league, const std::string& own_neighborhood_id)
{
    league_table table;
    if (!top.top_list)
        return table;
    const json_view settings = top.state_settings.view();
    const json_view conditions = league_entry(settings["leagues_conditions"], league);
    const json_view groups = league_entry(settings["rewards_for_leagues"], league);
    if (!conditions.is_object() || !groups.is_array()) {
        log_error(fmt::format("[top_data_sort] the settings have no conditions or rewards for league {}", league));
        // Returned before any clan is added, so missing settings give an empty table rather than
        // rows without groups.
        return table;
    }

    for (const group_top_row& entry : *top.top_list)
        table.clans.push_back({.entry = entry});
    // Equal points are ordered by id, descending, so the same top gives the same row order
    // whatever order it came in.
    std::ranges::stable_sort(table.clans, [](const league_clan& a, const league_clan& b) {
        if (a.entry.rating_exp != b.entry.rating_exp)
            return a.entry.rating_exp > b.entry.rating_exp;
        return a.entry.neighborhood_id > b.entry.neighborhood_id;
    });

    const double min_points_for_place = conditions["min_points_for_place"].number();
    const json_view rating_table = league_entry(settings["rating_scores_for_leagues"], league);
    const auto places = get_position_by_exp(table.clans);
    std::int64_t counter = 0;
    for (league_clan& clan : table.clans) {
        const double points = clan.entry.rating_exp;
        const std::int64_t place = places.at(points);
        clan.min_points_for_place = points >= min_points_for_place;
        if (clan.min_points_for_place)
            clan.unique_position = place;
        // Clans with points share dense places, while those without are counted on one by one:
        // points 90, 90, 70, 0 and 0 give counters 1, 1, 2, 3 and 4.
        counter = points > 0 ? place : counter + 1;
        clan.counter = counter;
        clan.rating_score = points > 0 ? get_rating_scores(rating_table, place) : 0;
    }

    const std::vector<json_view> group_list = groups.elements();
    std::vector<int> group_counts(group_list.size(), 0);
    for (league_clan& clan : table.clans) {
        if (!clan.unique_position)
            continue;
        // A group includes both of its end places, and `position` counts groups from 1. A clan
        // whose place no group covers keeps it empty and is listed under the no-reward header.
        for (std::size_t j = 0; j < group_list.size(); ++j)
            if (group_list[j]["min_group_place"].integer() <= *clan.unique_position &&
                group_list[j]["max_group_place"].integer() >= *clan.unique_position) {
                clan.position = static_cast<int>(j + 1);
                ++group_counts[j];
            }
    }

    const auto extra = extra_rewards_of(settings, league);
    // Must follow the loops above, as the tests read counter and unique_position.
    const bool extra_attached = set_league_condition(table, conditions, extra);

    const bool collapsed = combined_range_logic::is_active(league);
    std::map<int, block_record> map_group_place;
    // Needs every clan's next_league, since one stretch surrounds the boundary between staying and
    // leaving.
    if (collapsed)
        map_group_place = set_ranges(table, groups, min_points_for_place, own_neighborhood_id);

    for (const league_clan& clan : table.clans)
        if (clan.entry.neighborhood_id == own_neighborhood_id) {
            table.own_next_league = clan.next_league;
            table.own_neighborhood_id = clan.entry.neighborhood_id;
            break;
        }

    std::vector<league_row>& rows = table.all_top_list;
    for (std::size_t j = 0; j < group_list.size(); ++j) {
        const int index = static_cast<int>(j + 1);
        // A group with clans is framed by separators above its header and below its clans; a group
        // without clans is a bare header.
        const bool has_clans = check_exists_position(table, index);
        if (has_clans)
            rows.push_back({.type_line = separate_line});
        rows.push_back({.type_line = position,
            .value = index,
            .min = group_list[j]["min_group_place"].integer(),
            .max = group_list[j]["max_group_place"].integer(),
            .reward = rewards_of_group(group_list[j]),
            .tail = has_clans,
            .position_quantity = group_counts[j]});
        if (collapsed)
            add_range_in_all_top_list(table, map_group_place[index], rows);
        else
            add_clans(table, rows, index);
        if (has_clans)
            rows.push_back({.type_line = separate_line});
    }

    const bool no_reward_has_clans = check_exists_tail_no_reward_line(table);
    if (no_reward_has_clans)
        rows.push_back({.type_line = separate_line});
    // Added even when there are no clans under it, which gives add_stay_line a place to stop at.
    rows.push_back({.type_line = no_reward, .tail = no_reward_has_clans, .points = min_points_for_place});
    if (collapsed)
        add_range_in_all_top_list(table, map_group_place[no_reward_block], rows);
    else
        add_clans(table, rows, std::nullopt);
    if (no_reward_has_clans)
        rows.push_back({.type_line = separate_line});

    rows.push_back({.type_line = prev_league});
    // The inserts build on one another: the extra reward line uses the move-on line as an anchor,
    // and the threshold line compares itself with the conditions on both league lines, so it comes
    // last.
    add_stay_line(table);
    if (!collapsed)
        add_move_on_line(table);
    // An extra reward already shown on a league line gets no line of its own. When a separate one
    // is placed, the threshold line is left out.
    if (!extra.empty() && !extra_attached && add_extra_reward_line(table, extra))
        return table;
    add_reward_threshold_line(table, min_points_for_place);
    return table;
}

} // namespace city::clans_competitions
