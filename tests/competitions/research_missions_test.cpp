/*
 * Drives the additional missions of a research competition through the game's commands: generating
 * missions and rewards, launching with a budget, loading and saving, and refusals by the command
 * or by the server. The fixture plays a scenario that starts the cup, so the first generation has
 * already been tried when a test body begins. Tests then change the live line through
 * storm_line(), have a command sent, call settle() and compare with copies taken earlier. mark()
 * opens the stretch that sent() and logged() look at, so it comes just before the step under test.
 * Two derived fixtures bring a configuration that makes a command fail.
 */
#include "competitions/research/additional_missions_manager.h"
#include "competitions/research/research_competition_launch_dlg.h"
#include "engine/commands/command.h"
#include "engine/competitions/competition_registry.h"
#include "engine/model/game.h"
#include "harness/game_test.h"

#include <gmock/gmock.h>

namespace city::competitions::research {
namespace {

using testing::ElementsAre;

class research_missions_test : public game_test {
protected:
    // The base class gets the preparation before this body plays the scenario, so a derived
    // fixture's configuration is in place when the cup starts and the first generation runs.
    explicit research_missions_test(std::string_view preparation = "") : game_test(preparation)
    {
        play("include ../../scenarios/competitions/research/storm_cup.steps");
    }

    static additional_missions_manager& manager() { return *get_add_mission_manager(); }
    // The reference is to the live entry, and tests damage the missions through it. A test that
    // needs the former values has to copy the line first.
    static line_entry& storm_line() { return manager().mechanic_entries.write("research_base")["storm_line"]; }

    void launch(int budget_index)
    {
        // Raised before use, so the first launch of a test stands on pad 53500, the number that
        // two tests look for in the trace. Each launch gets a new pad and a glider, so launches in
        // a loop do not depend on what the last one left.
        ++m_pad;
        play(fmt::format("set barn storm_glider 1\nplace storm_glider_pad id={} available_contract=1", m_pad));
        // Marked after the setup, so that sent() holds the commands of the launch alone.
        mark();
        manager().send_execute_budget_mission(m_pad, "launch_storm_glider", budget_index);
        settle();
    }

    object_id m_pad = 53499;
};

TEST_F(research_missions_test, the_first_generation_gives_every_mission_a_state_and_a_reward)
{
    EXPECT_EQ(manager().active_mechanic, "research_base");
    EXPECT_TRUE(manager().is_mechanics_model_data_completeness("research_base"));
    for (const char* mission : {"storm_chase", "cloud_seeding", "hail_hunt", "aurora_watch"}) {
        SCOPED_TRACE(mission);
        EXPECT_EQ(storm_line().missions.at(mission), (mission_state{0, false}));
        EXPECT_EQ(storm_line().missions_rewards.at(mission).size(), 2u);
    }
    const item_amounts& storm = storm_line().missions_rewards.at("storm_chase");
    EXPECT_EQ(storm.at("am_storm_chaser"), 1);
    // The amount of coins is rolled, so a range is checked, while the storm chaser item comes
    // exactly once.
    EXPECT_GE(storm.at("coins"), 400);
    EXPECT_LE(storm.at("coins"), 600);
    // The placeholder is the material that the game asks for.
    EXPECT_EQ(
        storm_line().missions_rewards.at("cloud_seeding").count(game().resolve_need_material("need_material")), 1u);
}

TEST_F(research_missions_test, a_flown_mission_gets_a_new_reward_and_moves_on_while_the_others_keep_theirs)
{
    // Erasing a reward stands for a flight, as a missing reward is what makes the generation treat
    // a mission as flown. That mission moves from {0, false} to {1, true}; the copy shows that the
    // aurora watch was not rolled again.
    const item_amounts kept = storm_line().missions_rewards.at("aurora_watch");
    storm_line().missions_rewards.erase("storm_chase");
    EXPECT_FALSE(manager().is_mechanics_model_data_completeness("research_base"));
    manager().send_gen_additional_missions("research_base");
    settle();
    EXPECT_EQ(storm_line().missions.at("storm_chase"), (mission_state{1, true}));
    EXPECT_EQ(storm_line().missions.at("aurora_watch"), (mission_state{0, false}));
    EXPECT_EQ(storm_line().missions_rewards.at("aurora_watch"), kept);

    // When every reward is gone, all are rolled again and no index moves; an empty state sets the line back.
    storm_line().missions_rewards.clear();
    storm_line().missions["hail_hunt"] = {};
    manager().send_gen_additional_missions("research_base");
    settle();
    // The storm chase stood at {1, true} before. It is back at the start because the hail hunt's
    // empty state resets the line and not just its own mission.
    EXPECT_EQ(storm_line().missions.at("storm_chase"), (mission_state{0, false}));
    EXPECT_EQ(storm_line().missions_rewards.size(), 4u);
}

TEST_F(research_missions_test, a_generation_that_the_server_refuses_leaves_the_missions_as_they_were)
{
    storm_line().missions_rewards.erase("storm_chase");
    // Copied after the erase: what the refusal has to bring back is the incomplete line, so the
    // completeness check at the end still fails.
    const mechanic_lines before = manager().mechanic_entries.all().at("research_base");
    play("server refuse gen_additional_missions");
    manager().send_gen_additional_missions("research_base");
    settle();
    EXPECT_EQ(manager().mechanic_entries.all().at("research_base"), before);
    EXPECT_FALSE(manager().is_mechanics_model_data_completeness("research_base"));
}

TEST_F(research_missions_test, a_name_that_is_no_configured_mechanic_is_refused)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"gen_additional_missions name=", "[gen_additional_missions_cmd] param[mechanic_name] =  not valid"},
        {"gen_additional_missions name=-1", "[gen_additional_missions_cmd] param[mechanic_name] = -1 not valid"},
        {"gen_additional_missions name=moon_base",
            "[gen_additional_missions_cmd] param[mechanic_name] = moon_base not valid"},
        // The manager asks only for the running mechanic, and only while its missions are incomplete.
        {"gen_additional_missions name=spaceport",
            "[gen_additional_missions_cmd] the missions of spaceport are not asked for"},
        {"gen_additional_missions name=research_base",
            "[gen_additional_missions_cmd] the missions of research_base are not asked for"},
    };
    // In the last two rows the name is configured but nothing is due: spaceport is not the running
    // mechanic, and the missions of research_base are complete since the fixture's own generation.
    const auto entries = manager().mechanic_entries.all();
    for (const auto& [command, refusal] : cases) {
        expect_refused(command, refusal);
        EXPECT_EQ(manager().mechanic_entries.all(), entries) << command;
    }
}

TEST_F(research_missions_test, completeness_needs_every_state_and_reward_of_every_line)
{
    struct row {
        std::string_view what;
        std::function<void(line_entry&)> damage;
    };
    const row rows[] = {
        {"no missions", [](line_entry& entry) { entry.missions.clear(); }},
        {"a state without s", [](line_entry& entry) { entry.missions["hail_hunt"].s.reset(); }},
        {"a state without c", [](line_entry& entry) { entry.missions["hail_hunt"].c.reset(); }},
        {"a missing reward", [](line_entry& entry) { entry.missions_rewards.erase("hail_hunt"); }},
        {"an empty reward", [](line_entry& entry) { entry.missions_rewards["hail_hunt"].clear(); }},
    };
    // The whole line is put back after each row, so a row has one defect only and cannot fail the
    // check because of the row before it. The last check of research_base shows that the copy
    // itself was complete.
    const line_entry whole = storm_line();
    for (const auto& [what, damage] : rows) {
        SCOPED_TRACE(what);
        damage(storm_line());
        EXPECT_FALSE(manager().is_mechanics_model_data_completeness("research_base"));
        storm_line() = whole;
    }
    EXPECT_TRUE(manager().is_mechanics_model_data_completeness("research_base"));
    EXPECT_FALSE(manager().is_mechanics_model_data_completeness("spaceport"));
}

TEST_F(research_missions_test, the_game_state_brings_each_line_whole_and_the_save_writes_it_back)
{
    // A fresh generation would give neither {2, true} nor the extra key. Finding both afterwards
    // shows that the line was read and not rolled anew, and that a key the missions do not use
    // survives into the save.
    line_entry flown = storm_line();
    flown.missions["storm_chase"] = {2, true};
    flown.others.set("picked_at", 7);
    // Each line is a string of JSON inside the JSON of the state, so it is encoded twice. This
    // lets one line be broken by itself: with "{not json" the state around it still parses.
    const auto state_with = [](std::string_view line_text) {
        json_value lines = json_value::object();
        lines.set("storm_line", std::string(line_text));
        json_value node = json_value::object();
        node.set("research_base", std::move(lines));
        node.set("moon_base", json_value::object().set("moon_line", "{}"));
        return fmt::format(R"(state {{"country": {{"quests": {{"53100": {{"time_left": 259200}}}}}},
            "additional_missions": {}}})",
            node.dump());
    };

    mark();
    play(state_with(flown.to_json().dump()));
    settle();
    EXPECT_EQ(storm_line(), flown);
    EXPECT_TRUE(manager().mechanic_entries.all().at("moon_base").empty()); // Unknown to the configuration.
    // The loaded line is complete, so no generation is asked for.
    EXPECT_THAT(sent(), testing::IsEmpty());
    EXPECT_THAT(manager().store_game_state(), testing::HasSubstr(R"("picked_at":7)"));

    // A line that is no JSON is logged, and the missions it leaves out are generated.
    mark();
    play(state_with("{not json"));
    settle();
    EXPECT_TRUE(logged("are no JSON"));
    EXPECT_THAT(sent(), ElementsAre("gen_additional_missions"));
    // The {2, true} of the first load is gone: a line that cannot be read does not fall back to
    // the entry that was there before it.
    EXPECT_EQ(storm_line().missions.at("storm_chase"), (mission_state{0, false}));

    // Once no competition runs, its entries are forgotten and nothing is saved.
    play(R"(state {"country": {"quests": {"53100": {"time_left": 0, "completed": true}}}})");
    EXPECT_EQ(manager().active_mechanic, "");
    EXPECT_FALSE(manager().mechanic_entries.contains("research_base"));
    EXPECT_EQ(manager().store_game_state(), "");
}

TEST_F(research_missions_test, two_cups_at_once_count_as_none_and_a_cup_past_its_end_asks_for_nothing)
{
    play(R"(state {"country": {"quests": {"53100": {"time_left": 259200}, "53101": {"time_left": 259200}}}})");
    // Two running cups give no single active mechanic, so the name stays empty and a generation is
    // refused just as if no competition had started.
    EXPECT_EQ(manager().active_mechanic, "");
    EXPECT_TRUE(logged("run at once"));
    manager().send_gen_additional_missions("research_base");
    settle();
    EXPECT_EQ(last_refusal(), "[gen_additional_missions_cmd] competition is not started");

    // Past its end and not yet completed: still the running cup, but with no time for new missions.
    play(R"(state {"country": {"quests": {"53100": {"time_left": 60}, "53101": {"started": false}}}})");
    // The cup has 60 seconds left and the clock moves on by 120, so it ended a minute ago while
    // its quest is still not completed.
    play(fmt::format("server-time {}", game().get_server_time_sec() + 120));
    // Makes the missions incomplete. Otherwise an empty sent() could simply mean that there was
    // nothing to generate.
    storm_line().missions_rewards.erase("storm_chase");
    mark();
    manager().check_competition_data_and_try_to_fill_it(true);
    settle();
    EXPECT_EQ(manager().active_mechanic, "research_base");
    EXPECT_FALSE(manager().is_mechanics_competition_active("research_base"));
    EXPECT_THAT(sent(), testing::IsEmpty());
}

TEST_F(research_missions_test, the_shuffle_is_a_fixed_permutation_per_player_and_mission)
{
    const std::vector<std::string> names{"a", "b", "c"};
    const std::vector<std::string> icons{"1", "2", "3"};
    std::vector<std::string> shuffled;
    for (int index = 0; index < 3; ++index)
        shuffled.push_back(manager().get_next_name_for_gui(index, names, "storm_chase"));
    // Player "1001" and the storm chase: the seeds run 11401, 16212, 6392, and their keys sort the list.
    EXPECT_THAT(shuffled, ElementsAre("c", "a", "b"));
    // The index wraps at the length of the list: for three names, 3 comes back to 0 and 7 to 1.
    EXPECT_EQ(manager().get_next_name_for_gui(3, names, "storm_chase"), shuffled[0]);
    EXPECT_EQ(manager().get_next_name_for_gui(7, names, "storm_chase"), shuffled[1]);
    // The n-th name stays with the n-th icon.
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(manager().get_next_name_for_gui(index, icons, "storm_chase")[0] - '1', shuffled[index][0] - 'a');
    EXPECT_EQ(manager().get_next_name_for_gui(5, {"only"}, "storm_chase"), "only");
    // An empty list has no length to wrap at, since a remainder by zero is undefined, and gives an
    // empty name instead.
    EXPECT_EQ(manager().get_next_name_for_gui(0, {}, "storm_chase"), "");
}

TEST_F(research_missions_test, a_budget_index_is_a_whole_number_of_the_list)
{
    play("set barn storm_glider 1\nplace storm_glider_pad id=53600 available_contract=1");
    // The glider's model has four budgets.
    // One that is no whole number from 0 is refused for its form, one past the list for naming no budget.
    for (const auto& [index, refusal] : {
             // The first entry spells out std::pair so that the type of the list can be deduced;
             // the braced entries after it are converted to that type. Four budgets make 0 to 3
             // valid, so 4 is the first index past the list.
             std::pair("0.5", "is not a whole number from 0 (N)"),
             {"-1", "is not a whole number from 0 (N)"},
             {"x", "is not a whole number from 0 (N)"},
             {"4", "is not a budget of the launch's vehicle model (launch_budget)"},
             {"", "is not a whole number from 0 (N)"},
         }) {
        play(fmt::format(
            "schedule execute_budget_mission item_id=53600 klass=launch_storm_glider budget_index={}", index));
        EXPECT_EQ(last_refusal(), fmt::format("budget_index={} {}", index, refusal));
    }
    // All the refusals come before the command is sent, so the glider is still in the barn.
    play("expect not sent execute_budget_mission\nexpect barn storm_glider 1");
}

TEST_F(research_missions_test, a_budget_launch_launches_only_the_contract_whose_points_it_gives)
{
    // The pad's first contract whose vehicle waits is the glider's; the weather glider waits too.
    play(R"(type storm_glider_pad {"type_id": 53042, "kind": "city_launch_pad_base",
        "superclass_name": "research_base_launching_pad_base", "description": "Storm field", "quest_tags": ["research_launch_pad"],
        "contracts": ["launch_storm_glider", "launch_weather_glider"], "config_name": "research_config"})");
    // Both gliders wait, so a missing vehicle cannot be the reason why the weather glider's
    // contract is refused below. The reason is the order of the pad's contracts, where the storm
    // glider comes first.
    play(
        "set coins 600\nset barn storm_glider 1\nset barn weather_glider 1\nplace storm_glider_pad id=53600 available_contract=1");
    // The rows are a contract that could fly but comes second, an empty name, and a name that is
    // not among the pad's contracts. The refusal names the contract that the pad would launch.
    for (const std::string_view klass : {"launch_weather_glider", "", "launch_comet_rocket"})
        expect_refused(fmt::format("scriptable execute_budget_mission item_id=53600 klass={} budget_index=1", klass),
            fmt::format(
                "[execute_budget_mission_cmd] klass {} is not the contract to launch: launch_storm_glider", klass));
    // A pad that is not on the field is refused by the key's kind, before the launch looks for its contract.
    expect_refused("scriptable execute_budget_mission item_id=53601 klass=launch_storm_glider budget_index=1",
        "item_id=53601 is not an object of the command's room (room_object)");
    play("schedule scriptable execute_budget_mission item_id=53600 klass=launch_storm_glider budget_index=1");
    play("expect sent execute_budget_mission\nexpect barn storm_glider 0\nexpect barn weather_glider 1");
}

TEST_F(research_missions_test, a_budget_launch_that_the_server_refuses_leaves_no_mark)
{
    const amount points = competition_manager().get_competition_points(53100);
    const line_entry missions = storm_line();
    play("set coins 600\nset barn storm_glider 1\nplace storm_glider_pad id=53600 available_contract=1");
    play("server refuse execute_budget_mission after 1s");
    play("schedule scriptable execute_budget_mission item_id=53600 klass=launch_storm_glider budget_index=1");
    // The command takes effect at once and the server's refusal arrives a second later. The record
    // has to exist in between, or its absence at the end would prove nothing.
    ASSERT_TRUE(manager().additional_missions_reward_info->has_value());
    wait(millis(1000));
    settle();
    EXPECT_FALSE(manager().additional_missions_reward_info->has_value());
    EXPECT_EQ(competition_manager().get_competition_points(53100), points);
    EXPECT_EQ(storm_line().missions_rewards, missions.missions_rewards);
}

TEST_F(research_missions_test, a_refused_launch_leaves_no_result_of_the_launch_behind_it_whose_window_has_opened)
{
    // Coins, gliders and pads for two launches, so that the second can run while the first still
    // waits for its answer.
    play("set coins 2000\nset barn storm_glider 2\nplace storm_glider_pad id=53600 available_contract=1\n"
         "place storm_glider_pad id=53601 available_contract=1");
    play("server refuse execute_budget_mission after 1s");
    manager().send_execute_budget_mission(53600, "launch_storm_glider", 1);
    manager().send_execute_budget_mission(53601, "launch_storm_glider", 1);
    wait(millis(1000));
    settle();
    // One refusal for two launches: the server turns down the first only.
    EXPECT_THAT(traced("server refused execute_budget_mission"), testing::SizeIs(1));
    // The second launch runs again on top of the refusal; its window has had the result, which stays gone.
    EXPECT_FALSE(manager().additional_missions_reward_info->has_value());
}

TEST_F(research_missions_test, a_budget_launch_multiplies_its_points_by_the_budget_and_the_clover)
{
    play("set barn research_clover 1");
    // Read just before the launch, so the difference is what this launch alone adds. The exact
    // product is 22.5, which tells rounding up, 23, from cutting off, 22.
    const amount before = competition_manager().get_competition_points(53100);
    launch(1);
    // 10 points times 1.5 for the budget and 150 / 100 for the clover, rounded up.
    EXPECT_EQ(competition_manager().get_competition_points(53100) - before, 23);
    EXPECT_THAT(traced("launch pad 53500 prepares rocket"), testing::SizeIs(1));
    play("expect opened competition_mission_complete_dlg");
    // The dialog got the record; the manager forgets it.
    EXPECT_FALSE(manager().additional_missions_reward_info->has_value());
}

TEST_F(research_missions_test, a_free_budget_may_fly_no_mission_and_a_flown_one_is_generated_again)
{
    // The mission is drawn by chance, and a single launch would say little about a share of 0.
    // Twelve rounds make a wrongly drawn hail hunt likely to show.
    for (int launch_number = 0; launch_number < 12; ++launch_number) {
        const line_entry before = storm_line();
        play("set gold 25");
        launch(3); // Every launch with this budget flies a mission.
        // Stops at a refused launch, as the comparisons below only make sense after a flight.
        ASSERT_EQ(last_refusal(), "");
        // The flown mission leaves the line without one reward, so the manager asks for a
        // generation right after the launch.
        EXPECT_THAT(sent(), ElementsAre("execute_budget_mission", "gen_additional_missions"));
        int moved = 0;
        for (const auto& [mission, state] : storm_line().missions)
            moved += state.s != before.missions.at(mission).s ? 1 : 0;
        EXPECT_EQ(moved, 1);
        EXPECT_EQ(storm_line().missions.at("hail_hunt"), before.missions.at("hail_hunt")); // Its share is 0.
    }
}

/// The hail hunt has lost its rolls.
constexpr std::string_view broken_hail_hunt = R"(config additional_missions_config {"mechanics": {"research_base": {
  "name": "research_base", "competition_id": 53100, "name_lines_sort_order": ["storm_line"],
  "missions_sort_order": {"storm_line": ["storm_chase", "hail_hunt"]},
  "missions": {"storm_line": {"missions": {
    "storm_chase": {"rewards_drops": {"drop": [{"roll": 0, "items": {"am_storm_chaser": 1}}]}},
    "hail_hunt": {"rewards_drops": {"rolls": []}}}}}}}})";

// The configuration has one mission that can be rolled and one that cannot, so a refusal may come
// when the storm chase already has its reward. Nothing of such a half-made line may stay.
class research_missions_refused_test : public research_missions_test {
protected:
    research_missions_refused_test() : research_missions_test(broken_hail_hunt) {}
};

TEST_F(research_missions_refused_test, a_refused_generation_leaves_the_entries_as_they_were)
{
    // This refusal comes from the generation that the scenario set off in the constructor; the
    // test has sent nothing yet.
    EXPECT_EQ(last_refusal(), "[gen_additional_missions_cmd] rolls is nil");
    // Looked up with find() and not through storm_line(), which asks for the entry in order to
    // write to it. A mechanic without an entry and an entry without the line are both accepted.
    const mechanic_lines* lines = manager().mechanic_entries.find("research_base");
    EXPECT_TRUE(!lines || !lines->contains("storm_line"));
    // Nothing was left behind that a later run would skip: it is refused the same way.
    manager().check_competition_data_and_try_to_fill_it(true);
    settle();
    // No mark() comes before this, so the count covers the whole test: one refusal from the
    // scenario and one from the check above.
    EXPECT_THAT(traced("refused gen_additional_missions"), testing::SizeIs(2));
}

/// The only budget of the storm glider never flies an additional mission.
constexpr std::string_view budget_without_missions =
    R"(config additional_missions_config {"mechanics": {"research_base": {
  "name": "research_base", "competition_id": 53100, "name_lines_sort_order": ["storm_line"],
  "models_sort_order": ["storm_glider_model"],
  "missions_sort_order": {"storm_line": ["storm_chase"]},
  "missions": {"storm_line": {"missions": {
    "storm_chase": {"rewards_drops": {"drop": [{"roll": 0, "items": {"am_storm_chaser": 1}}]}}}}},
  "budgets": {"storm_line": {"storm_glider_model": [
    {"mission_probability": 0, "drop_modifier": {"competition_points_multiply": 2}, "cost": {"coins": 500}}]}},
  "additional_missions": {"storm_glider_model": {"default": {"storm_chase": {"probability": 100}}}}}}})";

// Here the generation has what it needs, and the refusal comes later, inside a launch.
class research_missions_late_refusal_test : public research_missions_test {
protected:
    research_missions_late_refusal_test() : research_missions_test(budget_without_missions) {}
};

TEST_F(research_missions_late_refusal_test, a_launch_refused_after_its_points_and_price_takes_nothing)
{
    // 600 coins cover the budget's price of 500, so the launch is not refused for money and gets
    // as far as the mission. By then the points are given and the price is paid, and both have to
    // be taken back: the coins end at 600, not 100.
    play("set coins 600");
    const amount points = competition_manager().get_competition_points(53100);
    const mechanic_lines entries = manager().mechanic_entries.all().at("research_base");
    launch(0);
    EXPECT_THAT(last_refusal(), testing::StartsWith("[execute_budget_mission_cmd] mission_probability less or equal"));
    EXPECT_EQ(game().coins, 600);
    // launch() put exactly one glider in the barn, so 1 means that the refused launch did not use
    // it up.
    EXPECT_EQ(game().get_barn_items_count_by_type_name("storm_glider"), 1);
    EXPECT_EQ(competition_manager().get_competition_points(53100), points);
    EXPECT_EQ(manager().mechanic_entries.all().at("research_base"), entries);
    EXPECT_FALSE(manager().additional_missions_reward_info->has_value());
    EXPECT_THAT(traced("launch pad 53500 prepares rocket"), testing::IsEmpty());
}

TEST(research_launch_chances, round_up_unless_the_rounding_adds_almost_a_whole_per_cent)
{
    struct row {
        double budget;
        double mission;
        double shown;
    };
    // Both arguments are per cent. 50 x 15 makes 7.5, shown as 8. 3 x 67 makes 2.01, where
    // rounding up to 3 would add 0.99, so the exact value is shown. The other two rows are whole
    // numbers already and stay as they are.
    for (const auto& [budget, mission, shown] : {row{100, 20, 20}, row{50, 15, 8}, row{3, 67, 2.01}, row{5, 20, 1}})
        EXPECT_NEAR(research_competition_launch_dlg::shown_chance(budget, mission), shown, 1e-9)
            << budget << " x " << mission;
}

} // namespace
} // namespace city::competitions::research
