/*
 * Covers what fills the slots and what leaves them: drops after play actions, opening and forcing,
 * the list of possible rewards and the window that shows what was taken. A drop begins with an
 * event or a processed pick command, which is matched to an entry under the configuration's
 * actions; if the chance comes up and a slot is free, the manager sends the drop command. Several
 * tests set the tester's value to 1 first, because the fixture blocks drops.
 */
#include "chests_test.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/model/mechanics_probability.h"
#include "harness/growth.h"

namespace city::chests {
namespace {

using chests_slots_test = chests_test;

// A tester's value of 1 forces the drop and -1 prevents it, each against the opposite percentage.
// With 0 the configured percentage decides.
TEST_F(chests_slots_test, a_play_action_drops_by_its_chance_unless_a_tester_decides)
{
    running("[]");
    const struct {
        double percent;
        int tester;
        bool drops;
    } cases[] = {{100, 0, true}, {0, 0, false}, {0, 1, true}, {100, -1, false}};
    for (const auto& [percent, tester, drops] : cases) {
        SCOPED_TRACE(percent);
        // Doubled braces are literal; the single pair takes the percentage.
        play(fmt::format(
            "config trunks {{\"level\": 4, \"version\": 3, \"max_drop_chests\": 4, \"actions\": {{\"pick\": "
            "{{\"percent_drop\": {}, \"rolls\": {{\"chest_bronze\": 1}}}}}}}}",
            percent));
        set_mechanics_probability_for_tests("new_chest", tester);
        // Twenty tries, so a result that depended on luck would be very likely to show.
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(manager().try_drop_the_trunk("pick"), drops);
    }
    // With the tester out of the way, an action that the configuration does not list and an empty
    // name still drop nothing.
    set_mechanics_probability_for_tests("new_chest", 0);
    EXPECT_FALSE(manager().try_drop_the_trunk("sell_barn"));
    EXPECT_FALSE(manager().try_drop_the_trunk(""));
}

TEST_F(chests_slots_test, drop_events_are_ignored_when_malformed_full_or_outside_the_run)
{
    // Every valid event would now drop, so silence below comes from the event, the slots or the
    // room.
    set_mechanics_probability_for_tests("new_chest", 1);
    running(R"([{"n":"chest_bronze"},{"n":"chest_bronze"},{"n":"chest_bronze"}])");
    // In turn: no value part, an empty value, an empty action name and an action without an entry.
    for (const char* event : {"pick", "pick=", "=3", "unknown=3"}) {
        mark();
        manager().on_trunk_event_callback(event, "");
        play("wait 10ms\nexpect not sent");
    }
    // Three chests leave one free slot, which shows that a well-formed event does work before the
    // full case is tried.
    manager().on_trunk_event_callback("pick=3", "");
    play("wait 10ms\nexpect sent chest_with_surprise_drop action=pick");
    EXPECT_EQ(manager().get_slots_count(), 4);
    manager().on_trunk_event_callback("pick=3", "");
    play("wait 10ms\nexpect not sent");

    // Empties the slots, so that the room is the only thing left to stop the drop.
    running("[]");
    play("set room 110");
    manager().on_trunk_event_callback("pick=3", "");
    play("wait 10ms\nexpect not sent");
}

// One pick command serves every building, and the building's type decides which action is reported
// and therefore which chance applies.
TEST_F(chests_slots_test, collecting_from_a_kind_of_building_reports_its_own_action)
{
    set_mechanics_probability_for_tests("new_chest", 1);
    // Some types are told apart by superclass_name and others by kind, so both ways of finding the
    // action are covered.
    play(R"(type chest_test_leisure {"type_id": 3396, "superclass_name": "leisure"}
        type chest_test_military {"type_id": 3397, "superclass_name": "military_factory_base"}
        type chest_test_picker {"type_id": 3398, "superclass_name": "population_picker_base"}
        type chest_test_station {"type_id": 3399, "kind": "vorn_station_base"}
        type chest_test_hub {"type_id": 3393, "kind": "vorn_city_beltway_base"})");
    play(R"(state {"country": {"field": {"object": [{"id": 1, "type": "reed_cottage", "x": 4, "y": 6},
        {"id": 2, "type": "chest_test_leisure", "x": 8, "y": 6}, {"id": 3, "type": "stone_yard", "x": 15, "y": 9},
        {"id": 4, "type": "chest_test_military", "x": 20, "y": 6}, {"id": 5, "type": "chest_test_picker", "x": 24, "y": 6},
        {"id": 6, "type": "chest_test_station", "x": 28, "y": 6}, {"id": 7, "type": "chest_test_hub", "x": 32, "y": 6}]}}})");
    // Inserted as an argument, so its braces are not read as format fields and need no doubling.
    constexpr std::string_view always = R"({"percent_drop": 100, "rolls": {"chest_bronze": 1}})";
    // Seven drops must fit, and a maximum of 9 keeps the last of them from being stopped by full
    // slots.
    play(fmt::format(R"(config trunks {{"level": 4, "version": 3, "max_drop_chests": 9,
        "actions": {{"pick": {0}, "pick_house": {0}, "pick_leisure": {0}, "military_factory_pick": {0},
        "population_picker_pick": {0}, "pick_train_passengers": {0}, "beltway_pick_coins": {0}}}}})",
        always));
    running("[]");
    // The keys are the object ids from the field above. Object 3 is of no special kind and falls
    // back to plain pick.
    const std::pair<object_id, const char*> cases[] = {{1, "pick_house"}, {2, "pick_leisure"}, {3, "pick"},
        {4, "military_factory_pick"}, {5, "population_picker_pick"}, {6, "pick_train_passengers"},
        {7, "beltway_pick_coins"}};
    for (const auto& [id, action] : cases) {
        SCOPED_TRACE(action);
        // Calls the hook that follows a locally processed command, so the mapping is tested
        // without a real collection.
        framework().cmd_processor().hooks.on_local_processed(vorn_command::native("pick", {{"item_id", id}}), {});
        play(fmt::format("wait 10ms\nexpect sent chest_with_surprise_drop action={}", action));
    }
}

TEST_F(chests_slots_test, a_drop_without_a_chest_kind_flies_nothing)
{
    set_mechanics_probability_for_tests("new_chest", 1);
    // The tester's value overrides the 0 percent, but the rolls hold coins and no chest, so the
    // drop succeeds with nothing to fly.
    play(
        "config trunks {\"level\": 4, \"version\": 3, \"max_drop_chests\": 4, \"actions\": {\"pick\": {\"percent_drop\": "
        "0, \"rolls\": {\"coins\": 5}}}}");
    running("[]");
    manager().on_trunk_event_callback("pick=3", "");
    play("wait 2s\nexpect sent chest_with_surprise_drop\nexpect not flight");
    // The animation must still be reported as finished, or whatever waits for it would go on
    // waiting.
    play("expect notified city_trunk_new_trunk_animation_finished_event_id\nexpect not notified "
         "city_trunk_new_trunk_dropped_event_id");
    EXPECT_FALSE(manager().is_drop_animation_in_progress());
}

TEST_F(chests_slots_test, one_chest_opens_at_a_time_and_forcing_needs_its_price)
{
    running(R"([{"n":"chest_bronze"},{"n":"chest_silver"}])");
    // There are two chests, so position 3 does not exist.
    EXPECT_FALSE(manager().open_trunk(3, "chest_bronze"));
    // Position 1 here becomes index=0 in the command.
    EXPECT_TRUE(manager().open_trunk(1, "chest_bronze"));
    play("wait 10ms\nexpect sent chest_with_surprise_open index=0 chest_name=chest_bronze");
    EXPECT_FALSE(manager().can_open_the_trunk(2, "chest_silver"));
    EXPECT_TRUE(logged("another trunk is in progress"));

    // A full hour is six started blocks of 10 minutes at 2 gold each, which makes 12.
    EXPECT_EQ(manager().get_chest_open_force_cost(), 12);
    // Milliseconds until the price falls. The 10 ms waited above leave about 599990 of the first
    // block's 600000.
    EXPECT_GT(manager().get_chest_open_force_cost_next_time(), 599000);
    EXPECT_LE(manager().get_chest_open_force_cost_next_time(), 600000);
    // One gold short of the price, so the refusal must come before anything is taken.
    play("set gold 11");
    EXPECT_FALSE(manager().force_trunk(1, "chest_bronze"));
    EXPECT_TRUE(logged("Not enought gold. Have: 11. need: 12"));
    // The silver chest was not opened, so there is no waiting time to buy off.
    EXPECT_FALSE(manager().force_trunk(2, "chest_silver"));
    play("set gold 12");
    EXPECT_TRUE(manager().force_trunk(1, "chest_bronze"));
    play("wait 10ms\nexpect sent chest_with_surprise_force_open index=0\nexpect gold 0");
    EXPECT_TRUE(manager().get_opened_chest());
}

// Rewards are taken by type name, buildsites are put in right after the first item, and gold is
// listed as the chest's price plus its negative roll.
TEST_F(chests_slots_test, the_reward_list_puts_buildsites_after_the_first_item_and_prices_gold)
{
    play(R"(type gold {"type_id": 3392, "description": "Tarvbucks"})");
    play(R"(type chest_test_marker {"type_id": 3394, "superclass_name": "city_pseudo_object_base"})");
    play(
        R"(type chest_test_site {"type_id": 3395, "kind": "vorn_military_pentagon", "superclass_name": "city_pseudo_object_base"})");
    // A buildsite by its kind and a pseudo object by its superclass, to check which of the two
    // counts.
    play(
        R"(type chest_test {"type_id": 3391, "item_type": "chest_with_surprise", "chest_type": "bronze", "cost_buy_real": 20,
        "drops": {"open_chest": [{"fieldstone": 5}, {"marketplace_my_offers_buildsite": 1}, {"gold": -19}, {"chest_test_marker": 1},
          {"marketplace_global_offers_buildsite": 1}, {"coins": 3}, {"mp_clay_jar": 3}],
          "buy_chest": [{"marketplace_my_offers_buildsite": 1}, {"gold": -20}, {"chest_test_site": 1}]}})");
    const reward_info opened = manager().get_reward_info("chest_test", "open_chest");
    EXPECT_EQ(opened.object_type_id, 3391);
    // By type name the rolls give the global house first, which the later one then follows. Coins, which are no real
    // object, are listed; pseudo objects are left out; the tarvbucks are listed with the chest's price.
    const std::vector<reward_entry> expected = {{"coins", 3}, {"marketplace_my_offers_buildsite", 1},
        {"marketplace_global_offers_buildsite", 1}, {"fieldstone", 5}, {"gold", 1}, {"mp_clay_jar", 3}};
    // The order is traced as coins first, then the global house at the second place, then the
    // other house at that same place, which pushes the global one back. Gold is 20 - 19 = 1.
    EXPECT_EQ(opened.rewards_list, expected);
    // A buildsite, of any buildsite class, is listed even when its class is a pseudo object's.
    const std::vector<reward_entry> bought = {{"chest_test_site", 1}, {"marketplace_my_offers_buildsite", 1}};
    // Here gold comes to 20 - 20 = 0 and is left out of the list.
    EXPECT_EQ(manager().get_reward_info("chest_test", "buy_chest").rewards_list, bought);
    EXPECT_FALSE(manager().get_reward_info("no_such_chest", "open_chest").object_type_id);
}

// Building the list must stay roughly linear. Shifting the whole tail for each inserted buildsite
// would make every further one dearer.
TEST_F(chests_slots_test, many_buildsites_join_the_reward_list_in_proportion_to_them)
{
    constexpr int most = 5'000;
    std::string types;
    for (int site = 0; site < most; ++site)
        types += fmt::format(R"(type chest_test_site_{} {{"type_id": {}, "kind": "vorn_military_pentagon"}})"
                             "\n",
            site, 90000 + site);
    // All the site types are defined once before any timing starts.
    play(types);
    // With no other reward the first buildsite leads and the later ones follow it in reverse.
    play(R"(type chest_test_sites {"type_id": 89999, "item_type": "chest_with_surprise", "chest_type": "bronze",
        "drops": {"open_chest": [{"chest_test_site_1": 1}, {"chest_test_site_2": 2}, {"chest_test_site_3": 3}]}})");
    // Site 1 leads, site 2 is put second, then site 3 takes the second place and moves site 2 to
    // the end.
    const std::vector<reward_entry> sites_only = {
        {"chest_test_site_1", 1}, {"chest_test_site_3", 3}, {"chest_test_site_2", 2}};
    EXPECT_EQ(manager().get_reward_info("chest_test_sites", "open_chest").rewards_list, sites_only);
    // Raised for every measurement, so each chest gets its own name and type id. Ids from 89001
    // stay below the sites' 90000 and up.
    int chest = 89000;
    const double growth = growth_per_item(most, [&](int sites) {
        ++chest;
        std::string drops = R"({"coins": 3})";
        for (int site = 0; site < sites; ++site)
            drops += fmt::format(R"(, {{"chest_test_site_{}": 1}})", site);
        play(fmt::format(R"(type chest_test_{} {{"type_id": {}, "item_type": "chest_with_surprise",
            "chest_type": "bronze", "drops": {{"open_chest": [{}]}}}})",
            chest, chest, drops));
        reward_info info;
        // Only the building of the list is timed; defining the chest stays outside.
        const double seconds =
            seconds_of([&] { info = manager().get_reward_info(fmt::format("chest_test_{}", chest), "open_chest"); });
        // The coins add one entry to the sites. The check also makes sure that the measured call
        // did the whole work.
        EXPECT_EQ(info.rewards_list.size(), static_cast<std::size_t>(sites) + 1);
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

TEST_F(chests_slots_test, taking_rewards_queues_the_window_with_what_was_given)
{
    running(R"([{"n":"chest_bronze","pe":0},{"n":"chest_bronze"}])");
    // The second chest is closed, so nothing is paid for it and the session counter below stays at
    // 1.
    EXPECT_FALSE(manager().give_trunk_rewards(2, "chest_bronze"));
    EXPECT_TRUE(manager().give_trunk_rewards(1, "chest_bronze"));
    play("wait 10ms\nexpect sent chest_with_surprise_give_reward index=0\nexpect coins 10400");
    play("expect notified city_trunk_new_trunk_rewards_taken_event_id 3301");
    EXPECT_EQ(manager().get_slots_count(), 1);
    EXPECT_EQ(manager().session_give_trunk_counter(), 1);
    play("expect window city_trunk_rewards_dlg\nexpect text x3 spinboard\nexpect text Fieldstone");
    // The second tap must not send the rewards flying again while the window is closing.
    play("tap button_get_rewards\nexpect flight fieldstone to storage\ntry-tap button_get_rewards\nexpect not flight");
    play("wait 3s\nexpect closed city_trunk_rewards_dlg");

    // Without a character in the configuration the window keeps its own.
    play("config trunks {\"level\": 4, \"version\": 3}");
    // The window takes its character from the configuration, so another opened chest is needed to
    // show it after the change.
    running(R"([{"n":"chest_bronze","pe":0}])");
    EXPECT_TRUE(manager().give_trunk_rewards(1, "chest_bronze"));
    play("wait 10ms\nexpect widget bot_image texture_name=complete_minister_of_tourism_remake_legs");
}

} // namespace
} // namespace city::chests
