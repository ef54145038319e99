/*
 * Plays the clan competition commands against a prepared game and checks what they refuse, send,
 * give and mark. Every test starts from the same included scenario, and some load further states
 * or held rewards over it. Refusals are compared by their message and by the manager's data before
 * and after. Accepted commands are checked through the reward lists, the barn and the sent
 * request, and a refusal by the server must leave the rewards still to take.
 */
#include "clans_competitions/clans_competitions_manager.h"
#include "clans_competitions/clans_competitions_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "harness/game_test.h"
#include "harness/growth.h"
#include "support/text.h"

namespace city::clans_competitions {
namespace {

class commands_test : public game_test {
protected:
    // The scenario provides the competitions, seasons and clan that the tests name, so a change
    // there can alter the refusals expected below.
    commands_test() { play("include ../../scenarios/clans_competitions/competitions.steps"); }

    // Looks the manager up at each call, so no test keeps a pointer to it across a loaded state.
    clans_competitions_manager& manager() { return *clans_competitions_utils::get_clans_competitions_manager(); }
};

TEST_F(commands_test, each_command_refuses_before_it_marks_or_gives_anything)
{
    // Each pair is a command and its refusal. One bad piece refuses the whole list: 57,58 fails
    // because of 58. Empty pieces are dropped before duplicates are sought, so 1,,1 fails just as
    // 1,1 does, while the message quotes the text as it was given. The largest 64-bit number
    // passes as a whole number and is turned down by a later check.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"cn_take_rewards_for_competitions only_head=1 cn_numbers=57,58",
            "[clans_competitions] [clans_competitions_command_take_rewards] there are no rewards for competition 58"},
        {"cn_take_rewards_for_season cn_season_number=1 reward_indexes=1 neighborhood_id=7",
            "[clans_competitions] [clans_competitions_command_take_rewards_for_season]  "
            "clans_competitions_command_take_rewards_for_season:init season 1 not in seasons list"},
        // Empty pieces are dropped; a list with none left names no reward.
        {"cn_take_rewards_for_season cn_season_number=2 reward_indexes=, neighborhood_id=7",
            "[clans_competitions] [clans_competitions_command_take_rewards_for_season]  "
            "clans_competitions_command_take_rewards_for_season:init reward_indexes is empty"},
        {"cn_take_rewards_for_season cn_season_number=2 reward_indexes=1,,1 neighborhood_id=7",
            "[clans_competitions] [clans_competitions_command_take_rewards_for_season]  "
            "clans_competitions_command_take_rewards_for_season:init reward_indexes = 1,,1 not valid"},
        {"cn_take_rewards_for_season cn_season_number=2 reward_indexes=1,,-1 neighborhood_id=7",
            "reward_indexes=1,,-1 is not a list of whole numbers from 0 joined by commas (N,N)"},
        // A piece or a number that is no whole number is refused, not cut or dropped while its text goes out.
        {"cn_take_rewards_for_season cn_season_number=2 reward_indexes=1,1 neighborhood_id=7",
            "[clans_competitions] [clans_competitions_command_take_rewards_for_season]  "
            "clans_competitions_command_take_rewards_for_season:init reward_indexes = 1,1 not valid"},
        {"cn_take_rewards_for_season cn_season_number=2 reward_indexes=1.5 neighborhood_id=7",
            "reward_indexes=1.5 is not a list of whole numbers from 0 joined by commas (N,N)"},
        {"cn_take_rewards_for_season cn_season_number=2 reward_indexes=1,x neighborhood_id=7",
            "reward_indexes=1,x is not a list of whole numbers from 0 joined by commas (N,N)"},
        {"cn_take_rewards_for_season cn_season_number=2 reward_indexes=9223372036854775807 neighborhood_id=7",
            "[clans_competitions] [clans_competitions_command_take_rewards_for_season]  "
            "clans_competitions_command_take_rewards_for_season:init reward_indexes = 9223372036854775807 not valid"},
        {"cn_take_rewards_for_season cn_season_number=2.5 reward_indexes=1 neighborhood_id=7",
            "cn_season_number=2.5 is not a whole number from 0 (N)"},
        {"cn_take_extra_rewards_for_competition cn_number=58.5", "cn_number=58.5 is not a whole number from 0 (N)"},
        {"cn_take_rewards_for_season cn_season_number=2 reward_indexes=0 neighborhood_id=7",
            "[clans_competitions] [clans_competitions_command_take_rewards_for_season]  "
            "clans_competitions_command_take_rewards_for_season:init for season = 2 reward = 0 is clan reward"},
        {"cn_take_rewards_for_season cn_season_number=2 reward_indexes=1,2 neighborhood_id=7",
            "[clans_competitions] [clans_competitions_command_take_rewards_for_season]  "
            "clans_competitions_command_take_rewards_for_season:init can't handle reward_indexes = 2"},
        {"cn_take_extra_rewards_for_competition cn_number=57",
            "[clans_competitions] [clans_competitions_command_take_extra_rewards_for_competition]  "
            "clans_competitions_command_take_extra_rewards_for_competition:init no rewards for cn_number = 57"},
        {"cn_take_extra_rewards_for_competition cn_number=61",
            "[clans_competitions] [clans_competitions_command_take_extra_rewards_for_competition]  "
            "clans_competitions_command_take_extra_rewards_for_competition:init extra_rewarded = nil"},
        {"set_client_user_neighborhood_flag flag_neighborhood_id=7 flag_name=unknown flag_value=1",
            "[clans_competitions] [clans_competitions_command_set_client_user_flag] can't get shared config for flag "
            "unknown"},
        {"set_client_user_neighborhood_flag flag_neighborhood_id=7 flag_name=unique_emblem_bg_moon flag_value=x",
            "[clans_competitions] [clans_competitions_command_set_client_user_flag] flag_value is not number"},
        {"set_client_user_neighborhood_flag flag_neighborhood_id=7 flag_name=unique_emblem_bg_moon flag_value=-5",
            "[clans_competitions] [clans_competitions_command_set_client_user_flag] flag_value -5 is below 0"},
        {"set_client_user_neighborhood_flag flag_neighborhood_id=7 flag_name=unique_emblem_bg_moon flag_value=2.5",
            "[clans_competitions] [clans_competitions_command_set_client_user_flag] flag_value is not number"},
        {"set_client_user_neighborhood_flag flag_neighborhood_id=7 flag_name=unique_emblem_bg_moon flag_value=1e+99",
            "[clans_competitions] [clans_competitions_command_set_client_user_flag] flag_value is not number"},
        {"fake_take_rewards rewards=[{\"main\":{\"1\":{\"999999\":1}}}]",
            "[clans_competitions] [clans_competitions_command_fake_take_rewards] no object_info for type id 999999"},
        {"fake_take_rewards rewards=[{\"main\":{\"1\":{\"42.5\":1}}}]",
            "[clans_competitions] [clans_competitions_command_fake_take_rewards] no object_info for type id 42.5"},
        // A negative count would take the laurels the player holds.
        {"fake_take_rewards rewards=[{\"main\":{\"1\":{\"42\":-3}}}]",
            "[clans_competitions] [clans_competitions_command_fake_take_rewards] wrong quantity -3 for type id 42"},
        {"fake_take_rewards rewards=[{\"main\":{\"1\":{\"42\":4}},\"extra\":{\"100\":{\"42\":\"1.5\"}}}]",
            "[clans_competitions] [clans_competitions_command_fake_take_rewards] wrong quantity 1.5 for type id 42"},
    };
    // With 5 laurels in the barn, a quantity of -3 could be carried out and would leave 2. The
    // refusal must therefore come from the check of the quantity and not from a lack of laurels.
    play("set barn clan_laurel 5");
    for (const auto& [command, message] : cases) {
        // Both texts are taken anew before each command, so a change is reported with the command
        // that made it.
        const std::string document = manager().get_clans_competitions_json();
        const std::string flags = manager().get_client_user_neighborhood_flags_json();
        expect_refused(command, message);
        EXPECT_EQ(manager().get_clans_competitions_json(), document) << command;
        EXPECT_EQ(manager().get_client_user_neighborhood_flags_json(), flags) << command;
    }
}

TEST_F(commands_test, a_season_reward_held_and_rated_is_taken_once_from_the_held_list)
{
    // The held list is set directly, as a season's rewards would wait there; the command is
    // expected to move them to the completed list.
    manager().data().set_season_holded_rewards("2", {json_value(1), json_value(2)});
    // The window sends the player's own clan.
    expect_refused("cn_take_rewards_for_season cn_season_number=2 reward_indexes=1,2 neighborhood_id=9",
        "neighborhood_id=9 is not the player's clan in the season that cn_season_number names (season_clan)");
    // Both rewards leave the held list and enter the completed one in the order the command names
    // them.
    play("schedule cn_take_rewards_for_season cn_season_number=2 reward_indexes=1,2 neighborhood_id=7");
    EXPECT_EQ(manager().get_season_holded_rewards("2").size(), 0U);
    const auto completed = manager().get_season_rewards_completed("2");
    ASSERT_EQ(completed.size(), 2U);
    EXPECT_EQ(completed[0].view().number(), 1);
    EXPECT_EQ(completed[1].view().number(), 2);
    // These amounts are what rewards 1 and 2 of season 2 give together.
    play("expect barn season_medal 4\nexpect barn clan_laurel 2");
    // Reward 1 is now in the completed list, and that alone refuses it, although the rest of the
    // command is the same as before.
    expect_refused("cn_take_rewards_for_season cn_season_number=2 reward_indexes=1 neighborhood_id=7",
        "[clans_competitions] [clans_competitions_command_take_rewards_for_season]  "
        "clans_competitions_command_take_rewards_for_season:init reward = 1 is in rewards_completed");
}

TEST_F(commands_test, a_list_with_empty_pieces_takes_the_rewards_that_its_other_pieces_name_and_goes_out_as_it_is)
{
    manager().data().set_season_holded_rewards("2", {json_value(1), json_value(2)});
    // The text ,1,,2, has five pieces, three of them empty, and names the rewards 1 and 2.
    play("schedule cn_take_rewards_for_season cn_season_number=2 reward_indexes=,1,,2, neighborhood_id=7");
    // The request carries the text as typed, empty pieces included, so the server sees the same
    // string that was checked here.
    play("expect sent cn_take_rewards_for_season reward_indexes=,1,,2,");
    EXPECT_EQ(manager().get_season_holded_rewards("2").size(), 0U);
    EXPECT_EQ(manager().get_season_rewards_completed("2").size(), 2U);

    // Competition 57 ended an hour ago (-3600 seconds) and its entry is not yet rewarded, which
    // makes it one with rewards to take.
    play(R"(state {"country": {"competitions_of_neighborhoods": {"$text": {
        "states": {"57": {"cn_number": 57, "state": 1, "end_date_left": -3600}},
        "groups_datas": {"57": {"cn_group": 3, "cn_league": 1, "rating_exp": 410, "neighborhood_id": "7"}},
        "user_datas": {"57": {"cn_number": 57, "rating_exp": 40, "rewarded": false, "neighborhood_id": "7"}}}}}})");
    ASSERT_EQ(manager().check_need_take_rewards_for_competitions(), std::vector<std::string>{"57"});
    play("schedule cn_take_rewards_for_competitions only_head=1 cn_numbers=,57,");
    play("expect sent cn_take_rewards_for_competitions cn_numbers=,57,");
    // Taking the place reward removes the player's entry, so the competition is no longer offered.
    EXPECT_FALSE(manager().get_own_participant_info_in_competition("57"));
}

TEST_F(commands_test, a_season_take_that_the_server_refuses_leaves_the_reward_lists_however_it_was_sent)
{
    manager().data().set_season_holded_rewards("2", {json_value(1), json_value(2)});
    // The refusal is arranged before the command is played, since the request goes out with it.
    play("server refuse cn_take_rewards_for_season");
    play("schedule cn_take_rewards_for_season cn_season_number=2 reward_indexes=1 neighborhood_id=7");
    // The command passes the local checks and is sent; only the answer turns it down. This tells
    // the case apart from a local refusal, which sends nothing.
    play("expect sent cn_take_rewards_for_season reward_indexes=1");
    settle();
    // The lists are read after settle(), when the refusal has had its effect: two rewards held and
    // none completed, as before the command.
    EXPECT_EQ(manager().get_season_holded_rewards("2").size(), 2U);
    EXPECT_EQ(manager().get_season_rewards_completed("2").size(), 0U);
}

TEST_F(commands_test, a_season_take_whose_item_cannot_be_given_leaves_the_reward_lists_as_they_were)
{
    // The hook answers for season_medal alone and reports that it could not be given, which makes
    // the command fail at the giving and not at its earlier checks.
    framework().cmd_processor().get_objects_checks().add_drop_hook(
        {.claims = [](std::string_view name) { return name == "season_medal"; },
            .apply = [](std::string_view, amount, local_state&) { return false; }});
    const std::string refusal = "[clans_competitions] [clans_competitions_command_take_rewards_for_season]  can't "
                                "give 1 season_medal";
    // Only reward 2 is held, yet the command with 1 and 2 gets as far as the giving. A reward need
    // not be in the held list to be taken.
    manager().data().set_season_holded_rewards("2", {json_value(2)});
    expect_refused("cn_take_rewards_for_season cn_season_number=2 reward_indexes=1,2 neighborhood_id=7", refusal);
    // Had the lists been changed before the giving, reward 2 would be missing here.
    EXPECT_EQ(manager().get_season_holded_rewards("2").size(), 1U);
}

TEST_F(commands_test, a_reward_message_sums_its_items_once_and_an_empty_one_still_succeeds)
{
    // The backslashes are part of this raw string: the rewards travel as a JSON text inside
    // another JSON text, and the command further down puts the same string in quotes. Type 42
    // occurs twice, 3 under main and 2 under extra, so the sum is 5.
    const std::string rewards =
        R"([{\"main\": {\"2\": {\"42\": 3}}, \"extra\": {\"100\": {\"42\": 2, \"44\": \"\"}}}])";
    play(
        R"(response {"country": {"messages": {"message": [{"code": "reward_for_competitions_of_neighborhoods", "rewards": ")" +
        rewards + R"("}]}}})");
    // Five of the message, and the two of the running competition's extra reward that the answer lets be taken.
    play("expect barn clan_laurel 7\nexpect barn season_medal 0\nexpect not sent fake_take_rewards");
    // The items come with the message only: the same command once more gives nothing.
    expect_refused("fake_take_rewards rewards=\"" + rewards + "\"",
        "[clans_competitions] [clans_competitions_command_fake_take_rewards] no reward message holds rewards "
        R"([{"main": {"2": {"42": 3}}, "extra": {"100": {"42": 2, "44": ""}}}])");
    play("expect barn clan_laurel 7");
    // Starts a new stretch of the trace, so the refusal provoked just above is not taken for one
    // caused by the next message.
    mark();
    play(
        R"(response {"country": {"messages": {"message": [{"code": "reward_for_competitions_of_neighborhoods", "rewards": "not json"}]}}})");
    // Rewards that cannot be read give nothing, but the command made from the message still counts
    // as carried out.
    EXPECT_EQ(last_refusal(), "");
}

TEST_F(commands_test, the_place_reward_command_removes_only_the_waiting_entries_it_names)
{
    // Competitions 56 and 57 are over, two hours and one hour ago, while 58 still runs for a day.
    // All three entries are unrewarded, so only the state of 58 keeps it off the list of rewards
    // to take.
    play(R"(state {"country": {"competitions_of_neighborhoods": {"$text": {
        "states": {"56": {"cn_number": 56, "state": 1, "end_date_left": -7200},
                   "57": {"cn_number": 57, "state": 1, "end_date_left": -3600},
                   "58": {"cn_number": 58, "state": 0, "end_date_left": 86400}},
        "groups_datas": {"56": {"cn_group": 2, "cn_league": 1, "rating_exp": 300, "neighborhood_id": "7"},
                         "57": {"cn_group": 3, "cn_league": 1, "rating_exp": 410, "neighborhood_id": "7"}},
        "user_datas": {"56": {"cn_number": 56, "rating_exp": 30, "rewarded": false, "neighborhood_id": "7"},
                       "57": {"cn_number": 57, "rating_exp": 40, "rewarded": false, "neighborhood_id": "7"},
                       "58": {"cn_number": 58, "rating_exp": 25, "rewarded": false, "neighborhood_id": "7"}}}}}})");
    ASSERT_EQ(manager().check_need_take_rewards_for_competitions(), (std::vector<std::string>{"56", "57"}));
    constexpr std::string_view refused = "[clans_competitions] [clans_competitions_command_take_rewards] ";
    // The four refusals come before any take, while 57 still has its rewards. That leaves the
    // empty or doubled list as the only cause.
    expect_refused(
        "cn_take_rewards_for_competitions only_head=1 cn_numbers=", std::string(refused) + "cn_numbers is empty");
    expect_refused(
        "cn_take_rewards_for_competitions only_head=1 cn_numbers=,,", std::string(refused) + "cn_numbers is empty");
    // The empty piece between the two numbers is dropped first, so it does not hide the
    // repetition.
    expect_refused("cn_take_rewards_for_competitions only_head=1 cn_numbers=57,,57",
        std::string(refused) + "competition 57 is named twice in cn_numbers");
    expect_refused("cn_take_rewards_for_competitions only_head=1 cn_numbers=57,57",
        std::string(refused) + "competition 57 is named twice in cn_numbers");

    play("schedule cn_take_rewards_for_competitions only_head=1 cn_numbers=57");
    // Only the named entry goes: 56 still waits for its reward, and 58 is needed while its
    // competition runs.
    EXPECT_FALSE(manager().get_own_participant_info_in_competition("57"));
    EXPECT_TRUE(manager().get_own_participant_info_in_competition("56"));
    EXPECT_TRUE(manager().get_own_participant_info_in_competition("58"));
    // The same command fails the second time because the first one removed the entry that it looks
    // for.
    expect_refused("cn_take_rewards_for_competitions only_head=1 cn_numbers=57",
        std::string(refused) + "there are no rewards for competition 57");
    EXPECT_EQ(manager().check_need_take_rewards_for_competitions(), std::vector<std::string>{"56"});

    // A take that the server refuses leaves the rewards to take.
    play("server refuse cn_take_rewards_for_competitions");
    // Competition 56 is the last with a reward waiting, so it shows whether a refused take loses
    // anything.
    play("schedule cn_take_rewards_for_competitions only_head=1 cn_numbers=56");
    play("expect sent cn_take_rewards_for_competitions cn_numbers=56");
    settle();
    // After the refusal the entry is there and the competition is listed again, so the player can
    // repeat the take.
    EXPECT_TRUE(manager().get_own_participant_info_in_competition("56"));
    EXPECT_EQ(manager().check_need_take_rewards_for_competitions(), std::vector<std::string>{"56"});
}

TEST_F(commands_test, taking_the_place_rewards_of_many_competitions_costs_in_proportion_to_them)
{
    // Each run loads count finished competitions with unrewarded entries and takes them all with
    // one command. The numbers start at 1000 and never repeat, as a repeated one would be refused.
    const double growth = growth_per_item(10'000, [&](int count) {
        std::vector<std::string> numbers;
        std::vector<std::string> states;
        std::vector<std::string> users;
        for (int number = 1000; number < 1000 + count; ++number) {
            numbers.push_back(to_text(number));
            states.push_back(fmt::format(R"("{0}": {{"cn_number": {0}, "state": 1}})", number));
            users.push_back(fmt::format(R"("{0}": {{"cn_number": {0}, "rewarded": false}})", number));
        }
        // Doubled braces print as single ones, so {{{}}} becomes a brace, the joined entries and a
        // closing brace.
        play(fmt::format(R"(state {{"country": {{"competitions_of_neighborhoods": {{"$text": {{
            "states": {{{}}}, "groups_datas": {{}}, "user_datas": {{{}}}}}}}}}}})",
            join(states, ","), join(users, ",")));
        const std::string command =
            "schedule cn_take_rewards_for_competitions only_head=1 cn_numbers=" + join(numbers, ",");
        // The state and the command text are ready by now; only the reading and carrying out of
        // the command are timed.
        const double seconds = seconds_of([&] { play(command); });
        // A refused command would return early and look fast, so the time counts only if nothing
        // was refused.
        EXPECT_EQ(last_refusal(), "");
        // The last number stands for the end of the list: its entry is gone only if the take went
        // all the way through.
        EXPECT_FALSE(manager().get_own_participant_info_in_competition(numbers.back()));
        return seconds;
    });
    // The limit of 3 leaves room for uneven timing, while a search through all competitions for
    // each number would push the cost per item up with the count.
    EXPECT_LT(growth, 3);
}

} // namespace
} // namespace city::clans_competitions
