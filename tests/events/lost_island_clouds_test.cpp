#include "engine/lost_island/lost_island_clouds_scripting.h"
#include "events/lost_island/clouds/clouds_state.h"
#include "events/lost_island/clouds/lost_island_clouds_scripting_manager.h"
#include "harness/game_test.h"

namespace city::lost_island {
namespace {

/// A room of three slots on the island (room 120), whose rewards are 25 coins and, from level 30, two shells; the
/// next cloud comes 60 s after one is made, 300 s from the fifth pick of the period on.
json_value island_clouds(json_value slots, double dt = 30)
{
    const json_value section = json_value::parse(R"({
        "max_clouds": 3, "life_time": 600, "messages": ["*IslandCloudCaption1"],
        "rewards": [
            {"requires": {"level": 1}, "drop": [{"roll": 0, "items": {"coins": 25}}]},
            {"requires": {"level": 30}, "drop": [{"roll": 0, "items": {"island_shell": 2}}]}],
        "gen_times": {"0": {"get_next_gen_time": [{"roll": 0, "items": {"time": 60}}]},
                      "5": {"get_next_gen_time": [{"roll": 0, "items": {"time": 300}}]}}})")
                                   .value();
    return json_value::object()
        .set("version", "2")
        .set("r", 120)
        .set("c", std::move(slots))
        .set("dt", dt)
        .set("p", json_value::object())
        .set("fp", 0)
        .set("cfg",
            json_value::object().set(
                "versions", json_value::object().set("2", json_value::object().set("120", section))));
}

json_value live(double de, std::string_view version = "2")
{
    return json_value::object().set("de", de).set("v", version);
}
json_value spent()
{
    return json_value::object().set("de", 0).set("v", "2");
}
json_value free_slot()
{
    return json_value::object();
}

json_value slots(std::initializer_list<json_value> each)
{
    json_value list = json_value::array();
    for (const json_value& slot : each)
        list.push(slot);
    return list;
}

class clouds_test : public game_test {
protected:
    /// The player stands on the island, the room of the clouds.
    void load(const json_value& clouds)
    {
        play("set room 120");
        play(fmt::format(R"(state {{"country": {{"clouds": {}}}}})", json_value(clouds.dump()).dump()));
    }

    /// With its countdown run out, at rest, as a second away from the island leaves it: the next cloud is due, and
    /// the manager asks for it only a second after the next update.
    void load_at_rest(json_value clouds)
    {
        load(clouds.set("dt", 1));
        play("set room 0");
        mark();
        wait(1'000);
        play("set room 120");
        EXPECT_EQ(manager().main_get_process_end(), 1'000);
        EXPECT_EQ(sent(), std::vector<std::string>{}) << "no cloud is asked for away from the island";
    }

    json_value held() const { return json_value::parse(get_clouds_manager()->get_clouds()).value(); }

    lost_island_clouds_scripting_manager& manager() const { return *get_clouds_manager(); }
};

TEST_F(clouds_test, a_state_that_does_not_parse_holds_nothing)
{
    load(island_clouds(slots({})));
    play("state {\"country\": {\"clouds\": \"{not json\"}}");
    EXPECT_EQ(manager().get_clouds(), "");
    EXPECT_EQ(manager().main_get_process_end(), 0);
    EXPECT_FALSE(manager().get_clouds_fp());
    EXPECT_TRUE(logged("can't parse node clouds"));
}

TEST_F(clouds_test, a_countdown_that_runs_out_rests_at_one_second)
{
    struct row {
        double dt;
        millis delta;
        double after;
    };
    for (const row& each : {row{0.5, 800, 1}, row{30, 12500, 17.5}, row{0, 5000, 0}, row{-3, 5000, -3}}) {
        load(island_clouds(slots({}), each.dt));
        manager().main_process_end_update(each.delta);
        EXPECT_DOUBLE_EQ(held()["dt"].number(), each.after) << each.dt << " - " << each.delta;
    }
}

TEST_F(clouds_test, the_next_cloud_takes_the_first_free_slot)
{
    struct row {
        json_value slots;
        std::optional<std::int64_t> index;
    };
    const std::vector<row> rows{
        {slots({live(100), free_slot(), json_value::object().set("de", -1)}), 1},
        {slots({live(100), spent()}), 2},
        {slots({spent(), spent(), spent()}), std::nullopt},
        {slots({free_slot(), live(1), live(1), free_slot()}), std::nullopt},
        {slots({}), 0},
    };
    for (const row& each : rows) {
        load(island_clouds(each.slots));
        const std::optional<cloud_generate_item> item = manager().find_cloud_generate_item(120);
        ASSERT_EQ(item.has_value(), each.index.has_value()) << each.slots.dump();
        if (item) {
            EXPECT_EQ(item->cloud_index, *each.index) << each.slots.dump();
            EXPECT_EQ(item->reward_index, 0) << "only the first reward is open at level 20";
        }
    }
}

TEST_F(clouds_test, a_pick_counts_under_the_key_of_its_hour)
{
    struct row {
        std::vector<std::pair<std::string, int>> picks;
        double reference;
        std::int64_t count;
    };
    for (const row& each : {row{{{"7200", 3}}, 7200, 3}, row{{{"7199", 3}}, 7200, 0},
             row{{{"3600", 1}, {"7300", 4}, {"7400", 9}}, 10799, 4}, row{{}, 500, 0}}) {
        json_value picks = json_value::object();
        for (const auto& [key, value] : each.picks)
            picks.set(key, value);
        EXPECT_EQ(current_click_count(picks.view(), each.reference).count, each.count) << picks.dump();
        const json_value after = count_pick(picks.view(), each.reference);
        const click_count counted = current_click_count(after.view(), each.reference);
        EXPECT_EQ(counted.count, each.count + 1) << picks.dump();
    }
}

TEST_F(clouds_test, generation_refuses_what_the_state_cannot_take)
{
    load(island_clouds(slots({live(100), spent()})));
    expect_refused("cloud_generate cloud_config_ver=1 cloud_index=2 reward_index=0",
        "[cloud_generate] wrong version. config: 2, command cloud_config_ver: 1");
    // The index names a slot of the list or the one after its end, within the room's most clouds.
    // One that is no whole number from 0 is refused for its form.
    for (const auto& [index, refusal] : {
             std::pair("-1", "is not a whole number from 0 (N)"),
             {"3", "is not a slot of the island's clouds or the one after them (cloud_slot)"},
             {"2.5", "is not a whole number from 0 (N)"},
         })
        expect_refused(fmt::format("cloud_generate cloud_config_ver=2 cloud_index={} reward_index=0", index),
            fmt::format("cloud_index={} {}", index, refusal));
    expect_refused("cloud_generate cloud_config_ver=2 cloud_index=1 reward_index=0",
        "[cloud_generate] cloud by cloud_index already exists. cloud_index == 1");
    expect_refused("cloud_generate cloud_config_ver=2 cloud_index=2 reward_index=x",
        "reward_index=x is not a whole number from 0 (N)");
    // The reward is one of the room's list, which holds two; the last goes on to the rules.
    for (const std::string reward : {"2", "4294967296", "9223372036854775807"})
        expect_refused(fmt::format("cloud_generate cloud_config_ver=2 cloud_index=2 reward_index={}", reward),
            fmt::format("reward_index={} is not a reward of the island's clouds (cloud_reward)", reward));
    expect_refused("cloud_generate cloud_config_ver=2 cloud_index=2 reward_index=1",
        "[cloud_generate] reward requiries not passed");
}

TEST_F(clouds_test, generation_appends_a_slot_and_times_the_next_cloud)
{
    // The slot after the end takes the cloud, and one further on is refused; filling the room, the countdown first
    // covers the shortest life.
    load_at_rest(island_clouds(slots({live(300)})));
    expect_refused("cloud_generate cloud_config_ver=2 cloud_index=2 reward_index=0",
        "cloud_index=2 is not a slot of the island's clouds or the one after them (cloud_slot)");
    play("schedule cloud_generate cloud_config_ver=2 cloud_index=1 reward_index=0");
    json_value clouds = held();
    EXPECT_EQ(clouds["c"].at(1).dump(), R"({"de":600,"r":"1:25","v":"2"})");
    EXPECT_DOUBLE_EQ(clouds["dt"].number(), 60);

    load_at_rest(clouds);
    play("schedule cloud_generate cloud_config_ver=2 cloud_index=2 reward_index=0");
    clouds = held();
    EXPECT_EQ(clouds["c"].elements().size(), 3u);
    EXPECT_DOUBLE_EQ(clouds["dt"].number(), 300 + 60);
    EXPECT_EQ(clouds["cfg"].dump(), island_clouds(slots({}))["cfg"].dump());
}

TEST_F(clouds_test, a_pick_refused_late_gives_back_the_countdown_with_the_time_that_has_passed_since)
{
    load(island_clouds(slots({live(300).set("r", "1:25")}), 30));
    play(
        "set coins 100\nserver refuse cloud_pick after 20s\nschedule cloud_pick cloud_ver=2 cloud_config_ver=2 cloud_index=0");
    ASSERT_EQ(last_refusal(), "");
    wait(10'000);
    expect_refused("cloud_generate cloud_config_ver=1 cloud_index=1 reward_index=0",
        "[cloud_generate] wrong version. config: 2, command cloud_config_ver: 1");
    wait(10'500);
    settle();
    ASSERT_EQ(traced("server refused cloud_pick").size(), 1U);
    play("expect coins 100");
    framework().cmd_processor().rebase_timers();
    const json_value clouds = held();
    EXPECT_EQ(clouds["c"].at(0)["r"].text(), "1:25");
    EXPECT_NEAR(clouds["dt"].number(), 10, 1);
}

TEST_F(clouds_test, a_cloud_is_made_only_when_its_countdown_has_run_out)
{
    // Not due yet, none pending, or the player away from the island: the manager would ask for none.
    struct row {
        double dt;
        int room;
        std::string_view refusal;
    };
    for (const row& each : {row{30, 120, "[cloud_generate] cloud is not due yet. dt == 30"},
             row{1.5, 120, "[cloud_generate] cloud is not due yet. dt == 1.5"},
             row{1, 120, "[cloud_generate] cloud is not due yet. dt == 1"},
             row{0, 120, "[cloud_generate] cloud is not due yet. dt == 0"},
             row{1, 0, "[cloud_generate] wrong room: 0. Clouds are in room: 120"}}) {
        load(island_clouds(slots({}), each.dt));
        play(fmt::format("set room {}", each.room));
        expect_refused("cloud_generate cloud_config_ver=2 cloud_index=0 reward_index=0", each.refusal);
    }

    // A room that holds more slots than its section allows, as after a new version, makes no cloud.
    load_at_rest(island_clouds(slots({free_slot(), free_slot(), live(100), live(100)})));
    expect_refused("cloud_generate cloud_config_ver=2 cloud_index=0 reward_index=0",
        "[cloud_generate] maximum of clouds reached. clouds == 4, max_clouds == 3");

    // Once the countdown has run out, the manager's own request goes through; made again at once, and picked
    // in between, the cloud is refused: only the first pick pays.
    load(island_clouds(slots({}), 30));
    play("set coins 100");
    mark();
    wait(31'000);
    settle();
    EXPECT_EQ(sent(), std::vector<std::string>{"cloud_generate"});
    EXPECT_EQ(last_refusal(), "");
    play("schedule cloud_pick cloud_ver=2 cloud_config_ver=2 cloud_index=0");
    play("schedule cloud_generate cloud_config_ver=2 cloud_index=0 reward_index=0");
    EXPECT_TRUE(last_refusal().starts_with("[cloud_generate] cloud is not due yet. dt == 59.")) << last_refusal();
    EXPECT_EQ(held()["c"].dump(), "[{}]");
    play("expect coins 125");

    // A countdown that ran out within its last millisecond is as good as one that rests.
    load(island_clouds(slots({}), 0.0005));
    play("schedule cloud_generate cloud_config_ver=2 cloud_index=0 reward_index=0");
    EXPECT_EQ(held()["c"].elements().size(), 1u);
}

TEST_F(clouds_test, a_cloud_that_the_server_refuses_is_taken_back)
{
    // The clouds are as before the refused command: the countdown still rests, and the cloud is asked for again.
    load_at_rest(island_clouds(slots({live(100)})));
    const std::string before = manager().get_clouds();
    play("server refuse cloud_generate\nschedule cloud_generate cloud_config_ver=2 cloud_index=1 reward_index=0");
    settle();
    EXPECT_EQ(manager().get_clouds(), before);
    play("schedule cloud_generate cloud_config_ver=2 cloud_index=1 reward_index=0");
    EXPECT_EQ(held()["c"].elements().size(), 2u);

    // What the answer brings stands.
    load_at_rest(island_clouds(slots({})));
    play(R"(server refuse cloud_generate {"country": {"clouds": "{\"version\":\"3\"}"}})");
    play("schedule cloud_generate cloud_config_ver=2 cloud_index=0 reward_index=0");
    settle();
    EXPECT_EQ(manager().get_clouds(), R"({"version":"3"})");
}

TEST_F(clouds_test, a_pick_names_a_cloud_of_the_list_within_the_rooms_most)
{
    // A stored list longer than the room's three clouds: the fourth is no cloud to pick, the third is.
    load(island_clouds(slots({live(100), live(100), live(100).set("r", "1:25"), live(100).set("r", "1:25")}), 40));
    play("set coins 100");
    expect_refused("cloud_pick cloud_ver=2 cloud_config_ver=2 cloud_index=3",
        "cloud_index=3 is not a cloud of the island's list (listed_cloud)");
    mark();
    play("schedule cloud_pick cloud_ver=2 cloud_config_ver=2 cloud_index=2\nexpect coins 125");
    EXPECT_EQ(last_refusal(), "");
}

TEST_F(clouds_test, a_pick_grants_the_reward_and_frees_the_slot)
{
    load(island_clouds(slots({live(100, "1").set("r", "1:25"), live(50)}), 40));
    play("set coins 100");
    play("schedule cloud_pick cloud_ver=1 cloud_config_ver=2 cloud_index=0");
    const json_value clouds = held();
    EXPECT_EQ(clouds["c"].at(0).dump(), "{}");
    EXPECT_DOUBLE_EQ(clouds["dt"].number(), 40) << "a countdown was running";
    EXPECT_EQ(clouds["fp"].integer(), 1);
    EXPECT_EQ(clouds["p"].members().size(), 1u);
    EXPECT_TRUE(manager().get_clouds_fp());
    play("expect coins 125");

    expect_refused("cloud_pick cloud_ver=2 cloud_config_ver=2 cloud_index=0",
        "[cloud_pick] wrong cloud_index: 0. Cloud not ready to pick: { } ");
    expect_refused("cloud_pick cloud_ver=1 cloud_config_ver=2 cloud_index=1",
        "[cloud_pick] wrong cloud version. cloud: 2, command parameter cloud_ver: 1");
    for (const std::string index : {"2", "4294967296"})
        expect_refused(fmt::format("cloud_pick cloud_ver=2 cloud_config_ver=2 cloud_index={}", index),
            fmt::format("cloud_index={} is not a cloud of the island's list (listed_cloud)", index));
    // A cloud is picked from its clicker, which stands on the island alone.
    play("set room 0");
    expect_refused("cloud_pick cloud_ver=2 cloud_config_ver=2 cloud_index=1",
        "[cloud_pick] wrong room: 0. Clouds are in room: 120");
}

TEST_F(clouds_test, a_pick_from_a_full_room_restarts_the_countdown)
{
    // The time roll comes from the greatest threshold not above the period's count before this pick.
    const std::int64_t period_key = game().get_server_time_sec() / 86400 * 86400 + 86400;
    for (const auto& [count, dt] : {std::pair{0, 60}, {4, 60}, {5, 300}, {7, 300}}) {
        json_value clouds = island_clouds(slots({live(100), live(100), live(100)}), 1);
        if (count > 0)
            clouds.set("p", json_value::object().set(std::to_string(period_key), count));
        load(clouds);
        play("schedule cloud_pick cloud_ver=2 cloud_config_ver=2 cloud_index=1");
        EXPECT_DOUBLE_EQ(held()["dt"].number(), dt) << count;
        EXPECT_EQ(current_click_count(held()["p"], static_cast<double>(period_key)).count, count + 1);
    }
}

TEST_F(clouds_test, a_take_back_brings_back_the_end_that_rested_with_its_countdown)
{
    // Every slot live: the tick of the countdown's end makes no cloud, and the countdown rests there.
    load(island_clouds(slots({live(100), live(100), live(100)}), 2));
    wait(3'000);
    settle();
    ASSERT_EQ(manager().process_end_to_play(), manager().main_get_process_end()) << "the end has rested";
    const std::string resting = manager().get_clouds();

    // A command sets the countdown anew, and its end's tick, played within it as it runs again, rests there too. The
    // command's refusal brings back the first countdown with the end that rested: its tick does not come again.
    journal_segment changes;
    {
        transaction command(game());
        json_value ending = held();
        manager().set_clouds_var(ending.set("dt", 0.0005));
        manager().main_run_tick_command(game().get_server_time_msec());
        ASSERT_EQ(manager().process_end_to_play(), manager().main_get_process_end()) << "the new end has rested";
        changes = command.commit();
    }
    changes.take_back(game());
    EXPECT_EQ(manager().get_clouds(), resting);
    EXPECT_EQ(manager().process_end_to_play(), manager().main_get_process_end());
}

TEST_F(clouds_test, a_countdown_set_by_a_command_run_again_ends_where_its_time_ends)
{
    // Run again five seconds after it first ran, a command sets a countdown of five seconds as of its own moment: the
    // count has reached the end by the latest update, and the tick for it is due as of that update, not as of the
    // command's moment, nor missed.
    load(island_clouds(slots({live(100), live(100), live(100)}), 600));
    wait(10'000);
    settle();
    const millis latest = game().get_latest_update();
    transaction command(game());
    const times_counted_from as_of(game(), latest - 5'000);
    manager().set_clouds(island_clouds(slots({live(100), live(100), live(100)}), 5).dump(), 5'000);
    ASSERT_TRUE(manager().has_countdown_run_out());
    EXPECT_EQ(game().get_update_timestamp() + manager().process_end_to_play(), latest);
}

TEST_F(clouds_test, a_bad_reward_item_takes_back_the_good_ones)
{
    load(island_clouds(slots({live(100).set("r", "1:25,,1:5")})));
    expect_refused("cloud_pick cloud_ver=2 cloud_config_ver=2 cloud_index=0", "[cloud_pick] Wrong reward format: ");
    EXPECT_TRUE(held()["c"].at(0)["de"].number() == 100);
}

} // namespace
} // namespace city::lost_island
