/*
 * Tests the railway competition from its row table and track layout to its rewards and the rating
 * window. The race_rows tests build their lists by hand and need no game. The others first put
 * configuration or standings into a running game through play, then call the functions that look
 * them up there. That order matters: until standings are parsed there is no league to take rewards
 * from.
 */
#include "competitions/competition_dlg_params.h"
#include "competitions/competition_scripting_manager.h"
#include "engine/ui/dialog.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "support/text.h"
#include "transport/railway_competition/race_layout.h"
#include "transport/railway_competition/race_rows.h"
#include "transport/railway_competition/railway_competition_rating_up_dlg.h"
#include "transport/railway_competition/railway_competition_utils.h"

namespace city::transport {
namespace {

using competitions::top_list_row;

// Builds rows in the order given, so callers list the highest rating first. The old rating starts
// equal to the current one; a test that needs a player on the move changes it afterwards.
std::vector<top_list_row> top_of(std::initializer_list<std::pair<std::string_view, amount>> players)
{
    std::vector<top_list_row> rows;
    for (const auto& [uid, rating] : players) {
        top_list_row& row = rows.emplace_back(json_view());
        row.uid = uid;
        row.rating = row.old_rating = rating;
    }
    return rows;
}

/// The rows as the table shows them: a player's rating, "P" for the progress marker and "M" for the other one.
std::string shown_rows(const race_rows& rows, const std::vector<top_list_row>& list)
{
    // Positions count from 1, but list_index is used directly as an index into the list. It is
    // read for player rows only, as a marker has no player behind it.
    std::string shown;
    for (int position = 1; position <= rows.count(); ++position) {
        const race_rows::row row = rows.at(position);
        shown += row.is == race_rows::kind::progress_marker ? "P"
            : row.is == race_rows::kind::min_points_marker
            ? "M"
            : to_text(list[static_cast<std::size_t>(row.list_index)].rating);
        shown += ' ';
    }
    return shown;
}

TEST(race_rows, each_marker_stands_below_the_players_that_reach_it)
{
    const auto list = top_of({{"a", 300}, {"b", 250}, {"me", 150}, {"c", 80}, {"d", 10}});
    // A player who equals a marker's number has reached it: in the last case the owner's 150
    // stands above P at 150. Where both markers fall between the same two players, the higher
    // number comes first, and P precedes M when they are equal. owner_row counts the markers above
    // the owner too, so 150 moves from row 3 to row 5 in the second case.
    const std::tuple<amount, amount, std::string_view, int> cases[] = {
        {50, 200, "300 250 M 150 80 P 10 ", 4},
        {200, 200, "300 250 P M 150 80 10 ", 5},
        {400, 500, "M P 300 250 150 80 10 ", 5},
        {0, 5, "300 250 150 80 10 M P ", 3},
        {150, 100, "300 250 150 P M 80 10 ", 3},
    };
    for (const auto& [progress, minimum, expected, owner_row] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", progress, minimum));
        const race_rows rows(list, "me", progress, minimum);
        EXPECT_EQ(shown_rows(rows, list), expected);
        EXPECT_EQ(rows.owner_row, owner_row);
    }
}

TEST(race_rows, the_players_range_and_own_start_come_from_the_list)
{
    auto list = top_of({{"a", 300}, {"me", 150}, {"b", 10}});
    // Sets the start apart from the end, so that start_rating 120 cannot be mistaken for the
    // current 150.
    list[1].old_rating = 120;
    const race_rows rows(list, "me", 50, 200);
    EXPECT_EQ(rows.min_passengers, 10);
    EXPECT_EQ(rows.max_passengers, 300);
    EXPECT_EQ(rows.owner_rating, 150);
    EXPECT_EQ(rows.start_rating, 120);
    EXPECT_TRUE(rows.is_animated);

    // An unknown uid is no error: row and rating are 0, and nothing is animated.
    const race_rows absent(list, "someone else", 50, 200);
    EXPECT_EQ(absent.owner_row, 0);
    EXPECT_EQ(absent.owner_rating, 0);
    EXPECT_FALSE(absent.is_animated);
}

class railway_competition : public game_test {
protected:
    // Puts one standing into the state beside the running quest 19401, whose number the standing
    // repeats as its id. The doubled braces are single ones to fmt::format.
    void start_with(std::string_view standing)
    {
        play(fmt::format(R"(state {{"country": {{"quests": {{"19401": {{"time_left": 3600}}}},
            "$competitions": [{}]}}}})",
            standing));
    }
};

TEST_F(railway_competition, a_league_spans_its_points_in_view_across_one_train_cell)
{
    // The range starts at 40, so 140 lies 100 points along. With 356 points in view on the phone
    // that is 64 + 100 * 356 / 356 = 164; the tablet works the same way with 93 and 530. A league
    // without the setting, or no league at all, divides by 100000 instead.
    const std::tuple<std::string_view, std::string_view, double> cases[] = {
        {"phone", R"({"leagues": [{"max_points_in_view": 356}]})", 164},
        {"tablet", R"({"leagues": [{"max_points_in_view": 530}]})", 193},
        {"phone", R"({"leagues": []})", 64 + 100 * 356 / 100000.0},
        {"tablet", R"({"leagues": [{}]})", 93 + 100 * 530 / 100000.0},
    };
    for (const auto& [device, config, position] : cases) {
        SCOPED_TRACE(config);
        play(fmt::format("device {}\nconfig railway_competition {}", device, config));
        race_layout race;
        race.calculate_passenger_to_pixel_factor(1);
        race.set_passengers_range(40, 500);
        EXPECT_DOUBLE_EQ(race.convert_passengers_to_pixel(140), position);
    }
}

TEST_F(railway_competition, a_player_keeps_the_train_that_the_checksum_of_the_uid_picks)
{
    // The checksums of "7901", "7902" and "e" read as numbers that leave 2, 0 and 2 over four images.
    const std::pair<std::string_view, std::string_view> cases[] = {{"7901", "railway_competition_train_3"},
        {"7902", "railway_competition_train_1"}, {"e", "railway_competition_train_3"},
        {"7905", "railway_competition_train_4"}};
    // The train number is the remainder plus one, so a remainder of 2 gives train 3.
    for (const auto& [uid, train] : cases)
        EXPECT_EQ(railway_competition_utils::get_train_type(uid), train) << uid;

    // "7901" had train 3 a moment ago. With no images to pick from, the first train is the
    // fallback and the log records it.
    play(R"(config railway_competition {"leagues": []})");
    EXPECT_EQ(railway_competition_utils::get_train_type("7901"), "railway_competition_train_1");
    EXPECT_TRUE(logged("[railway_competition_utils:get_train_type] error images is empty"));
}

TEST_F(railway_competition, the_rewards_are_those_of_the_players_league)
{
    using namespace railway_competition_utils;
    // Before the standings are parsed there is no slot, and so no league.
    EXPECT_FALSE(get_place_top_rewards(1).quest);

    start_with(R"({"id": 19401, "rating": 10, "league": 0})");
    const place_reward second = get_place_top_rewards(2);
    ASSERT_TRUE(second.quest);
    EXPECT_EQ(second.quest->id, 19422);
    ASSERT_EQ(second.place_top_reward_vector.size(), 2u);
    EXPECT_EQ(second.place_top_reward_vector[1].type_name, "coins");
    // Places just outside the top three give an empty list, not an error.
    for (const int place : {0, 4})
        EXPECT_TRUE(get_place_top_rewards(place).place_top_reward_vector.empty()) << place;

    play(R"(config railway_competition {"leagues": [{"progress": [19411, 19410]}]})");
    const progress_reward progress = get_progress_rewards();
    ASSERT_EQ(progress.progress_reward_vector.size(), 2u);
    EXPECT_EQ(progress.progress_reward_vector[0].min_quantity, 2);
    EXPECT_EQ(progress.progress_reward_vector[1].min_quantity, 1);
    ASSERT_TRUE(progress.quest);
    EXPECT_EQ(progress.quest->id, 19410);

    // The configuration still has its one league, but a standing with league -1 matches none, so
    // both lookups come back empty.
    start_with(R"({"id": 19401, "rating": 10, "league": -1})");
    EXPECT_TRUE(get_progress_rewards().progress_reward_vector.empty());
    EXPECT_FALSE(get_place_top_rewards(1).quest);
}

TEST_F(railway_competition, a_rating_up_window_without_the_own_row_or_the_one_below_ends_at_once)
{
    play("include ../../scenarios/transport/railway_competition.steps\nwait 1s");
    const competitions::competition_slot slot = competitions::competition_scripting().get_railway_competition_data();
    ASSERT_TRUE(slot && slot->top);
    const std::pair<int, std::string_view> cases[] = {
        {-1, "invalid friend pos"}, {0, "invalid friend pos"}, {5, "invalid friend pos"}};
    for (const auto& [rating_id, log] : cases) {
        SCOPED_TRACE(rating_id);
        // write() reaches the data that the window reads, although slot itself is const. The old
        // rating of 100 is supplied here so that the row check is what ends the window.
        slot.write().owner.rating_id = rating_id;
        show_dialog(railway_competition_rating_up_dlg::name, competitions::rating_up_dlg_params{100});
        play("wait 20ms\nexpect not window");
        EXPECT_TRUE(logged(log));
    }
    // Row 3 passes the row check, which leaves the absent old rating as the only reason to end.
    slot.write().owner.rating_id = 3;
    show_dialog(railway_competition_rating_up_dlg::name, competitions::rating_up_dlg_params{});
    play("wait 20ms\nexpect not window");
    EXPECT_TRUE(logged("user_old_rating is nil"));
}

} // namespace
} // namespace city::transport
