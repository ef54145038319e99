/*
 * Checks how the cache combines what it holds with what arrives: competition documents, the group
 * top, the clan flags and the top's expiry. A test first fills the cache, then applies an update
 * and reads the result through the getters. For documents and flags the last argument decides the
 * way: true replaces what is held, false merges into it.
 */
#include "clans_competitions/clans_competitions_cache.h"
#include "engine/model/game.h"
#include "harness/game_test.h"
#include "harness/growth.h"
#include "support/text.h"

namespace city::clans_competitions {
namespace {

// The text must be valid JSON, since the parse result is used without a check.
json_value document(std::string_view text)
{
    return *json_value::parse(text);
}

// GoogleTest builds a new fixture for each test, so every test starts with its own empty cache.
class cache_test : public game_test {
protected:
    clans_competitions_cache cache;
};

TEST_F(cache_test, a_response_keeps_the_players_points_and_season_lists_unless_a_new_calculation_came)
{
    // Only the key named by member is compared, as dumped text, so the order of list entries and
    // of keys counts too.
    struct merge_case {
        std::string_view held;
        std::string_view response;
        std::string_view member;
        std::string_view expected;
    };
    // In the first season case the held [0,2] meets the response's [2] and gives [2,0]: the
    // response's entries come first, then the held ones it lacks.
    const merge_case cases[] = {
        // The player's points never drop within one calculation; a new one outdates them.
        {R"({"last_calculated_state": 10, "user_datas": {"5": {"rating_exp": 50}}})",
            R"({"last_calculated_state": 10, "user_datas": {"5": {"rating_exp": 40}}})", "user_datas",
            R"({"5":{"rating_exp":50}})"},
        {R"({"last_calculated_state": 10, "user_datas": {"5": {"rating_exp": 50}}})",
            R"({"last_calculated_state": 11, "user_datas": {"5": {"rating_exp": 40}}})", "user_datas",
            R"({"5":{"rating_exp":40}})"},
        // The group's may.
        {R"({"last_calculated_state": 10, "groups_datas": {"5": {"rating_exp": 50}}})",
            R"({"last_calculated_state": 10, "groups_datas": {"5": {"rating_exp": 40}}})", "groups_datas",
            R"({"5":{"rating_exp":40}})"},
        // A held entry that the response lacks is gone.
        {R"({"user_datas": {"5": {"rating_exp": 50}, "6": {"rating_exp": 1}}})",
            R"({"user_datas": {"5": {"rating_exp": 40}}})", "user_datas", R"({"5":{"rating_exp":50}})"},
        // Season lists are united in the held order; a held season that the response lacks is copied in, a list
        // that the new entry lacks is not.
        {R"({"season_users": {"2": {"rewards_completed": [0, 2]}, "3": {"holded_rewards": [1]}}})",
            R"({"season_users": {"2": {"rewards_completed": [2]}}})", "season_users",
            R"({"2":{"rewards_completed":[2,0]},"3":{"holded_rewards":[1]}})"},
        {R"({"season_users": {"2": {"holded_rewards": [4], "rewards_completed": [1]}}})",
            R"({"season_users": {"2": {"rewards_completed": [1]}}})", "season_users",
            R"({"2":{"rewards_completed":[1]}})"},
        // Every other key is the response's.
        {R"({"seasons": [1, 2], "file_revision": 3})", R"({"seasons": [2]})", "file_revision", "null"},
    };
    for (const merge_case& each : cases) {
        // The true replaces the document left by the case before; with a merge here its points and
        // season lists would leak into this one.
        cache.update_competitions_data(document(each.held), true);
        cache.update_competitions_data(document(each.response), false);
        // A key that the document lacks reads as null, which is how the last case shows that the
        // held file_revision is gone.
        EXPECT_EQ(cache.get_competitions_data()[each.member].dump(), each.expected) << each.response;
    }
}

TEST_F(cache_test, uniting_long_season_lists_costs_in_proportion_to_them)
{
    // The callback runs for different counts and returns the seconds of the merge alone; building
    // the long list stays outside the measured part.
    const double growth = growth_per_item(4'000, [&](int count) {
        std::vector<std::string> indexes;
        for (int index = 0; index < count; ++index)
            indexes.push_back(to_text(index));
        const std::string list = join(indexes, ",");
        cache.update_competitions_data(
            document(fmt::format(R"({{"season_users": {{"2": {{"holded_rewards": [{}]}}}}}})", list)), true);
        const json_value response = document(R"({"season_users": {"2": {"holded_rewards": [1, 1.0, 7]}}})");
        const double seconds = seconds_of([&] { cache.update_competitions_data(json_value(response), false); });
        const json_view united = cache.get_competitions_data()["season_users"]["2"]["holded_rewards"];
        // The response's three entries stay, and the held list adds all of its own but 1 and 7: 3
        // + (count - 2) = count + 1.
        EXPECT_EQ(united.elements().size(), static_cast<std::size_t>(count) + 1);
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

TEST_F(cache_test, no_document_leaves_what_is_held)
{
    cache.update_competitions_data(document(R"({"seasons": [2]})"), true);
    cache.update_competitions_data(std::nullopt, false);
    EXPECT_EQ(cache.get_competitions_data()["seasons"].dump(), "[2]");
}

TEST_F(cache_test, a_gain_moves_the_own_clan_up_the_group_top_and_marks_the_rows_it_passed)
{
    group_top top;
    // The rows come out of order on purpose: clan 7 with 60 is listed before clan 3 with 70. The
    // expected differences show that old places are counted by points, not by the list.
    top.top_list = std::vector<group_top_row>{{.neighborhood_id = "1", .rating_exp = 90},
        {.neighborhood_id = "2", .rating_exp = 80}, {.neighborhood_id = "7", .rating_exp = 60},
        {.neighborhood_id = "3", .rating_exp = 70}};
    cache.update_top_data(top);
    // The clan's id is text in one entry and a number in the other; both must match the clan "7".
    cache.update_competitions_data(document(R"({"user_datas": {"58": {"neighborhood_id": "7", "rating_exp": 5}},
        "groups_datas": {"58": {"neighborhood_id": 7, "rating_exp": 60}}})"),
        true);

    // The last two arguments are the member who gained and the player. They are equal here, so the
    // 25 go to the player's entry as well as to the clan's.
    cache.update_clan_rating_exp("7", "58", 25, "1001", "1001");

    const auto& rows = *cache.get_top_data().top_list;
    std::vector<std::pair<std::string, std::optional<int>>> order;
    for (const group_top_row& row : rows)
        order.emplace_back(row.neighborhood_id, row.row_diff);
    // By points clan 7 was fourth and is now second, hence -2; clans 2 and 3 each moved down one
    // place. Clan 1 was not passed and keeps no mark.
    EXPECT_EQ(order,
        (std::vector<std::pair<std::string, std::optional<int>>>{{"1", std::nullopt}, {"7", -2}, {"2", 1}, {"3", 1}}));
    EXPECT_EQ(rows[1].rating_exp, 85);
    EXPECT_EQ(cache.get_competitions_data()["user_datas"]["58"]["rating_exp"].number(), 30);
    EXPECT_EQ(cache.get_competitions_data()["groups_datas"]["58"]["rating_exp"].number(), 85);

    // Another member's gain raises the clan, not the player's own entry; a gain that moves no row marks 0.
    cache.update_clan_rating_exp("7", "58", 1, "2002", "1001");
    EXPECT_EQ(cache.get_competitions_data()["user_datas"]["58"]["rating_exp"].number(), 30);
    // The clan now has 86, still between 90 and 80, so its earlier -2 gives way to 0.
    EXPECT_EQ(cache.get_top_data().top_list->at(1).row_diff, 0);
}

TEST_F(cache_test, held_flags_never_drop_and_stay_unless_the_store_is_rewritten)
{
    cache.try_update_cached_client_user_neighborhood_flags({{"7", {{"a", json_value(1)}}}}, false);
    cache.try_update_cached_client_user_neighborhood_flags(
        {{"7", {{"a", json_value(0)}, {"b", json_value(0)}}}}, false);
    const auto flags = cache.get_cached_client_user_neighborhood_flags("7");
    ASSERT_TRUE(flags);
    // The held 1 outlives the later 0, while the new flag is stored even though its value is 0.
    EXPECT_EQ(flags->at("a").view().number(), 1);
    EXPECT_EQ(flags->at("b").view().number(), 0);

    // A rewrite that names only clan 9 drops the flags of clan 7.
    cache.try_update_cached_client_user_neighborhood_flags({{"9", {}}}, true);
    EXPECT_FALSE(cache.get_cached_client_user_neighborhood_flags("7"));
    EXPECT_FALSE(cache.get_cached_client_user_neighborhood_flags(""));
}

TEST_F(cache_test, a_group_top_is_fresh_until_its_expiry)
{
    // The expiry must lie strictly after the server's time: now + 1 is fresh, now itself is not,
    // and neither is a top without an expiry.
    const double now = static_cast<double>(game().get_server_time_sec());
    cache.update_top_data({.expire_date = now + 1});
    EXPECT_TRUE(cache.is_top_data_fresh());
    cache.update_top_data({.expire_date = now});
    EXPECT_FALSE(cache.is_top_data_fresh());
    cache.update_top_data({});
    EXPECT_FALSE(cache.is_top_data_fresh());
}

} // namespace
} // namespace city::clans_competitions
