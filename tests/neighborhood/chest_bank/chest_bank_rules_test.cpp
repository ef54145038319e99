/*
 * Checks the chest bank's rules on the data itself, without its windows: levels, totals, rewards,
 * which chest is active, timing and the member list. Most tests write a chest state through
 * chest_state or set_total, then ask the manager or its data object. The manager combines several
 * sources of points, while the data object answers from the chest data alone, so the two can give
 * different totals. Dates count from the moment a state is loaded, and loading another one starts
 * them afresh. Later tests cover the HTTP request, the undoing of a failed command and the parser
 * called directly.
 */
#include "engine/commands/local_state.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/model/state_node.h"
#include "engine/platform/http.h"
#include "engine/platform/versions.h"
#include "harness/game_test.h"
#include "harness/growth.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/chest_bank/chest_bank_parser.h"
#include "neighborhood/chest_bank/chest_bank_utils.h"
#include "support/json.h"
#include "support/text.h"

namespace city::chest_bank {
namespace {

/// A chest "1" that runs from an hour ago for a day, with three levels, and the player's part in it.
std::string chest_state(std::string_view data,
    std::string_view rewards = R"("100": [{"coins": 50}], "250": [{"gold": 2}],
    "400": [{"coins": 100}, {"gold": 3}])",
    std::string_view attributes = "")
{
    // Doubled braces are literal ones for the formatter. The arguments fill the text in the order
    // attributes, rewards, data, which is not the order of the parameters. Attributes stand right
    // before "$text", so a non-empty value must end with a comma.
    return fmt::format(R"(state {{"country": {{"neighborhood_chests": {{{} "$text": {{
   "chests": {{"1": {{"start_date": -3600000, "end_date": 86400000, "settings": {{"rewards": {{{}}}}}}}}},
   "data": {{"1": {}}},
   "config": {{"timer_before": 3600, "auto_complete_time": 7200}}}}}}}}}})",
        attributes, rewards, data);
}

class chest_bank_rules : public game_test {
protected:
    // Puts the player in clan 7 first, the clan that the chest data below names as its
    // neighborhood_id.
    explicit chest_bank_rules(std::string_view preparation = "") : game_test(preparation)
    {
        play("include ../../../scenarios/neighborhood/clan7.steps");
    }

    chest_bank_manager& manager() { return *chest_bank_utils::get_chest_bank_manager(); }
    // The data object behind the manager. Its total leaves out the node's attributes, so use
    // manager() where the combined total is meant.
    chest_bank_data& rules() { return manager().data(); }

    // Loads a whole new state, so the total may also go down, unlike with
    // update_total_points_by_number. The player's own points become 10 again and the chest's dates
    // start anew.
    void set_total(double total)
    {
        play(chest_state(
            fmt::format(R"({{"neighborhood_id": 7, "user_points": 10, "total_points": {}, "enabled": true}})", total)));
    }
};

TEST_F(chest_bank_rules, levels_count_the_thresholds_reached_by_the_chests_own_total)
{
    // A threshold counts as reached when the total equals it: 99 gives level 0 and 100 gives level
    // 1. Above the last threshold the level stays at 3, even with 1000 points.
    const std::pair<double, int> cases[] = {{0, 0}, {99, 0}, {100, 1}, {399, 2}, {400, 3}, {1000, 3}};
    for (const auto& [total, level] : cases) {
        set_total(total);
        EXPECT_EQ(manager().get_chest_level(), level) << total;
        EXPECT_EQ(rules().is_chest_max_level(), level == 3) << total;
    }
}

TEST_F(chest_bank_rules, the_progress_bar_runs_between_the_levels_around_the_combined_total)
{
    struct ends {
        double total;
        int next, prev;
        double to_next, to_prev;
    };
    // A total of 300 lies between 250 and 400, so the bar runs from level 2 to level 3. At 400 it
    // keeps that same last stretch, as there is no level 4. Below the first threshold the lower
    // end is level 0 with 0 points.
    for (const ends& row : {ends{300, 3, 2, 400, 250}, ends{400, 3, 2, 400, 250}, ends{50, 1, 0, 100, 0}}) {
        set_total(row.total);
        EXPECT_EQ(manager().get_chest_next_level(), row.next) << row.total;
        EXPECT_EQ(manager().get_chest_prev_level(), row.prev) << row.total;
        EXPECT_EQ(manager().get_chest_points_to_next_level(), row.to_next) << row.total;
        EXPECT_EQ(manager().get_chest_points_to_prev_level(), row.to_prev) << row.total;
    }
}

TEST_F(chest_bank_rules, the_combined_total_takes_the_largest_of_data_node_and_member_list)
{
    // The data says 120 and the node's attribute 150 for the same chest, so the manager takes the
    // larger and the data object keeps 120.
    play(chest_state(R"({"neighborhood_id": 7, "user_points": 10, "total_points": 120, "enabled": true})",
        R"("100": [{"coins": 50}])", R"("$nd_chest_number": "1", "$total_points": "150",)"));
    EXPECT_EQ(manager().get_total_points(), 150) << "the node's total for its chest";
    EXPECT_EQ(rules().get_total_points(), 120) << "the data total alone";
    // The 900 points are for chest 2 and must not count for chest 1, so the combined total falls
    // back to 120. The empty "$text" does not erase the chests, because the response has no
    // "$full" mark.
    play(
        R"(response {"country": {"neighborhood_chests": {"$nd_chest_number": "2", "$total_points": "900", "$text": "{}"}}})");
    EXPECT_EQ(manager().get_total_points(), 120) << "a response that is not full changes only the attributes";
    EXPECT_EQ(rules().get_chests().size(), 1u);
    play(R"(response {"country": {"neighborhood_chests": {"$nd_chest_number": "1", "$text": "{}"}}})");
    EXPECT_EQ(rules().get_chests_data().total_points, std::nullopt) << "an absent attribute clears the held one";
}

TEST_F(chest_bank_rules, rewards_of_the_reached_levels_merge_by_type_and_resolve_the_needed_material)
{
    set_total(400);
    // Level 3 collects the rewards of all three levels: coins 50 + 100 make 150 and gold 2 + 3
    // make 5. The merged list keeps the order in which the types first appear.
    EXPECT_EQ(rules().get_rewards_for_level(3, nullptr, false), (reward_list{{{"coins", 150}}, {{"gold", 5}}}));
    EXPECT_EQ(rules().get_rewards_for_level(0, nullptr, false), reward_list{});

    // The last argument of get_rewards_for_level decides whether "need_material" is replaced by
    // the material the game needs now. With false the entry stays as written; with true it takes
    // the material's name, or drops out when none is set.
    play(chest_state(R"({"neighborhood_id": 7, "user_points": 10, "total_points": 100, "enabled": true})",
        R"("100": [{"need_material": 4}, {"coins": 1}])"));
    EXPECT_EQ(rules().get_rewards_for_level(1, nullptr, false), (reward_list{{{"need_material", 4}}, {{"coins", 1}}}));
    game().need_material.clear();
    EXPECT_EQ(rules().get_rewards_for_level(1, nullptr, true), (reward_list{{{"coins", 1}}})) << "none is needed";
    game().need_material = "fieldstone";
    EXPECT_EQ(rules().get_rewards_for_level(1, nullptr, true), (reward_list{{{"fieldstone", 4}}, {{"coins", 1}}}));
}

TEST_F(chest_bank_rules, rewards_of_many_kinds_merge_in_proportion_to_them)
{
    const double growth = growth_per_item(5'000, [&](int kinds) {
        std::string rewards;
        for (int kind = 0; kind < kinds; ++kind)
            rewards += fmt::format("{}\"kind_{}\": 1", kind ? ", " : "", kind);
        // One reward holds all the kinds and a second adds 2 to kind_0, which has 1 already. The
        // result must have 3 for that kind and no extra entry.
        play(chest_state(R"({"neighborhood_id": 7, "user_points": 10, "total_points": 100, "enabled": true})",
            fmt::format(R"("100": [{{{}}}, {{"kind_0": 2}}])", rewards)));
        reward_list merged;
        // Only the merge is timed; building and loading the state would otherwise hide its cost.
        const double seconds = seconds_of([&] { merged = rules().get_rewards_for_level(1, nullptr, false); });
        EXPECT_EQ(merged.size(), static_cast<std::size_t>(kinds));
        EXPECT_EQ(merged.front(), (chest_reward{{"kind_0", 3}}));
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

TEST_F(chest_bank_rules, quest_points_stop_at_the_top_threshold)
{
    play(R"(type neighborhood_exp {"type_id": 39150, "is_surrogate": true})");
    set_total(380);
    // The quest pays 50 points of type 39150 and 2 of another type that does not count here. From
    // 380 only 20 are missing to the top threshold of 400, so 20 is what the quest is worth to the
    // chest.
    const std::vector<neighborhood::order_reward> quest{{{"39150", 50}}, {{"10", 2}}};
    EXPECT_EQ(manager().get_quest_chest_bank_exp(&quest), 20);
    EXPECT_EQ(manager().get_quest_chest_bank_exp(nullptr), 0);
    // Asked to add 50, the chest takes the 20 that fit. The player's own points grow by the same
    // 20, from 10 to 30, and not by the full 50.
    manager().increment_chest_points(50);
    EXPECT_EQ(manager().get_total_points(), 400);
    EXPECT_EQ(manager().get_user_points(), 30);
    EXPECT_EQ(manager().get_quest_chest_bank_exp(&quest), 0) << "the chest is at its top level";
    manager().increment_chest_points(50);
    EXPECT_EQ(manager().get_total_points(), 400);

    // The total is 100, far from the top, so the zero comes from the missing "enabled" entry
    // alone.
    play(chest_state(R"({"neighborhood_id": 7, "user_points": 10, "total_points": 100})"));
    EXPECT_EQ(manager().get_quest_chest_bank_exp(&quest), 0) << "a player who is not enabled earns nothing";
}

TEST_F(chest_bank_rules, a_chest_at_its_top_level_can_be_taken_before_its_end_and_others_only_after)
{
    set_total(400);
    EXPECT_TRUE(manager().can_take_rewards());
    EXPECT_TRUE(manager().need_show_chest_bank());
    set_total(300);
    EXPECT_FALSE(manager().can_take_rewards());
    EXPECT_TRUE(manager().need_show_chest_bank()) << "it still runs";
    // The end is 24 hours after loading, so 25 hours lead an hour past it. Now the 300 points are
    // enough, because a finished chest need not be at its top level.
    play("jump 25h");
    EXPECT_TRUE(manager().is_finished());
    EXPECT_TRUE(manager().can_take_rewards());
    // Loading this state starts the dates afresh and the chest runs again, which is why a second
    // jump is needed.
    play(chest_state(R"({"neighborhood_id": 7, "user_points": 0, "total_points": 300, "enabled": true})"));
    play("jump 25h");
    EXPECT_FALSE(manager().can_take_rewards()) << "without points of one's own";
    EXPECT_FALSE(manager().need_show_chest_bank());
}

TEST_F(chest_bank_rules, a_second_take_of_one_chest_is_refused_and_changes_nothing)
{
    set_total(400);
    play(
        "schedule nd_chest_get_reward nd_chest_number=1 total_points=400 only_head=1\nexpect sent nd_chest_get_reward");
    // The second try names 500 points instead of 400 and is refused all the same: a collected
    // chest is known by its number, not by its total.
    expect_refused("nd_chest_get_reward nd_chest_number=1 total_points=500 only_head=1",
        "[chest_bank] [chest_bank_command_take_rewards] can't take rewards for chest number 1, and points 500");
    // A full response brings chest 1 back with its top threshold reached, which would normally
    // allow a take. The memory of the collected chest must survive this replacement.
    play(R"(response {"country": {"neighborhood_chests": {"$full": "1", "$text": {
       "chests": {"1": {"start_date": -3600000, "end_date": 86400000, "settings": {"rewards": {"100": [{"coins": 1}]}}}},
       "data": {"1": {"neighborhood_id": 7, "user_points": 10, "total_points": 400, "enabled": true}}, "config": {}}}}})");
    EXPECT_FALSE(manager().can_take_rewards()) << "a collected chest stays collected until the reset";
}

TEST_F(chest_bank_rules, a_take_that_the_player_cannot_make_is_not_sent)
{
    set_total(300);
    bool refused = false;
    mark();
    // At 300 of 400 points in a running chest a take is not allowed. The manager checks this
    // itself, sends no command and reports through the last callback, so a caller can restore its
    // state.
    manager().take_rewards("1", 300, {}, [&refused] { refused = true; });
    settle();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(logged("[take_rewards] can't take rewards"));
}

TEST_F(chest_bank_rules, a_raised_total_never_goes_down)
{
    set_total(200);
    // The arguments are clan, chest number and new total. A late, smaller number such as 150 is
    // ignored, while 260 replaces 200.
    manager().update_total_points_by_number("7", "1", 150);
    EXPECT_EQ(rules().get_total_points(), 200);
    manager().update_total_points_by_number("7", "1", 260);
    EXPECT_EQ(rules().get_total_points(), 260);
}

TEST_F(chest_bank_rules, between_two_chests_outside_their_windows_the_later_one_is_actual)
{
    // Chest 1 ran from 14 to 7 days ago and chest 2 runs from 7 to 14 days ahead, so neither is
    // running now.
    play(R"(state {"country": {"neighborhood_chests": {"$text": {
       "chests": {"1": {"start_date": -1209600000, "end_date": -604800000},
                  "2": {"start_date": 604800000, "end_date": 1209600000}},
       "data": {}, "config": {"timer_before": 3600, "auto_complete_time": 7200}}}}})");
    // The string "-1" means that no chest is active. The actual chest is a separate notion and can
    // name one that is over or has yet to start.
    EXPECT_EQ(manager().get_active_chest_number(), "-1");
    EXPECT_EQ(rules().get_actual_chest_number(), "2");
    EXPECT_FALSE(manager().is_active());
    // The next change is the moment the countdown to chest 2 may appear: 604800 seconds to its
    // start less the 3600 of timer_before, or 601200 from now.
    EXPECT_EQ(rules().get_next_update_timestamp(), static_cast<double>(game().get_server_time_sec()) + 604800 - 3600);
}

TEST_F(chest_bank_rules, of_several_running_chests_the_lowest_number_is_active)
{
    // Numbers compare by value, so 9 comes before 10 although "10" is smaller as text. A number
    // goes before a name, names go by text, and "1" and "01", equal in value, are also decided by
    // text, which favours "01".
    const std::pair<std::vector<std::string>, std::string_view> cases[] = {
        {{"10", "9", "x"}, "9"},
        {{"x", "10"}, "10"},
        {{"y", "x"}, "x"},
        {{"1", "01"}, "01"},
    };
    for (const auto& [numbers, active] : cases) {
        std::vector<std::string> chests;
        for (const std::string& number : numbers)
            chests.push_back(fmt::format(R"("{}": {{"start_date": -3600000, "end_date": 86400000}})", number));
        play(fmt::format(R"(state {{"country": {{"neighborhood_chests": {{"$text": {{"chests": {{{}}}, "data": {{}},
           "config": {{"timer_before": 3600, "auto_complete_time": 7200}}}}}}}}}})",
            join(chests, ", ")));
        EXPECT_EQ(manager().get_active_chest_number(), active) << join(numbers, " ");
    }
}

TEST_F(chest_bank_rules, the_timer_announces_a_border_and_catches_up_in_steps)
{
    play(chest_state(R"({"neighborhood_id": 7, "user_points": 10, "total_points": 10, "enabled": true})"));
    mark();
    // The jump lands exactly on the end of the chest, and the extra second carries the clock past
    // it and lets the timer run.
    play("jump 24h\nwait 1s");
    EXPECT_FALSE(traced("notified chest_bank_provider on_chest_bank_state_changed").empty()) << "the end has passed";
    EXPECT_TRUE(manager().is_finished());
    const double deactivation = rules().get_deactivation_time(rules().get_active_chest_info());
    // After catching up, the timestamp must point to a border still ahead. Left at a past one, it
    // would make the timer announce a change again and again.
    EXPECT_EQ(rules().get_next_update_timestamp(), deactivation) << "the next border";
    mark();
    play("wait 2s");
    EXPECT_TRUE(traced("notified chest_bank_provider").empty()) << "nothing more until then";
}

TEST_F(chest_bank_rules, the_written_json_keeps_the_dates_as_they_came)
{
    set_total(100);
    // An hour goes by before writing, so dates recalculated from the current time would differ
    // from the ones that were loaded.
    play("jump 1h");
    const std::optional<std::string> written = manager().get_chests_json();
    ASSERT_TRUE(written);
    const std::optional<json_value> json = json_value::parse(*written);
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["chests"]["1"]["start_date"].number(), -3600000);
    EXPECT_EQ((*json)["chests"]["1"]["end_date"].number(), 86400000);
    EXPECT_EQ((*json)["config"]["auto_complete_time"].number(), 7200);
    // start_timestamp is worked out while parsing and stays out of the written text.
    EXPECT_FALSE((*json)["chests"]["1"]["start_timestamp"]);
}

TEST_F(chest_bank_rules, the_member_list_is_asked_once_and_held_while_fresh)
{
    set_total(100);
    int successes = 0;
    int failures = 0;
    // Each call returns at once with the list held so far and may report again later through a
    // callback, so the test watches both the result and the counters.
    const auto ask = [&] {
        return manager().get_user_list(
            {.success_callback = [&](const user_list_data&) { ++successes; }, .error_callback = [&] { ++failures; }});
    };
    mark();
    // The list carries three things that matter: a total of 180 above the 100 loaded, 40 points
    // for player 1001, and 60000 ms until it goes stale.
    play(R"(http answer neighborhood_chest {"total_points": 180, "expire": 60000,
      "users": {"1001": {"active": true, "points": 40}, "2002": {"active": false, "points": 0}}} after 1s)");
    EXPECT_FALSE(ask().users) << "nothing held yet";
    EXPECT_EQ(ask().users, std::nullopt) << "a second call while one is in flight sends nothing";
    play("wait 1500ms");
    EXPECT_EQ(traced("http POST").size(), 1u);
    EXPECT_EQ(traced("http POST").front(),
        "http POST https://game.invalid/neighborhood_chest?command=user_list&"
        "user_id=1001&iauth=***&neighborhood_id=7&nd_chest_number=1");
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(manager().get_total_points(), 180) << "the list's total counts";
    EXPECT_EQ(manager().get_user_points(), 40) << "the player's entry counts";
    ASSERT_TRUE(ask().users);
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(traced("http POST").size(), 1u) << "a fresh list is not asked again";

    // After 61 seconds the list is past its 60000 ms, so the next ask hands it out and also sends
    // a refresh.
    play("wait 61s");
    play(R"(http answer neighborhood_chest {"error": "wrong"})");
    EXPECT_TRUE(ask().users) << "a stale list is handed out";
    play("wait 1s");
    EXPECT_EQ(failures, 0) << "a failed refresh shows the stale list again";
    // Two successes came before. The ask on the stale list adds one, and its failed refresh adds
    // another instead of calling the error callback.
    EXPECT_EQ(successes, 4);
}

TEST_F(chest_bank_rules, a_no_data_answer_is_held_and_said)
{
    set_total(100);
    bool no_list = false;
    bool failed = false;
    // The text "No data" is an answer in its own right: it goes to no_user_list_callback, while
    // another error with no list held would be a failure.
    play(R"(http answer neighborhood_chest {"error": "No data"})");
    manager().get_user_list(
        {.error_callback = [&] { failed = true; }, .no_user_list_callback = [&] { no_list = true; }});
    settle();
    EXPECT_TRUE(no_list);
    EXPECT_FALSE(failed);
    // The chest itself must remain; the answer concerns the member list alone.
    EXPECT_EQ(rules().get_chests_data().chests->size(), 1u);
}

TEST_F(chest_bank_rules, without_a_game_server_nothing_is_asked_and_the_next_ask_can_go)
{
    set_total(100);
    const std::string server = m_engine.backend_connection().game_server;
    m_engine.backend_connection().game_server.clear();
    mark();
    // This ask ends before any request goes out, so it must not leave the list marked as being
    // fetched. If it did, the ask after the server is restored would be taken for a second one in
    // flight and send nothing.
    manager().get_user_list({});
    settle();
    EXPECT_TRUE(traced("http").empty());
    EXPECT_TRUE(logged("[competition_http_service_util::create_post_request] game_server is empty"));
    m_engine.backend_connection().game_server = server;
    manager().get_user_list({});
    settle();
    EXPECT_EQ(traced("http POST").size(), 1u);
}

TEST_F(chest_bank_rules, quest_points_added_by_a_command_that_fails_are_taken_back)
{
    set_total(100);
    {
        // Nothing commits the transaction, so leaving the block undoes it. The increment is given
        // the local state to make its change part of that undo: the total goes from 100 to 130 and
        // back.
        const transaction failing(game());
        local_state state(game());
        manager().increment_chest_points(30, state);
        EXPECT_EQ(manager().get_total_points(), 130);
    }
    EXPECT_EQ(manager().get_total_points(), 100);
    EXPECT_EQ(manager().get_user_points(), 10);
}

TEST_F(chest_bank_rules, thresholds_are_sorted_and_equal_ones_kept_in_their_order)
{
    // Here "$text" is a string that itself holds JSON. The keys "100.0" and "100" both read as 100
    // and remain two separate levels, and the sorting goes by value.
    const std::optional<json_value> raw = json_value::parse(R"({"country": {"neighborhood_chests": {
      "$text": "{\"chests\": {\"1\": {\"settings\": {\"rewards\": {\"300\": [], \"100.0\": [{\"gold\": 1}], \"200\": [], \"100\": []}}}, \"2\": {}}}"}}})");
    const state_node state = state_node::from_json("", raw->view());
    const std::optional<chests_data> parsed = chest_bank_parser::parse_chest_bank_data(&state);
    ASSERT_TRUE(parsed && parsed->chests);
    const chest_info& chest = parsed->chests->at("1");
    EXPECT_EQ(chest.levels_list, (std::vector<double>{100, 100, 200, 300}));
    EXPECT_EQ(chest.settings->formated_rewards[1].rewards, (std::vector<chest_reward>{{{"gold", 1}}}));
    // An empty chest parses without failing, but its levels and start stay unset, which callers
    // must tell apart from an empty list or a zero time.
    EXPECT_FALSE(parsed->chests->at("2").levels_list) << "a chest without settings has no levels";
    EXPECT_FALSE(parsed->chests->at("2").start_timestamp);
    EXPECT_FALSE(chest_bank_parser::convert_data_to_json(&*parsed)) << "no data, nothing written";
    EXPECT_FALSE(chest_bank_parser::parse_chest_bank_data(nullptr));
}

} // namespace
} // namespace city::chest_bank
