/*
 * Follows commands from scheduling to what is sent, refused or changed in the game. The registry
 * tests cover who handles a name: a feature's handler, the engine's rules or the server alone. The
 * move_to_room and sell_barn tests check the rules of those two commands, on success and on
 * refusal. The last test checks which keys the plugged-in steps add on the way out, and in which
 * order. Callbacks are awaited with settle(), and mark() starts a fresh record where a test reads
 * sent() repeatedly.
 */
#include "core/additional_command_processor.h"
#include "core/move_to_room_cmd.h"
#include "core/scriptable_commands.h"
#include "core/sell_barn.h"
#include "engine/commands/command_processor.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "harness/game_test.h"
#include "headless/game_driver.h"

#include <gmock/gmock.h>

namespace city {
namespace {

// Stands in the fixture's city from the start as a reed_cottage, so the tests use it without
// placing it.
constexpr object_id cottage = 1;

using core_commands = game_test;

TEST_F(core_commands, a_command_is_processed_as_of_its_own_time_when_it_has_one)
{
    std::vector<millis> seen;
    city_scriptable_commands().add_command(
        "stamp", "", [&](const command_params&, local_state& state, delegate_obj_info&) {
            seen.push_back(state.get_processing_time_ms());
            return cmd_local_processed_not_need_send;
        });
    vorn_scriptable_command early("stamp");
    // Replaces the server time for this command alone; the next one, without a time, gets the
    // server time again.
    early.time_to_process = 1234;
    schedule(early);
    schedule(vorn_scriptable_command("stamp"));
    // The server time is read here after both commands have run, so the check needs a clock that
    // stands still meanwhile.
    EXPECT_EQ(seen, (std::vector<millis>{1234, game().get_server_time_msec()}));
}

TEST_F(core_commands, the_registry_keeps_the_last_registration_and_leaves_the_rest_to_the_server)
{
    auto& registry = city_scriptable_commands();
    // Would refuse the command and allow it on a friend's field. The second registration replaces
    // both, the handler and the permission, and nothing is merged.
    registry.add_command(
        "wave", "", [](auto&...) { return cmd_local_error_processing; }, true);
    EXPECT_TRUE(registry.can_exec_on_friend_field("wave"));
    registry.add_command("wave", "", [](auto&...) { return cmd_local_processed_not_need_send; });
    EXPECT_FALSE(registry.can_exec_on_friend_field("wave"));
    EXPECT_FALSE(registry.can_exec_on_friend_field("unknown"));
    // The permission must be given without calling this predicate, which would record a failure
    // and return false. The comma operator lets both fit into one return expression.
    registry.add_command("clan_join", "", {}, [](std::string_view) { return ADD_FAILURE(), false; });
    EXPECT_TRUE(registry.can_exec_on_friend_field("clan_join"));
    // With an empty handler nothing is decided locally, so "blank" goes to the server like a
    // command registered for it.
    registry.add_command("blank", "", {});
    registry.add_server_command("unknown", "");

    // "wave" is missing from the sent list because its handler asks for no sending. The empty
    // refusal also shows that the first, failing handler is gone.
    for (const auto* name : {"wave", "unknown", "blank"})
        schedule(vorn_scriptable_command(name));
    EXPECT_EQ(sent(), (std::vector<std::string>{"unknown", "blank"}));
    EXPECT_EQ(last_refusal(), "");

    int asked = 0;
    registry.add_command("put", "item_id=ID", [&](auto&...) { return ++asked, cmd_local_processed; });
    schedule(vorn_scriptable_command("put", {{"item_id", cottage}}));
    EXPECT_EQ(asked, 0) << "a name that the engine has too keeps the engine's rules, however the command was built";
    // Claims the name for the feature as long as no klass is given. The command below has none, so
    // the handler is asked once, even though the command is built the engine's way.
    framework().cmd_processor().add_rules_claim(
        "put", [](const command_params& params) { return !params.find("klass"); });
    schedule(vorn_command::native("put", {{"item_id", cottage}}));
    EXPECT_EQ(asked, 1) << "unless the feature claims what the command names";
}

TEST_F(core_commands, a_command_that_the_server_alone_decides_goes_out_only_with_keys_of_their_kinds)
{
    auto& registry = city_scriptable_commands();
    // Brackets mark a key that may be left out: the first case goes out without tune, while
    // leaving out user_id is refused.
    registry.add_server_command("ring", "user_id=ID:player times=N [tune=TEXT]");
    EXPECT_FALSE(registry.can_exec_on_friend_field("ring"));
    ASSERT_NE(registry.find_keys("ring"), nullptr);
    EXPECT_EQ(registry.find_keys("ring")->describe(), "user_id=ID:player times=N [tune=TEXT]");

    // One command that passes, then one breach each: an id that is not the player's, a word in
    // place of a number, and a missing key.
    const struct {
        command_params params;
        std::string refusal; ///< Empty: it goes out.
    } cases[] = {
        {{{"user_id", game().user_id}, {"times", 2}}, ""},
        {{{"user_id", "2002"}, {"times", 2}}, "user_id=2002 is not the player (player)"},
        {{{"user_id", game().user_id}, {"times", "often"}}, "times=often is not a whole number from 0 (N)"},
        {{{"times", 2}}, "user_id is left out: it names the player (player)"},
    };
    for (const auto& [params, refusal] : cases) {
        // Starts a new record, so that sent() holds just this round's command and the first,
        // accepted one does not show up in later rounds.
        mark();
        schedule(vorn_scriptable_command("ring", params));
        EXPECT_EQ(last_refusal(), refusal) << params.to_text();
        EXPECT_EQ(sent(), refusal.empty() ? std::vector<std::string>{"ring"} : std::vector<std::string>{})
            << params.to_text();
    }
    // Read before "hum" is scheduled, as that one does leave a fault while the declared commands
    // must not.
    EXPECT_THAT(m_driver->lines().take_faults(), testing::IsEmpty());

    // What nothing declares still goes out, and the stand-in server calls it a fault.
    schedule(vorn_scriptable_command("hum"));
    EXPECT_EQ(sent().back(), "hum");
    EXPECT_THAT(m_driver->lines().take_faults(),
        testing::ElementsAre(testing::HasSubstr("hum goes out with no keys declared")));
}

TEST_F(core_commands, move_to_room_places_the_object_by_the_room_it_is_seen_from)
{
    // Changes the type along with the place: the cottage was a reed_cottage and is an
    // island_cottage afterwards.
    schedule(create_move_to_room_cmd(cottage, "island_cottage"));
    EXPECT_EQ(last_sent("move_to_room").to_text(), "item_id=1 target_klass=island_cottage");
    EXPECT_EQ(find_object(cottage)->info().type_name, "island_cottage");
    EXPECT_EQ(find_object(cottage)->position, vector2(240, 96));
    // The success callback comes with the server's answer, so its log line can be looked for after
    // this.
    settle();
    EXPECT_TRUE(logged("move_to_room success callback " + to_text(game().server_cmd_id.value())));

    // The same object and target type give another position once the room differs, (12, 7) where
    // it was (240, 96).
    game().room_id = vorn_city_tourist_island_room_id;
    schedule(create_move_to_room_cmd(cottage, "island_cottage"));
    EXPECT_EQ(find_object(cottage)->position, vector2(12, 7));
}

TEST_F(core_commands, move_to_room_refuses)
{
    // Each message belongs to a different obstacle: no target type, no such object, an unknown
    // type, and two known types that are not buildings.
    const std::tuple<object_id, std::string, std::string> cases[] = {
        {cottage, "", "target_klass empty"},
        {999, "island_cottage", "item_id=999 is not an object of the command's room (room_object)"},
        {cottage, "cloud", "[move_to_room] cloud can't get object info"},
        // An object moves as a building of the other room: a material or a contract does not stand on a field.
        {cottage, "roof_slate", "[move_to_room] roof_slate is no building"},
        {cottage, "dress_fieldstone", "[move_to_room] dress_fieldstone is no building"},
    };
    for (const auto& [id, klass, message] : cases) {
        schedule(create_move_to_room_cmd(id, klass));
        EXPECT_EQ(last_refusal(), message);
    }
    settle();
    EXPECT_TRUE(logged("move_to_room error_callback"));
    // Shows that none of the refused commands had changed the type before it failed.
    EXPECT_EQ(find_object(cottage)->info().type_name, "reed_cottage");
}

TEST_F(core_commands, the_barn_sells_only_what_it_holds)
{
    game().set_barn_quantity("craft_timber", 3);
    const object_info& timber = *find_info("craft_timber");
    const amount coins = game().coins;
    std::string outcomes;
    // Starting from 3, the first sale of 2 leaves 1, so the second asks for more than is held.
    // Zero and a negative count must fail as well, which gives "+---". The coins then rise for 2
    // pieces only.
    for (const amount quantity : {2, 2, 0, -1}) {
        send_sell_barn_command(
            timber.type_id, 0, quantity, [&] { outcomes += '+'; }, [&] { outcomes += '-'; });
        // Waits inside the loop, so each callback has added its sign before the next sale starts
        // and the signs stay in order.
        settle();
    }
    EXPECT_EQ(outcomes, "+---");
    EXPECT_EQ(
        last_sent("sell_barn").to_text(), fmt::format("klass=craft_timber item_id={} quantity=2", timber.type_id));
    EXPECT_EQ(game().coins, coins + 2 * timber.cost_sell_game);
    EXPECT_EQ(game().get_barn_items_count_by_type_name("craft_timber"), 1);
}

/// Each warehouse page sells its own kind of item, which it lists: the shed its materials and products, a
/// collection its materials, a base its equipment, an assembly hall the parts waiting in its slots and the seasonal
/// warehouse its toys. The storage sells nothing else.
TEST_F(core_commands, the_barn_sells_only_what_a_warehouse_page_lists)
{
    // Puts 2 of the item into the barn first, so a refusal cannot come from an empty stock, and a
    // sale of 1 must leave exactly 1.
    const auto sells = [&](std::string_view item, bool is_listed) {
        SCOPED_TRACE(item);
        game().set_barn_quantity(item, 2);
        const std::string command = fmt::format("sell_barn klass={} quantity=1", item);
        if (!is_listed)
            return expect_refused(command, fmt::format("no warehouse offers {} for sale", item));
        mark();
        play("schedule " + command);
        EXPECT_EQ(sent(), std::vector<std::string>{"sell_barn"});
        EXPECT_EQ(game().get_barn_items_count_by_type_name(item), 1);
    };
    const std::pair<std::string_view, bool> main_city[] = {
        {"craft_timber", true},
        {"craft_lantern", true},
        {"copper_coil", true},
        {"field_gun", true},
        {"nose_cone", true},
        // A booster, a building material and a toy away from its warehouse are listed by none.
        {"copper_watch", false},
        {"roof_slate", false},
        {"ny_toy_bear", false},
    };
    for (const auto& [item, is_listed] : main_city)
        sells(item, is_listed);

    // The toy refused above can now be sold, as its warehouse stands in this room. This comes last
    // because it changes the room for whatever follows.
    play("set room 115\nplace bali_warehouse_1 id=58160");
    sells("ny_toy_bear", true);
}

// Fills both plugs with one object. Each step adds a key of its own, so the order of keys in the
// sent text shows the order of the steps. The variant for several commands writes their number,
// which tells it apart from the single one.
struct clan_steps : generated_quests_command_processing, neighborhood_command_processing {
    void try_add_generated_quests_processing(vorn_command& command) override { command.add_param("quests", 1); }
    void try_add_command_processing(vorn_command& command) override { command.add_param("clan", 1); }
    void try_add_multi_command_processing(std::span<vorn_command> commands) override
    {
        for (vorn_command& command : commands)
            command.add_param("clan", commands.size());
    }
};

TEST_F(core_commands, outgoing_commands_get_the_object_then_the_quests_then_the_clan)
{
    auto& clan = m_engine.add_component<clan_steps>();
    stand_in_plug<generated_quests_command_processing>(&clan);
    stand_in_plug<neighborhood_command_processing>(&clan);
    // item_id is declared as TEXT so that 999 and "x" pass the key check and reach the steps. The
    // added keys are optional because not every command gets them.
    for (const auto* name : {"apply", "wave"})
        city_scriptable_commands().add_server_command(name, "item_id=TEXT [object_klass=TYPE] [quests=N] [clan=N]");

    // object_klass appears for "apply" when the id names an existing object. The id 999 names
    // none, "x" is no number, and "wave" does not get the key even for the cottage.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"apply", "1", "item_id=1 object_klass=reed_cottage quests=1 clan=1"},
        {"apply", "999", "item_id=999 quests=1 clan=1"},
        {"apply", "x", "item_id=x quests=1 clan=1"},
        {"wave", "1", "item_id=1 quests=1 clan=1"},
    };
    for (const auto& [name, id, wire] : cases) {
        schedule(vorn_scriptable_command(name, {{"item_id", id}}));
        EXPECT_EQ(last_sent(name).to_text(), wire);
    }

    const vorn_scriptable_command apply("apply", {{"item_id", cottage}});
    // Commands scheduled together take another path: the step for several commands runs once over
    // both and writes clan=2, and neither object_klass nor quests is added.
    m_engine.cmd_processor().schedule_together({apply, apply});
    EXPECT_EQ(last_sent("apply").to_text(), "item_id=1 clan=2");
}

} // namespace
} // namespace city
