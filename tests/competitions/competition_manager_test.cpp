/*
 * Checks how the scripting manager turns the server's competition lists into slots, asks for their
 * tops, keeps the player's own row in place and reacts to points, dates and quests. A test feeds a
 * list through load() as saved state or through update() as a server response; that can send a top
 * request, whose reply fills the slot's record. A slot fetched once shows later changes to its
 * record, so tests hold on to it across steps. Replies have to be queued before the step that
 * triggers the request, and requests are counted from the last mark.
 */
#include "competitions/competition_dlg_params.h"
#include "competitions/competition_scripting_manager.h"
#include "engine/model/game.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialog.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "harness/growth.h"

namespace city::competitions {
namespace {

using texts = std::vector<std::string>;

// The linked event quests 7501 and 7502 get no time from the constructor; the test that needs them
// starts them itself.
class competition_manager_test : public game_test {
protected:
    /// Beside the sample ones: two railway competitions, and a location event with its linked competition.
    competition_manager_test()
        : game_test(R"(quests {"quests": {
              "7401": {"railway_competition": true, "accessible_rooms": [0]},
              "7402": {"railway_competition": true, "accessible_rooms": [0]},
              "7501": {},
              "7502": {"event_id": 7501, "hidden": true, "accessible_rooms": [0],
                  "field_updates": {"event_type": "factories_competition", "competition_parent_link_quest_id": 7501}}}})")
    {
        // Of the two railway competitions 7402 ends later, at 90 against 50, and this makes it the
        // current one whatever order a list names them in.
        play(R"(state {"country": {"quests": {"7001": {"time_left": 100}, "7101": {"time_left": 100},
            "7201": {"time_left": 100}, "7401": {"time_left": 50}, "7402": {"time_left": 90}}}})");
    }

    // Plays the standings as saved state. The attribute is written with a leading dollar sign, and
    // the standings go in as raw JSON, so a test can also pass entries of the wrong kind.
    void load(std::string_view standings, std::string_view attribute = "competitions")
    {
        play(fmt::format(R"(state {{"country": {{"${}": {}}}}})", attribute, standings));
    }

    // Plays the standings as a server response on top of what is held. Unlike load(), it does not
    // take in an ordinary competition that the slots lack, as the check on 7401 below shows.
    void update(std::string_view standings, std::string_view attribute = "competitions")
    {
        play(fmt::format(R"(response {{"country": {{"${}": {}}}}})", attribute, standings));
    }

    // Counts the requests since the last mark and then sets a new one, so two calls in a row never
    // count the same request twice. The count has to be read before mark().
    std::size_t take_request_count()
    {
        const std::size_t count = traced("http POST").size();
        mark();
        return count;
    }

    /// "uid rating g_place" for each row.
    static texts rows_of(const competition_slot& slot)
    {
        // A slot whose top has not arrived makes value() throw, which fails the test instead of
        // passing for a top without rows.
        texts rows;
        for (const top_list_row& row : slot->top.value().list)
            rows.push_back(fmt::format("{} {} {}", row.uid, row.rating, row.rank_diffs.g_place));
        return rows;
    }

    // The same reference is used after a "reload" step too: what a reload replaces is the records,
    // so a slot fetched before it can differ from one fetched after.
    competition_scripting_manager& manager = competition_scripting();
};

TEST_F(competition_manager_test, each_slot_takes_its_own_competitions_and_the_latest_is_current)
{
    // Numbers may come as strings, as the rating "130" does. The entries 999, 7 and 7301 fit no
    // slot or are no objects, and must not keep the rest of the list from being read.
    load(R"([{"id": 7401, "rating": 5, "global": 9}, {"id": 7001, "rating": "130", "league": "1"}, {"id": 7402},
        {"id": 999}, 7, {"id": 7301}])");

    const competition_slot military = manager.get_military_competition_data();
    EXPECT_EQ(military->owner.rating, 130);
    EXPECT_EQ(military->min_points_for_reward, 400);
    EXPECT_EQ(military->points_progress_reward, 1500);
    EXPECT_EQ(manager.get_railway_competition_data()->owner.id, 7402);
    EXPECT_EQ(manager.get_competition_place(7401), 9);
    EXPECT_FALSE(manager.need_show_competition_button(7401));
    EXPECT_EQ(manager.get_factories_competition_data()->owner.league, -1);
    EXPECT_FALSE(manager.find_competition(7301));
    EXPECT_EQ(take_request_count(), 2u);

    // A list that is cut off, an object and a bare number are each given to both entry points, and
    // the military slot has to come through unchanged.
    for (const std::string_view malformed : {"[{", R"({"id": 7001})", "7001"}) {
        manager.parse_competitions(malformed, "competitions");
        manager.update_competitions(malformed, "group_competitions");
        EXPECT_EQ(manager.get_military_competition_data(), military) << malformed;
    }
    EXPECT_TRUE(logged("the competitions are not a list: 7001"));
    // The reward bounds follow the league: league 1 gave 400 as the least points, while league 2
    // gives 0.
    load(R"([{"id": 7001, "league": 2}])");
    EXPECT_EQ(manager.get_military_competition_data()->min_points_for_reward, 0);
}

TEST_F(competition_manager_test, a_top_is_corrected_by_the_points_that_the_server_has_not_counted)
{
    // The reply is queued first because load() sends the request. It still counts the player at
    // 100 while the list below says 130, so the own row is raised to 130 and moves up past c and
    // b. It stops behind a, which has 130 as well and stood first.
    play(R"(set resource military_points 77
        http answer {"self_points": "90", "extended": {"group_rating": "40"}, "list": [
            {"uid": "a", "rating": 130, "rank_diffs": {"g_place": "-3"}}, {"uid": "b", "rating": "129", "old_rating": 4},
            {"uid": "c", "rating": 100}, {"uid": 1001, "rating": 100, "military_points": 5}, {"uid": "d", "rating": 99}]})");
    load(R"([{"id": 7001, "rating": 130}])");
    play(R"(expect http POST https://game.invalid/get_competition_top_place?user_id=1001&competition_id=7001
        expect notified competition_manager_provider_id competition_top_received_event 7001)");

    // Places count from 1, so the rating_id of 2 and row_at(2) mean the same row. That row shows
    // the 77 points of the player's resource and not the 5 from the reply.
    const competition_slot slot = manager.get_military_competition_data();
    EXPECT_EQ(rows_of(slot), (texts{"a 130 -3", "1001 130 -1", "b 129 1", "c 100 1", "d 99 0"}));
    EXPECT_EQ(slot->owner.rating_id, 2);
    EXPECT_EQ(slot->row_at(2)->military_points, 77);
    EXPECT_EQ(slot->row_at(2)->old_rating, 130);
    EXPECT_EQ(slot->row_at(3)->old_rating, 4);
    EXPECT_EQ(slot->self_points, 90);
    EXPECT_EQ(slot->owner.group_rating, 40);

    // Three more points make 133, which passes a at 130. The group rating stays at the 40 that the
    // reply brought.
    manager.inc_military_competition_data_rating(3);
    EXPECT_EQ(slot->owner.rating_id, 1);
    EXPECT_EQ(slot->row_at(1)->military_points, 80);
    EXPECT_EQ(slot->owner.group_rating, 40);

    // A player who has seen the top before sees no row move.
    play(R"(http answer {"viewed": "2", "list": [{"uid": "b", "rating": 129, "old_rating": 4}]})");
    // The change to calculated sends a new request, which takes the reply queued above. As
    // "viewed" is not zero, the old rating 4 of b gives way to its present 129.
    update(R"([{"id": 7001, "calculated": true}])");
    EXPECT_EQ(slot->top_window_viewed, 2);
    EXPECT_EQ(slot->row_at(1)->old_rating, 129);
}

TEST_F(competition_manager_test, the_own_row_moves_past_the_rows_that_its_new_rating_passes)
{
    // The points are added to an own rating of 30 that stands third, between b at 40 and c at 30.
    struct change {
        amount points;
        std::string_view order;
        int rating_id;
    };
    // Of equal ratings, the row that stood first stays first.
    const change changes[] = {
        {0, "a b own c d", 3},
        {10, "a b own c d", 3},
        {11, "a own b c d", 2},
        {100, "own a b c d", 1},
        {-1, "a b c own d", 4},
        {-10, "a b c own d", 4},
        {-11, "a b c d own", 5},
    };
    // The record is built anew for each change, so the points do not add up from row to row. For
    // example, 10 points only draw level with b and the place stays 3, while 11 make 41 and give
    // place 2. Downwards, -10 draws level with d and stays ahead of it, and -11 falls behind.
    for (const change& each : changes) {
        competition_data record;
        record.top.emplace();
        for (const auto& [uid, rating] : {std::pair("a", 50), {"b", 40}, {"own", 30}, {"c", 30}, {"d", 20}})
            record.top->list.emplace_back(json_value::object()
                                              .set("uid", std::string_view(uid) == "own" ? game().owner_id : uid)
                                              .set("rating", rating)
                                              .view());
        // Refers to index 2 of the list, so it need not be the player's row any more once
        // place_own_row() has moved rows. The rating has to be changed before that call, which
        // only puts the row where its rating belongs.
        top_list_row& own = record.top->list[2];
        own.rating += each.points;
        record.place_own_row(own);

        texts order;
        for (const top_list_row& row : record.top->list)
            order.push_back(row.uid == game().owner_id ? "own" : row.uid);
        EXPECT_EQ(join(order, " "), each.order) << each.points;
        EXPECT_EQ(record.owner.rating_id, each.rating_id) << each.points;
    }
}

TEST_F(competition_manager_test, the_top_stays_highest_first_whatever_order_the_server_sends_and_the_points_earned)
{
    // Local points move only the player's row, which is right only while the other rows are in order: the reply is
    // sorted whole when it is taken, and nothing else changes another row's rating.
    play(R"(http answer {"list": [{"uid": "a", "rating": 50}, {"uid": "b", "rating": 130}, {"uid": 1001, "rating": 60},
        {"uid": "c", "rating": 99}, {"uid": "d", "rating": 99}, {"uid": "e", "rating": 60}]})");
    load(R"([{"id": 7001, "rating": 60}])");
    const competition_slot slot = manager.get_military_competition_data();
    // Equal neighbours count as sorted, since the comparison is strict. The null check comes
    // before the row is read, and a failed ASSERT leaves just this lambda, not the whole test.
    const auto expect_in_order = [&](std::string_view after) {
        const std::vector<top_list_row>& list = slot->top.value().list;
        EXPECT_TRUE(std::ranges::is_sorted(list, std::greater(), &top_list_row::rating)) << after;
        ASSERT_NE(slot->row_at(slot->owner.rating_id), nullptr) << after;
        EXPECT_EQ(slot->row_at(slot->owner.rating_id)->uid, "1001") << after;
    };
    expect_in_order("the reply");
    // The ratings run 60, 99, 100, 130, 131: twice the player first draws level with other rows,
    // then passes them by a single point.
    for (const amount points : {39, 1, 30, 1}) {
        manager.inc_military_competition_data_rating(points);
        expect_in_order(fmt::format("{} points more", points));
    }
    EXPECT_EQ(rows_of(slot).front(), "1001 131 0");
    EXPECT_EQ(rows_of(slot).back(), "a 50 0");
}

TEST_F(competition_manager_test, the_results_are_fetched_once_and_a_bad_reply_replaces_the_top)
{
    // A reply replaces the top that an earlier reply brought: one that is no JSON leaves none, one without a list a
    // top without rows; a request that fails keeps it.
    const struct {
        std::string_view reply;
        competition_network_type_error state;
        std::optional<std::size_t> rows;
    } replies[] = {
        {R"(http answer "<html>")", e_data_format_problem, std::nullopt},
        {R"(http answer {"list": 5})", e_data_format_problem, 0u},
        {"http refuse", e_internet_connection_problem, 6u},
    };
    EXPECT_EQ(manager.get_competition_network_error(), e_waiting_for_data);
    for (const auto& [reply, state, rows] : replies) {
        // Every round starts from a good top: this load brings the six rows that a failed request
        // is later expected to keep.
        load(R"([{"id": 7001, "rating": 130}])");
        EXPECT_EQ(manager.get_competition_network_error(), e_success);
        // Leaves the request of the load out of the count. The reply under test is queued after
        // it, so it meets the request for the results.
        mark();
        play(reply);
        // The entry 7401 was not in the loaded list, and a response does not add it. The repeated
        // update and the direct call after it must send nothing more, even though the reply was
        // bad.
        update(R"([{"id": 7001, "calculated": true}, {"id": 7401}])");
        update(R"([{"id": 7001, "calculated": true}])");
        manager.update_competition_top_place(7001);

        EXPECT_EQ(take_request_count(), 1u) << reply;
        EXPECT_EQ(manager.get_competition_network_error(), state) << reply;
        const competition_slot military = manager.get_military_competition_data();
        // Tells a missing top (nullopt) from a top without rows (0), which a plain row count would
        // mix up.
        EXPECT_EQ(military->top ? std::optional(rows_of(military).size()) : std::nullopt, rows) << reply;
        EXPECT_FALSE(manager.find_competition(7401));
    }
}

TEST_F(competition_manager_test, a_late_reply_fills_only_the_record_that_asked)
{
    play("http delay 1s\nhttp refuse");
    load(R"([{"id": 7001}])");
    // Held across the reload, since the manager hands out a new record afterwards. The reply that
    // arrives a second later belongs to this old record and must not show up in the new one.
    const competition_slot asked = manager.get_military_competition_data();
    play("reload\nwait 1s");

    EXPECT_TRUE(asked->top);
    EXPECT_FALSE(manager.get_military_competition_data()->top);
}

TEST_F(competition_manager_test, a_request_waits_for_a_server_address_and_encodes_the_user_id)
{
    // Without an address the request is not marked as sent, so the later call can still send it.
    framework().backend_connection().game_server.clear();
    load(R"([{"id": 7001}])");
    EXPECT_FALSE(manager.get_military_competition_data()->post_request_sent);

    framework().backend_connection().game_server = "https://game.invalid";
    // Left unencoded, the & in this id would end the user_id parameter and start another one.
    game().owner_id = "a&b=c";
    manager.update_competition_top_place(7001);
    play("expect line user_id=a%26b%3Dc&competition_id=7001");
}

TEST_F(competition_manager_test, a_clan_slot_keeps_its_top_while_the_rivals_are_the_same)
{
    play(R"(http answer {"list": [], "extended": {"group_rating": 70}})");
    // The same league sent twice asks for the top once. Its reply has an empty list but still
    // brings the group rating of 70.
    update(R"([{"id": 7201, "league": 1}])", "neighborhood_competitions");
    update(R"([{"id": 7201, "league": 1}])", "neighborhood_competitions");
    const competition_slot neighborhood = manager.get_clans_expedition_data(7201);
    EXPECT_EQ(take_request_count(), 1u);
    EXPECT_EQ(neighborhood->owner.group_rating, 70);
    EXPECT_FALSE(neighborhood->show_owner_in_top);
    EXPECT_EQ(neighborhood->progress_quests.back()->id, 7212);

    // Moving from league to group standings brings new rivals and so one request. The changed
    // rating in the same group brings none, nor does the league list that follows, and the slot
    // keeps showing the owner in the top.
    update(R"([{"id": 7201, "group": 1}])", "group_competitions");
    update(R"([{"id": 7201, "group": 1, "rating": 5}])", "group_competitions");
    update(R"([{"id": 7201, "league": 0}])", "neighborhood_competitions");
    EXPECT_EQ(take_request_count(), 1u);
    EXPECT_TRUE(manager.get_clans_expedition_data(7201)->show_owner_in_top);
    EXPECT_FALSE(manager.need_show_competition_button(7201));

    // Another group means other rivals, so the top is asked for again.
    update(R"([{"id": 7201, "group": 2}])", "group_competitions");
    EXPECT_EQ(take_request_count(), 1u);
    // A group list without the clan's competition leaves nothing to write back.
    update(R"([{"id": 7001}])", "group_competitions");
    EXPECT_EQ(manager.get_group_competitions_json(), "");

    play("notify neighborhood_manager on_leave_neighborhood\nreload");
    EXPECT_FALSE(manager.get_clans_expedition_data(7201));
}

TEST_F(competition_manager_test, an_update_brings_in_the_competition_of_a_location_event_once)
{
    load(R"([{"id": 7101}])");
    // The mark leaves the request for 7101 out of the count, so the single request counted at the
    // end is the one for 7502.
    play("start-quest 7501\nstart-quest 7502\nmark");
    update(R"([{"id": 7502, "rating": 1}])");
    const competition_slot linked = manager.get_factories_competition_data();
    EXPECT_EQ(linked->owner.id, 7502);
    EXPECT_EQ(manager.get_competition_link_quest_data().active_main_event_id, 7501);

    // The second response must find 7502 already in its slot: it updates the rating in the same
    // record and asks for no further top.
    update(R"([{"id": 7502, "rating": 2}])");
    EXPECT_EQ(manager.get_factories_competition_data(), linked);
    EXPECT_EQ(linked->owner.rating, 2);
    EXPECT_EQ(take_request_count(), 1u);
}

TEST_F(competition_manager_test, calculated_results_stay_on_show_for_their_time)
{
    load(R"([{"id": 7101, "calculated": true}])");
    // The quest had 100 seconds left, so this is 10 seconds past its end. With 3590 seconds
    // remaining, the results stay for 3600 seconds after the end, and the next jump uses up
    // exactly the rest.
    play("jump 110s");
    EXPECT_EQ(manager.get_competition_active_time(7101), 0);
    EXPECT_EQ(manager.get_competition_remaining_time(7101), 3590);
    EXPECT_TRUE(manager.need_show_competition_button(7101));
    play("jump 3590s");
    EXPECT_FALSE(manager.need_send_top_request(7101));
}

TEST_F(competition_manager_test, a_reward_quest_finds_the_slot_of_its_kind)
{
    play(R"(quests {"quests": {"7601": {"quest_type": "railway_competition_progress"},
        "7602": {"quest_type": "railway_competition_badge_top_base"}, "7603": {"quest_type": "contest_competition_progress"},
        "7604": {"quest_type": "military_competition_badge_top_base"}, "7605": {"quest_type": "research_progress"}}})");
    load(R"([{"id": 7001}, {"id": 7402}, {"id": 7101}])");
    const competition_slot military = manager.get_military_competition_data();
    const competition_slot railway = manager.get_railway_competition_data();
    const competition_slot factories = manager.get_factories_competition_data();
    // The contest's reward quests belong to its slot whichever event competition it holds.
    const std::pair<vorn_quest_id, competition_slot> cases[] = {{7601, railway}, {7602, railway}, {7401, railway},
        {7603, factories}, {7502, factories}, {7604, military}, {7010, military}, {7605, nullptr}};
    // Neither 7401 nor 7502 is held at this point: the kind of the quest decides the slot, not the
    // competition in it. A quest of no known kind gives null and a log line.
    for (const auto& [id, slot] : cases)
        EXPECT_EQ(manager.get_competition_data_by_quest(*quests_processor().get_quest_by(id)), slot) << id;
    EXPECT_TRUE(logged("quest 7605 belongs to no competition slot"));
}

// Takes its fields from the same parameters type as the real windows, so the test can read what
// the manager passed in.
struct rating_up_window final : dialog, rating_up_dlg_params {};

TEST_F(competition_manager_test, a_place_gain_marks_the_passed_rows_and_queues_the_types_window)
{
    // Railway windows come with the railway; any window of the name will do.
    stand_in_module<rating_up_window>("railway_competition_rating_up_dlg");
    load(R"([{"id": 7401, "rating": 7}, {"id": 7402, "rating": 100}])");
    const competition_slot slot = manager.get_railway_competition_data();

    // Points for 7401, which is not the current competition, are dropped and its rating stays 7.
    // Ten points for 7402 make 110 and pass no row, so no window is due either.
    manager.add_competition_points(7401, 500);
    manager.add_competition_points(7402, 10);
    play("wait 1s\nexpect not window");
    EXPECT_EQ(manager.get_competition_data(7401)->find_entry(7401)->rating, 7);

    // From 110 to 310 the player passes the rows at 300 and 150: the own row shows -2 and each of
    // those two shows 1.
    manager.add_competition_points(7402, 200);
    play("wait 1s\nexpect notified competition_top_place_achived 7402");
    EXPECT_EQ(
        rows_of(slot), (texts{"7901 900 0", "7902 600 0", "1001 310 -2", "7903 300 1", "7904 150 1", "7905 50 0"}));
    const auto* shown = framework().windows().find_module<rating_up_window>("railway_competition_rating_up_dlg");
    ASSERT_TRUE(shown);
    // The rating just before this gain, which includes the ten points added earlier, not the 100
    // that was loaded.
    EXPECT_EQ(shown->user_old_rating, 110);
}

TEST_F(competition_manager_test, clan_points_count_up_to_the_limit_and_are_written_back)
{
    load(R"([{"id": 7201, "rating": 480, "group_rating": 600, "global": 3}])", "group_competitions");
    // Of the 180 miles given, 140 count: the rating goes from 480 to 620 and the group rating from
    // 600 to 740. The written text has to carry both, or a later read would lose the points.
    play("give expedition_miles 140\ngive expedition_miles 40\nexpect not notified competition_top_place_achived");

    EXPECT_EQ(manager.get_group_competitions_json(),
        R"([{"calculated":false,"group":0,"group_rating":740,"id":7201,"league":-1,"rating":620}])");
}

TEST_F(competition_manager_test, an_action_runs_strictly_between_its_dates)
{
    // Both ends are exclusive. At 0 the first action has not begun, at 9 both run and the first
    // one listed gives 3, and at 10 it is over and the second gives 2. The key "x" is no
    // competition id and must not spoil the rest.
    manager.parse_competition_actions(R"({"x": [], "7001": [{"start_date": 0, "end_date": 10, "multiply_points": 3},
        {"start_date": 1, "end_date": 1e30, "multiply_points": 2}]})");
    EXPECT_EQ(manager.get_competition_actions_coefficient(7001), 1);
    play("jump 9s");
    EXPECT_EQ(manager.get_competition_actions_coefficient(7001), 3);
    play("jump 1s");
    EXPECT_EQ(manager.get_competition_actions_coefficient(7001), 2);
    // Text that cannot be parsed clears the actions that were held before.
    manager.parse_competition_actions("{");
    EXPECT_FALSE(manager.get_active_action(7001));
}

TEST_F(competition_manager_test, an_answer_renewing_many_competitions_costs_in_proportion_to_them)
{
    // A player's railway competitions, each ending a second after the one before, renewed by one answer.
    int round = 0;
    // Sets up the given number of competitions and returns the time of the renewing update alone;
    // the quests, state and list before it are not timed. Ids start at 100,000 times the round, so
    // rounds share none as long as the count stays below 100,000.
    const auto renew = [&](int count) {
        const auto listed = [&](auto&& each) {
            std::string list;
            for (int number = 0; number < count; ++number)
                list += (number ? ", " : "") + each(100'000 * (round + 1) + number, number);
            return list;
        };
        play(fmt::format(R"(quests {{"quests": {{{}}}}})", listed([](int id, int) {
            return fmt::format(R"("{}": {{"railway_competition": true, "accessible_rooms": [0]}})", id);
        })));
        play(fmt::format(R"(state {{"country": {{"quests": {{{}}}}}}})", listed([](int id, int number) {
            return fmt::format(R"("{}": {{"time_left": {}}})", id, 1'000 + number);
        })));
        load(fmt::format("[{}]", listed([](int id, int) { return fmt::format(R"({{"id": {}}})", id); })));
        const std::string renewed = fmt::format("[{}]",
            listed([](int id, int number) { return fmt::format(R"({{"id": {}, "rating": {}}})", id, number + 1); }));
        // Has to follow the building of the texts, which read the round by reference. Afterwards
        // the last ids start at 100,000 times the round, as the check at the end expects.
        ++round;
        return seconds_of([&] { update(renewed); });
    };
    const double growth = growth_per_item(2'000, renew);
    EXPECT_LT(growth, 3);

    // What is left is the state of the last run with 2,000 competitions. The latest to end comes
    // first, so the current one is number 1,999 with rating 2,000, and the last in the array is
    // number 0 with rating 1.
    const competition_slot railway = manager.get_railway_competition_data();
    ASSERT_EQ(railway->owner_array.size(), 2'000u);
    EXPECT_EQ(railway->owner.id, 100'000 * round + 1'999);
    EXPECT_EQ(railway->owner.rating, 2'000);
    EXPECT_TRUE(std::ranges::is_sorted(railway->owner_array, std::greater(), &competition_entry::end_date_time));
    EXPECT_EQ(railway->owner_array.back().rating, 1);
}

} // namespace
} // namespace city::competitions
