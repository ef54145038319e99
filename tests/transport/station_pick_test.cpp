/*
 * Checks how a pick moves passengers and coins from a station into the store, which picks are
 * refused, and how a scheduled pick reports its end. The fixture leaves 10 free places in the
 * store and 40 passengers and 200 coins at station 901, so a pick can run into either limit. Picks
 * are made through the scene view, by command or through the tool context.
 */
#include "engine/model/field.h"
#include "engine/scene/scene_view.h"
#include "engine/transport/station.h"
#include "harness/game_test.h"

namespace city {
namespace {

class station_pick_test : public game_test {
protected:
    station_pick_test()
    {
        play(R"(set resource passengers_capacity 100
                set resource passengers_store 90
                place railway_station_brookfield id=901 current_collected_passenger=40 current_collected_coins=200)");
    }

    // Looks the station up at each call and does not check for null, so it may be used only while
    // object 901 is on the field.
    game_object& station() { return *field().get_object_by_id(901); }
};

TEST_F(station_pick_test, a_pick_takes_no_more_than_was_gathered_and_the_store_holds)
{
    struct pick_case {
        amount units, coins;
        amount store, coins_left, passengers_left;
    };
    // The depot raises the station's limits; the pick names it to the server.
    play("place freight_depot_1 id=950");
    // Asking for 40 units moves 10, since the store goes from 90 to its capacity of 100, and 30
    // stay behind. Asking for 500 coins takes the 200 that are there. The last row shows that
    // coins can be taken without units: 200 - 20 leaves 180 and the store stays at 90.
    for (const auto& [units, coins, store, coins_left, passengers_left] :
        {pick_case{10, 50, 100, 150, 30}, {40, 500, 100, 0, 30}, {0, 20, 90, 180, 40}}) {
        // Each case is a pick long after the one before.
        play(
            "set resource passengers_store 90\nset object 901 current_collected_passenger=40 current_collected_coins=200 "
            "last_pick_time=0");
        vorn_action_params params;
        params.resources_to_pick = units;
        params.coins_to_pick = coins;
        params.resource_name = "passengers";
        params.set_string_map_params({{"railway_up_ids", "950"}});
        framework().scene_view().use_action(station(), action_pick, params);
        settle();
        EXPECT_EQ(last_sent("pick").text("railway_up_ids"), "950");
        play(fmt::format("expect resource passengers_store {}\nexpect object 901 current_collected_coins={} "
                         "current_collected_passenger={}",
            store, coins_left, passengers_left));
    }
}

TEST_F(station_pick_test, a_pick_of_nothing_or_of_another_resource_is_refused)
{
    expect_refused("pick item_id=901 resources_to_pick=0 coins_to_pick=0 resource_name=passengers",
        "station 901 has nothing to give");
    // The station has passengers to give, so it is the resource name that gets this pick refused.
    expect_refused("pick item_id=901 resources_to_pick=5 resource_name=ore_res", "station 901 gathers no ore_res");
}

TEST_F(station_pick_test, a_scheduled_action_is_pending_until_its_turn)
{
    tool_context& tools = framework().scene_view().get_tool_context();
    bool succeeded = false;
    // The last argument asks for a scheduled action: nothing has run when the call returns, and
    // the callback fires during settle. The callbacks write to local variables by reference, so
    // they must run before the test ends.
    tools.use_action(
        station(), action_pick, {.coins_to_pick = 10}, [&] { succeeded = true; }, {}, true);
    EXPECT_TRUE(tools.is_action_scheduled(action_pick));
    EXPECT_FALSE(tools.is_action_scheduled(action_send_resources));
    settle();
    EXPECT_FALSE(tools.is_action_scheduled(action_pick));
    EXPECT_TRUE(succeeded);
    play("expect object 901 current_collected_coins=190");

    bool failed = false;
    tools.use_action(
        station(), action_pick, {.coins_to_pick = 10}, {}, [&] { failed = true; }, true);
    // The station goes while its pick is still waiting. The failure callback has to come from the
    // removal itself, as there is no settle before the check.
    play("remove 901");
    EXPECT_TRUE(failed) << "its object has gone";
    EXPECT_TRUE(logged("has gone"));
}

} // namespace
} // namespace city
