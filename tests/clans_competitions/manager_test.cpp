/*
 * Gives the competitions manager a document and checks what it derives from it: the active
 * competition, its season, due rewards, participants and points. A document comes in either
 * directly through `hold` or through scripted state, and a later one takes the place of the one
 * before, so a test can go through several. Further tests cover the layout of the competition row
 * and the way points are raised and taken back.
 */
#include "clans_competitions/clans_competitions_manager.h"
#include "clans_competitions/clans_competitions_utils.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"

namespace city::clans_competitions {
namespace {

class manager_test : public game_test {
protected:
    clans_competitions_manager& manager() { return *clans_competitions_utils::get_clans_competitions_manager(); }

    // Sets the document without going through game state, so a test can give just the keys it
    // needs. The text must be valid JSON, because the parse result is dereferenced unchecked.
    void hold(std::string_view text) { manager().data().set_competition_data(*json_value::parse(text)); }
};

TEST_F(manager_test, the_running_competition_is_active_else_the_highest_calculated_one)
{
    // State 0 is a running competition and state 1 a calculated one. The first case picks 8
    // because it runs; the second has none running and takes 9 as the higher of the two
    // calculated. A document with state 2 alone has no active competition, just like an empty one.
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {R"({"states": {"7": {"state": 1}, "8": {"state": 0}}})", "8"},
        {R"({"states": {"7": {"state": 1}, "9": {"state": 1}}})", "9"},
        {R"({"states": {"7": {"state": 2}}})", std::nullopt},
        {R"({"states": {}})", std::nullopt},
    };
    for (const auto& [document, active] : cases) {
        hold(document);
        EXPECT_EQ(manager().data().get_active_competition_number(), active) << document;
    }
}

TEST_F(manager_test, the_current_season_is_the_one_whose_range_holds_the_active_competition)
{
    // Seasons are numbered from 1 by their position in this list, so the range 5 to 8 is season 2.
    play(R"(config clans_competition {"seasons": [{"start_cn_number": 3, "end_cn_number": 4},
        {"start_cn_number": 5, "end_cn_number": 8}]})");
    struct season_case {
        int active;
        std::optional<season_info> season;
    };
    // Competition 9 lies past the last range: season 2 is still the answer, but without a current
    // or an end number. Competition 2 comes before the first start at 3, so there is no season at
    // all.
    const season_case cases[] = {
        {6, season_info{.season_num = 2, .start_cn_number = 5, .current_cn_number = 6, .end_cn_number = 8}},
        {9, season_info{.season_num = 2, .start_cn_number = 5}},
        {2, std::nullopt},
    };
    for (const season_case& each : cases) {
        hold(fmt::format(R"({{"states": {{"{}": {{"state": 0}}}}}})", each.active));
        EXPECT_EQ(manager().data().get_current_season_info(), each.season) << each.active;
    }
    // Both ends belong to the range: 5 is the first competition of season 2 and 8 its last.
    hold(R"({"states": {"5": {"state": 0}}})");
    EXPECT_EQ(manager().data().is_first_competition_in_season(), true);
    hold(R"({"states": {"8": {"state": 0}}})");
    EXPECT_EQ(manager().data().is_last_competition_in_season(), true);
}

TEST_F(manager_test, a_season_answers_its_name_icons_double_points_and_estimated_end)
{
    play(R"(
        config clans_competition {"seasons": [{"start_cn_number": 1, "end_cn_number": 10},
            {"start_cn_number": 11, "end_cn_number": 20, "description_key": "season_two", "icon": "",
             "gui_icon": "two_gui", "multiply_scores_actions": {"3": 1, "7": 1}}],
            "seasons_extra": {"approximate_duration": 3600000}}
        string season_two "Second season"
        include ../../scenarios/neighborhood/clan7.steps)");
    // Read once, so that the end dates in the documents and the expected season end are counted
    // from the same second.
    const double now = static_cast<double>(game().get_server_time_sec());
    const auto competition = [&](int number) {
        hold(fmt::format(R"({{"states": {{"{0}": {{"cn_number": {0}, "state": 0, "end_date": {1}}}}},
            "groups_datas": {{"{0}": {{"cn_group": 1}}}}, "user_datas": {{}}}})",
            number, now + 100));
    };
    competition(14);
    EXPECT_EQ(manager().get_season_name(), "Second season");
    // An icon configured as empty text is an answer and comes back as "". A season id that matches
    // no season gives no value instead.
    EXPECT_EQ(manager().get_season_icon(), "");
    EXPECT_EQ(manager().get_icon_for_season("two"), std::nullopt);
    EXPECT_EQ(manager().get_season_gui_icon(), "two_gui");
    EXPECT_FALSE(manager().is_season_complete());
    // Competition 14 ends in 100 seconds and six more follow up to number 20. The configured
    // duration of 3600000 is in milliseconds, so each of them adds 3600 seconds.
    EXPECT_DOUBLE_EQ(manager().get_seasons_end_date(), now + 100 + 6 * 3600);
    // The keys of `multiply_scores_actions` count competitions within the season from 1. Season 2
    // starts at 11, so keys 3 and 7 mean competitions 13 and 17, while 14 is the fourth and has no
    // double points.
    EXPECT_FALSE(manager().is_multiply_scores_action_enabled());
    competition(13);
    EXPECT_TRUE(manager().is_multiply_scores_action_enabled());
    competition(17);
    EXPECT_TRUE(manager().is_multiply_scores_action_enabled());

    // Competition 21 is past the season's end at 20. The season is complete, and its estimated end
    // is 0 instead of a date.
    competition(21);
    EXPECT_TRUE(manager().is_season_complete());
    EXPECT_EQ(manager().get_seasons_end_date(), 0);
    // The first season has no `description_key`, so the default name is given.
    competition(4);
    EXPECT_EQ(manager().get_season_name(), "Season Name");
}

// The written text must hold both the time left and the end date, and `future_key` with its nested
// object must come out unchanged. After a reset both documents are written as empty text, not as
// an empty JSON object.
TEST_F(manager_test, the_document_is_written_back_as_held_and_not_at_all_when_empty)
{
    play("include ../../scenarios/clans_competitions/competitions.steps");
    const std::string written = manager().get_clans_competitions_json();
    EXPECT_NE(written.find(R"("end_date_left":86400)"), std::string::npos);
    EXPECT_NE(written.find(R"("end_date":)"), std::string::npos);
    EXPECT_NE(written.find(R"("future_key":{"kept":true})"), std::string::npos);
    manager().reset_data();
    EXPECT_EQ(manager().get_clans_competitions_json(), "");
    EXPECT_EQ(manager().get_client_user_neighborhood_flags_json(), "");
}

TEST_F(manager_test, a_season_reward_is_due_once_and_only_when_it_gives_the_player_something)
{
    play("include ../../scenarios/clans_competitions/competitions.steps");
    // Season 2: entry 1 gives the clan alone, entries 2 and 3 the player.
    hold(R"({"states": {"58": {"state": 0}}, "seasons": [1, 2],
        "season_users": {"2": {"holded_rewards": [2], "rewards_completed": [],
            "neighborhoods": {"7": [57], "12": [58]}}},
        "season_ratings": {"7": {"2": {"rewards": {"57": [0, 1]}}}, "12": {"2": {"rewards": {"58": [2]}}}}})");
    // Joins the steps reached in both clans of the season: 0 and 1 from clan 7, and 2 from clan
    // 12. Step numbers count from 0, so step 0 is the entry that gives the clan alone, and it
    // drops out of the due list below. Step 2 is also among the held rewards but is listed once.
    EXPECT_EQ(manager().get_all_season_rating_rewards("2"), (reward_set{0, 1, 2}));
    EXPECT_EQ(manager().check_need_take_rewards_for_current_season(),
        (due_season_map{{"2", std::vector<std::int64_t>{1, 2}}}));
    // The current season is never among the past ones.
    EXPECT_TRUE(manager().check_need_take_rewards_for_seasons().empty());

    // Step 1 is held and also completed, so it is not due a second time.
    hold(
        R"({"states": {"58": {"state": 0}}, "season_users": {"2": {"holded_rewards": [1], "rewards_completed": [1]}}})");
    EXPECT_TRUE(manager().check_need_take_rewards_for_current_season().empty());
}

TEST_F(manager_test, members_of_a_clan_take_part_with_their_points_and_the_player_with_the_own_figure)
{
    play("include ../../scenarios/clans_competitions/competitions.steps");
    play(R"(state {"country": {"neighborhoods": {"$text": [{"id": 7, "name": "Reed Valley",
        "users": {"1001": {"role": 2, "cn_info": {"58": 10}}, "2002": {"role": 0, "cn_info": {"57": 4}}}}]}}})");
    // The clan screens ask through the service that the neighbourhood sees.
    const neighborhood::clans_competitions_service& service = manager();
    // Player 1001 has 10 points in the member list but 25 in the own figure, and the own figure
    // wins. Member 2002 has points for competition 57 alone, so in 58 that member is listed with
    // default values. An empty id means the own clan, the same as "7".
    const auto participants = service.get_participants_for_active_competition_info({});
    EXPECT_EQ(participants.at("1001"), (participant_info{.rating_exp = 25, .is_participating = true}));
    EXPECT_EQ(participants.at("2002"), (participant_info{}));
    EXPECT_EQ(service.get_participants_for_active_competition_info("7"), participants);

    // Without the own clan's group entry, another clan is still listed; the own clan is not.
    play(R"(state {"country": {"competitions_of_neighborhoods": {"$text": {"states": {"58": {"state": 0}},
        "groups_datas": {}, "user_datas": {}}}}})");
    EXPECT_TRUE(manager().get_participants_for_active_competition_info().empty());
}

} // namespace
} // namespace city::clans_competitions

namespace city::clans_competitions {
namespace {

TEST_F(manager_test, the_competition_row_keeps_its_first_edge_and_starts_at_a_hidden_gift_button)
{
    const widget screen = desktop();
    const widget first = screen.create_child(rectangle{100, 0, 60, 60});
    const widget hidden = screen.create_child(rectangle{0, 0, 60, 60}).hide();
    const widget second = screen.create_child(rectangle{0, 0, 40, 60});
    // The later calls must reach the same button, since it remembers the row's first edge from the
    // first call.
    clans_competitions_button& button = manager().button();

    button.calc_position_competition_panel({first, hidden, second}, 10);
    EXPECT_EQ(first.rect().x, 100);
    // The second widget starts at 100 + 60 + 10. The hidden one takes up no room and is not moved.
    EXPECT_EQ(second.rect().x, 170);
    EXPECT_EQ(hidden.rect().x, 0);

    // The first edge is remembered; a hidden gift button moves the row's start to its own edge.
    first.set_position({500, 0});
    button.calc_position_competition_panel({first, second}, 10);
    EXPECT_EQ(first.rect().x, 100);
    screen.create_child(rectangle{300, 0, 50, 50}).set_tag("gift_button").hide();
    button.calc_position_competition_panel({first, second}, 10);
    EXPECT_EQ(first.rect().x, 300);
    // The gift button's left edge at 300 is the new start, so the second widget lands at 300 + 60
    // + 10. The gift button's own width does not count.
    EXPECT_EQ(second.rect().x, 370);
}

} // namespace
} // namespace city::clans_competitions

namespace city::clans_competitions {
namespace {

TEST_F(manager_test, a_gain_raises_the_running_competition_until_it_is_over)
{
    play("include ../../scenarios/clans_competitions/competitions.steps");
    manager().update_clan_rating_exp(15, "1001");
    const json_view data = manager().data().get_competitions_data().view();
    EXPECT_EQ(data["groups_datas"]["58"]["rating_exp"].number(), 265);
    EXPECT_EQ(data["user_datas"]["58"]["rating_exp"].number(), 40);

    // One second more than the 86400 seconds the competition has left, given in milliseconds. From
    // then on a gain must leave the points as they are.
    wait(86'401'000);
    manager().update_clan_rating_exp(15, "1001");
    EXPECT_EQ(manager().data().get_competitions_data()["groups_datas"]["58"]["rating_exp"].number(), 265);
}

} // namespace
} // namespace city::clans_competitions

namespace city::clans_competitions {
namespace {

TEST_F(manager_test, the_points_of_a_clan_gain_go_back_out_with_a_failed_command)
{
    play("include ../../scenarios/clans_competitions/competitions.steps");
    // Reads the document again on each call, so the same lambda shows the points before, during
    // and after the transaction.
    const auto points = [this] {
        const json_view document = manager().data().get_competitions_data().view();
        return std::pair(
            document["groups_datas"]["58"]["rating_exp"].number(), document["user_datas"]["58"]["rating_exp"].number());
    };
    ASSERT_EQ(points(), std::pair(250.0, 25.0));
    {
        // Leaving this block ends the transaction without a commit, which undoes the gain made
        // inside it. The gain must be visible until then.
        const transaction failed(game());
        manager().update_clan_rating_exp(30, "1001");
        EXPECT_EQ(points(), std::pair(280.0, 55.0));
    }
    EXPECT_EQ(points(), std::pair(250.0, 25.0));
    // Outside a transaction the gain stays. It gives 280 and not 310, so nothing is left of the
    // one that was undone.
    manager().update_clan_rating_exp(30, "1001");
    EXPECT_EQ(points(), std::pair(280.0, 55.0));
}

} // namespace
} // namespace city::clans_competitions
