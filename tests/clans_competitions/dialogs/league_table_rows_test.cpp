/*
 * Checks how a league's ranking becomes table rows, without opening a window. Small helpers build
 * the clans and the settings as JSON; top_data_sort orders the clans, gives them places and moves
 * and lays out the rows, which are then turned into short words so that a whole layout is compared
 * at once. The settings lists are indexed by league, so a test gets rows only when it passes the
 * league that its settings describe. The last league has longer settings of its own, because there
 * only stretches of a large group are listed, and the merging of such stretches is tested
 * separately at the end.
 */
#include "clans_competitions/dialogs/league_table_rows.h"
#include "harness/game_test.h"

namespace city::clans_competitions {
namespace {

using enum league_row_kind;
using move = next_league_competition;

// The least that a clan needs to be ranked; group_of makes up the name from the id.
struct clan_points {
    std::string id;
    double points;
};

// The clans are entered in the order given, so a test can pass them unsorted and see top_data_sort
// order them.
group_top group_of(const std::vector<clan_points>& clans, std::string_view league_settings)
{
    group_top top;
    // The list is optional and has to exist before the loop adds to it through the arrow.
    top.top_list.emplace();
    for (const auto& [id, points] : clans)
        top.top_list->push_back({.neighborhood_id = id, .name = "Clan " + id, .rating_exp = points});
    // The parse result is dereferenced unchecked, so the settings text must be valid JSON.
    top.state_settings = *json_value::parse(league_settings);
    return top;
}

/// Settings of league 1, the second entry of each list.
std::string league_one(std::string_view conditions, std::string_view groups, std::string_view extra = "null")
{
    // The leading null of each list stands for league 0 and moves the real settings to index 1.
    // Places 1 and 2 earn 40 rating points and places 3 to 9 earn 10. The pieces passed in are
    // inserted as they are, so their braces are single while those of this format string are
    // doubled.
    return fmt::format(R"({{"leagues_conditions": [null, {}], "rewards_for_leagues": [null, {}],
        "rating_scores_for_leagues": [null, [{{"min_group_place": 1, "max_group_place": 2, "rating_score": 40}},
                                             {{"min_group_place": 3, "max_group_place": 9, "rating_score": 10}}]],
        "extra_rewards_for_leagues": [null, {}]}})",
        conditions, groups, extra);
}

// Place 1 forms the first group and places 2 and 3 the second; from place 4 on there is no reward
// group.
constexpr std::string_view two_groups = R"([{"min_group_place": 1, "max_group_place": 1, "user_rewards": {}},
    {"min_group_place": 2, "max_group_place": 3, "user_rewards": {}}])";

/// The rows as short words: a clan by its id, a line by its kind.
std::vector<std::string> words(const league_table& table)
{
    std::vector<std::string> result;
    for (const league_row& row : table.all_top_list) {
        // The switch has no default, so a compiler that warns about unhandled enumerators points
        // here when a new kind of row is added. Without a case such a row would be missing from
        // the words unnoticed.
        switch (row.type_line) {
        case user_info: result.push_back(table.clans[row.clan].entry.neighborhood_id); break;
        case position: result.push_back(fmt::format("group {}", row.value)); break;
        case separate_line: result.push_back("-"); break;
        case no_reward: result.push_back("no reward"); break;
        case prev_league: result.push_back("leave"); break;
        case current_league: result.push_back("stay"); break;
        case next_league: result.push_back("move on"); break;
        case extra_rewards: result.push_back("extra " + row.reward_exp_value); break;
        case min_points_for_place_reward: result.push_back(row.gray ? "threshold gray" : "threshold"); break;
        case separate_state_position_line:
            result.push_back(fmt::format("{} ... {}", row.start_range, row.end_range));
            break;
        }
    }
    return result;
}

// The id must be in the table, as the result of the search is dereferenced unchecked. The
// reference points into the table, which therefore has to outlive it.
const league_clan& clan(const league_table& table, std::string_view id)
{
    return *std::ranges::find(table.clans, id, [](const league_clan& each) { return each.entry.neighborhood_id; });
}

class league_table_rows_test : public game_test {};

TEST_F(league_table_rows_test, equal_points_share_a_place_and_clans_without_points_are_counted_on)
{
    // The clans come in mixed order. Those with 50 points share place 1 and the next place is 2,
    // not 3. The two with 0 points are equal as well but get 2 and 3, because sharing a place
    // takes points. Equal clans stand in descending order of their ids compared as text.
    const league_table table = top_data_sort(group_of({{"3", 0}, {"10", 50}, {"4", 0}, {"9", 50}},
                                                 league_one(R"({"min_points_for_place": 10})", two_groups)),
        1, "4");
    std::vector<std::string> order;
    std::vector<std::int64_t> counters;
    for (const league_clan& each : table.clans) {
        order.push_back(each.entry.neighborhood_id);
        counters.push_back(each.counter);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"9", "10", "4", "3"})) << "9 is greater than 10 as text";
    EXPECT_EQ(counters, (std::vector<std::int64_t>{1, 1, 2, 3}));
    EXPECT_EQ(clan(table, "9").rating_score, 40);
    EXPECT_EQ(clan(table, "10").position, 1);
    EXPECT_EQ(clan(table, "3").rating_score, 0);
    EXPECT_FALSE(clan(table, "3").unique_position);
    EXPECT_EQ(table.own_neighborhood_id, "4");
    // The second group, which nobody reached, keeps its header; the block without reward is always there. Without
    // conditions nobody moves: the stay line stands above that block, and the move-on line first.
    EXPECT_EQ(words(table),
        (std::vector<std::string>{"move on", "-", "group 1", "9", "10", "-", "group 2", "threshold", "stay", "-",
            "no reward", "4", "3", "-", "leave"}));
}

TEST_F(league_table_rows_test, the_lines_stand_where_the_conditions_part_the_clans)
{
    // One layout: the conditions go into league_one, and the rows are the complete expected output
    // of words, so an extra or missing separator fails too.
    struct line_case {
        std::string_view conditions;
        std::vector<clan_points> clans;
        std::vector<std::string> rows;
    };
    // For the first case: 300 and 200 are above 150, so the move-on line follows clan 2. Clan 3
    // with 120 does not move on but reaches the threshold of 100 and stays in the second group,
    // while clan 4 with 20 falls below it into the block without reward.
    const line_case cases[] = {
        // Clans above the move-on points move on, and the line stands below the last of them.
        {R"({"min_points_for_place": 100, "max_conditions": [{"max_points": 150}]})",
            {{"1", 300}, {"2", 200}, {"3", 120}, {"4", 20}},
            {"-", "group 1", "1", "-", "-", "group 2", "2", "move on", "3", "-", "threshold", "-", "no reward", "4",
                "-", "stay", "leave"}},
        // Nobody above the points: the move-on line comes first.
        {R"({"min_points_for_place": 100, "max_conditions": [{"max_points": 500}]})", {{"1", 300}, {"2", 20}},
            {"move on", "-", "group 1", "1", "-", "group 2", "threshold", "-", "no reward", "2", "-", "stay", "leave"}},
        // Clans below the stay points leave: the stay line sits above the block without reward, where none stays, and
        // the threshold line is the stay line.
        {R"({"min_points_for_place": 100, "min_conditions": [{"min_points": 100}]})",
            {{"1", 300}, {"2", 200}, {"3", 50}, {"4", 10}},
            {"move on", "-", "group 1", "1", "-", "-", "group 2", "2", "-", "stay", "-", "no reward", "3", "4", "-",
                "leave"}},
        // The stay test by place: places 1 and 2 stay; the move-on test by place: from the second nobody moves on. A
        // threshold of 0 is reached without points, so its gray line stands below the clan without them.
        {R"({"min_points_for_place": 0, "min_conditions": [{"min_group_place": 3}],
             "max_conditions": [{"max_group_place": 2}]})",
            {{"1", 300}, {"2", 200}, {"3", 100}, {"4", 0}},
            {"-", "group 1", "1", "-", "move on", "-", "group 2", "2", "3", "-", "stay", "-", "no reward", "4", "-",
                "threshold gray", "leave"}},
    };
    for (const line_case& each : cases) {
        // The empty own id matches none of the clans, so the rows depend on the points and
        // conditions alone.
        const league_table table = top_data_sort(group_of(each.clans, league_one(each.conditions, two_groups)), 1, "");
        // The conditions are printed on failure, since the cases share this one line and could not
        // be told apart otherwise.
        EXPECT_EQ(words(table), each.rows) << each.conditions;
    }
}

TEST_F(league_table_rows_test, clans_move_by_the_tests_of_their_conditions)
{
    // Clan 1 moves on, being above place 2; clan 2 stands exactly on max_reward_place and stays.
    // Clan 3 has 100 points, under the threshold of 150 but equal to min_points, and one passed
    // test of the list is enough to stay. Clan 4 with 0 points passes neither and leaves.
    const league_table table = top_data_sort(
        group_of({{"1", 300}, {"2", 200}, {"3", 100}, {"4", 0}},
            league_one(
                R"({"min_points_for_place": 150, "min_conditions": [{"min_reward_place": 2}, {"min_points": 100}],
                "max_conditions": [{"max_reward_place": 2}]})",
                two_groups)),
        1, "3");
    EXPECT_EQ(clan(table, "1").next_league, move::next_league);
    EXPECT_EQ(clan(table, "2").next_league, move::current_league);
    EXPECT_EQ(clan(table, "3").next_league, move::current_league) << "the points test passes after the place test";
    EXPECT_EQ(clan(table, "4").next_league, move::prev_league);
    // The own clan is 3, so the table's own move has to agree with that clan's entry.
    EXPECT_EQ(table.own_next_league, move::current_league);
}

TEST_F(league_table_rows_test, an_extra_reward_stands_on_its_line_or_on_one_of_its_own)
{
    // Moving on takes more than 399 points, which is 400, the very key of the extra reward. Both
    // thresholds coincide, so the reward is attached to the move-on line and gets no row of its
    // own.
    const std::string on_the_move_on_line =
        league_one(R"({"min_points_for_place": 100, "max_conditions": [{"max_points": 399}]})", two_groups,
            R"({"400": [{"season_medal": 1}]})");
    const league_table attached = top_data_sort(group_of({{"1", 500}, {"2", 20}}, on_the_move_on_line), 1, "");
    EXPECT_EQ(std::ranges::count(words(attached), "extra 400"), 0);
    // ASSERT ends the test here, because the next line dereferences the reward.
    ASSERT_TRUE(attached.next_league_condition.extra_reward);
    EXPECT_EQ(attached.next_league_condition.extra_reward->at(0).at("season_medal"), 1);

    // Moving on would take 1000 points here, which neither 300 nor 200 matches. Clan 2 with 250
    // lies between the two keys, so the position of the line tells which of them was chosen.
    const std::string apart = league_one(R"({"min_points_for_place": 100, "max_conditions": [{"max_points": 999}]})",
        two_groups, R"({"300": [{"season_medal": 1}], "200": [{"clan_laurel": 2}]})");
    const league_table separate = top_data_sort(group_of({{"1", 500}, {"2", 250}, {"3", 20}}, apart), 1, "");
    // The lowest threshold gets the line, above the first clan below it; no threshold line then.
    EXPECT_EQ(words(separate),
        (std::vector<std::string>{"move on", "-", "group 1", "1", "-", "-", "group 2", "2", "extra 200", "-", "-",
            "no reward", "3", "-", "stay", "leave"}));
}

TEST_F(league_table_rows_test, settings_without_the_league_give_no_rows)
{
    // The lists end at index 1 and league 3 is asked for. The clan that was passed in is dropped
    // as well, so a caller must not expect clans without settings.
    const league_table table = top_data_sort(group_of({{"1", 300}}, league_one("{}", two_groups)), 3, "");
    EXPECT_TRUE(table.all_top_list.empty());
    EXPECT_TRUE(table.clans.empty());
}

/// The last league with five groups of 20 places and a sixth of the places 101 to 140; the clans have one point
/// less each, so that positions and places agree.
league_table last_league_table(int clan_count, const std::string& own_id)
{
    std::string groups;
    // Yields the places 1 to 20, 21 to 40 and so on up to 81 to 100. Each piece ends with a comma,
    // which is valid only because the sixth group is appended after the loop without one.
    for (int j = 0; j < 5; ++j)
        groups += fmt::format(
            R"({{"min_group_place": {}, "max_group_place": {}, "user_rewards": {{}}}},)", j * 20 + 1, j * 20 + 20);
    groups += R"({"min_group_place": 101, "max_group_place": 140, "user_rewards": {}})";
    const std::string settings = fmt::format(R"({{"leagues_conditions": [0, 1, 2, 3, 4, 5, 6,
        {{"min_points_for_place": 0, "min_conditions": [{{"min_points": 900}}]}}],
        "rewards_for_leagues": [0, 1, 2, 3, 4, 5, 6, [{}]]}})",
        groups);
    std::vector<clan_points> clans;
    // Clan 5001 has 1999 points and stands first; with 150 clans the last one, 5150, still has
    // 1850. That is above the 900 needed to stay, so the moves do not disturb the listing.
    for (int p = 1; p <= clan_count; ++p)
        clans.push_back({std::to_string(5000 + p), 2000.0 - p});
    return top_data_sort(group_of(clans, settings), last_league, own_id);
}

/// The clans that the rows list of the sixth group, and its separators.
std::vector<std::string> sixth_group(const league_table& table)
{
    // The words are kept in a variable, since the iterators below point into them. The header of
    // the sixth group must be among them: without it the search would end at the end of the list,
    // and the step past it would be invalid. The list is cut at the next separator line; gap rows
    // such as "106 ... 135" are different words and stay in.
    std::vector<std::string> all = words(table);
    const auto from = std::ranges::find(all, "group 6") + 1;
    return {from, std::find(from, all.end(), "-")};
}

// Builds the expected words from stretches of places. For 101 to 105 and 136 to 140 the gap is
// computed from the last clan written: 5105 - 5000 + 1 = 106 up to 136 - 1 = 135. Stretches must
// be ascending, apart and not empty, as the last word is read back as a clan id.
std::vector<std::string> positions(std::initializer_list<std::pair<int, int>> stretches)
{
    std::vector<std::string> result;
    for (const auto& [begin, end] : stretches) {
        if (!result.empty())
            result.push_back(fmt::format("{} ... {}", std::stoi(result.back()) - 5000 + 1, begin - 1));
        for (int p = begin; p <= end; ++p)
            result.push_back(std::to_string(5000 + p));
    }
    return result;
}

TEST_F(league_table_rows_test, the_last_league_lists_the_stretches_that_matter)
{
    struct range_case {
        std::string own_id;
        std::vector<std::string> listed;
    };
    // Five places at each end of the group are listed, and five on either side of the own clan.
    // For 5120 that is 115 to 125. For 5103 it would be 98 to 108, which is cut at the start of
    // the group and merges with 101 to 105 into 101 to 108. The group ends at 140 although there
    // are 150 clans.
    const range_case cases[] = {
        {"", positions({{101, 105}, {136, 140}})},
        {"5120", positions({{101, 105}, {115, 125}, {136, 140}})},
        {"5103", positions({{101, 108}, {136, 140}})},
    };
    for (const range_case& each : cases) {
        const league_table table = last_league_table(150, each.own_id);
        EXPECT_EQ(sixth_group(table), each.listed) << each.own_id;
        const std::vector<std::string> all = words(table);
        EXPECT_EQ(std::ranges::count(all, "move on"), 0) << "nobody moves on from the last league";
        EXPECT_EQ(std::ranges::count(all, "5003"), 1) << "the first groups are listed in full";
    }
}

TEST(combined_range_logic, overlapping_or_touching_stretches_merge)
{
    // 6 follows directly on 5, so no place lies between the stretches and a gap row would have
    // nothing to stand for.
    EXPECT_EQ(combine_nearest_range({{1, 5}, {6, 10}}), (std::vector<clan_range>{{1, 10}}));
    EXPECT_EQ(combine_nearest_range({{1, 5}, {1, 5}}), (std::vector<clan_range>{{1, 5}}));
    // The overlap takes the larger end, 12, while 20 lies beyond 13 and stays a stretch of its
    // own.
    EXPECT_EQ(combine_nearest_range({{1, 5}, {3, 12}, {20, 24}}), (std::vector<clan_range>{{1, 12}, {20, 24}}));
    EXPECT_EQ(combine_nearest_range({{1, 5}, {56, 65}, {60, 70}}), (std::vector<clan_range>{{1, 5}, {56, 70}}));
}

} // namespace
} // namespace city::clans_competitions
