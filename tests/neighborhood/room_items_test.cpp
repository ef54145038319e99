/*
 * Drives a running game through a clan's room and checks which building commands the neighborhood
 * manager sends, holds back or has refused, and what state each outcome leaves behind. The shared
 * fixture enters room 7, lets it settle and marks the trace, so the "expect" steps judge what the
 * test itself did. Tests come in from two sides: calls on the manager pass its own checks first,
 * while command lines run as steps meet the command rules directly. Several tests change the role,
 * the stock or the room on the way, so the order of their steps matters.
 */
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/neighborhood/clans_buildsite.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::neighborhood {
namespace {

// These ids must agree with the scenario's room and with the item_id and material_id numbers
// written out in the expected commands, for example item_id=9102 for the tower.
constexpr object_id tower = 9102;
constexpr object_id mill = 9103;
constexpr object_type_id clan_brick = 9001;

class clan_room_items : public game_test {
protected:
    // The scenario has to be loaded before the room is entered, and the mark has to come after
    // settle(): the room sends commands of its own while it builds up, and without the mark they
    // would count in the tests' "expect not sent" steps.
    clan_room_items()
    {
        play("include ../../scenarios/neighborhood/clan7.steps");
        manager().enter_neighborhood_room("7");
        settle();
        mark(); // Past the room's own building up.
    }

    neighborhood_manager& manager() { return *neighborhood_utils::get_neighborhood_manager(); }
};

// Walks one brick application through its outcomes: no stock opens a window and sends nothing,
// enough stock sends the command, a full stage sends nothing, and a lost connection calls the
// error callback.
TEST_F(clan_room_items, a_material_goes_in_only_from_storage_and_while_the_stage_needs_it)
{
    manager().neighborhood_item_apply_material(tower, "clan_tower_1", clan_brick, 1);
    play("expect opened city_clans_absent_materila_dlg");
    play("expect not sent");

    play("set barn clan_brick 3");
    // The state is kept while the barn still holds three bricks. Loading it below undoes the first
    // application, so the next check meets a full stage and not an empty barn.
    const state_node before = framework().game_state().save();
    manager().neighborhood_item_apply_material(tower, "clan_tower_1", clan_brick, 3);
    play("expect sent neighborhood_item_apply_material neighborhood_id=7 item_id=9102 klass=clan_tower_1 "
         "material_id=9001 quantity=3");

    framework().game_state().load(before);
    // The tower is looked up again after the load, so the write reaches the restored object. Three
    // applied bricks are what the stage takes.
    field().get_object_by_id(tower)->applied_materials["clan_brick"] = 3;
    mark();
    // The result tells whether a building was found to take the item on, not whether a command
    // went out: the full tower gives true with nothing sent, the unknown id 4242 gives false.
    EXPECT_TRUE(manager().apply_barn_item(tower, clan_brick)) << "handed on, though the stage is full";
    play("expect not sent");
    EXPECT_FALSE(manager().apply_barn_item(4242, clan_brick));

    play("device offline");
    int errors = 0;
    // With one of three bricks applied the stage has need again, which leaves the missing
    // connection as the reason for the error.
    field().get_object_by_id(tower)->applied_materials["clan_brick"] = 1;
    // The counter is read right after the call with no settle() between, so the error callback has
    // to run once and before the call returns.
    manager().neighborhood_item_apply_material(tower, "clan_tower_1", clan_brick, 1, {}, [&] { ++errors; });
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(logged("[neighborhood_manager:neighborhood_item_apply_material] error: internet connection was lost"));
}

// Follows the marks that keep a player from asking twice for the same unlock, first through the
// bookkeeping calls alone and then through the commands that set and clear them.
TEST_F(clan_room_items, unlock_requests_are_marked_per_building_stage)
{
    game_object* tower_object = field().get_object_by_id(tower);
    // The key joins the object id and the class of its present stage, so a mark on one building
    // does not touch another. Null, and an object that gets no stage key, both yield the shared
    // word "object".
    EXPECT_EQ(manager().create_request_unlock_skin_key(tower_object), "9102:clan_tower_1");
    EXPECT_EQ(manager().create_request_unlock_skin_key(field().get_object_by_id(9100)), "object");
    EXPECT_EQ(manager().create_request_unlock_skin_key(nullptr), "object");
    manager().save_request_on_unlock_skin(tower_object);
    EXPECT_FALSE(manager().is_available_unlock_skin_request(tower_object));
    EXPECT_TRUE(manager().is_available_unlock_skin_request(field().get_object_by_id(mill)));
    manager().reset_request_on_unlock_skin(tower_object);
    EXPECT_TRUE(manager().is_available_unlock_skin_request(tower_object));

    // Under the role that the scenario gives, the player's request sends nothing. The same call
    // does send once the role is changed to member further down.
    manager().neighborhood_request_item_skin_unlock_buildsite(mill, "clan_mill_1");
    play("expect not sent");
    // The tower is locked by hand, because an unlocked stage would have the unlock command
    // refused.
    field().get_object_by_id(tower)->facet<clans_buildsite_state>()->m_build_unlocked = false;
    manager().neighborhood_item_unlock_buildsite(*field().get_object_by_id(tower), "clan_tower_1");
    play("expect sent neighborhood_item_unlock_buildsite neighborhood_id=7 item_id=9102 klass=clan_tower_1");

    // A member asks where others unlock: of the two calls below on the mill, the unlock sends
    // nothing and the request goes out.
    manager().role_changed(member, game().user_id, "2002");
    mark();
    manager().neighborhood_item_unlock_buildsite(*field().get_object_by_id(mill), "clan_mill_1");
    manager().neighborhood_request_item_skin_unlock_buildsite(mill, "clan_mill_1");
    play("expect sent neighborhood_item_send_skin_unlock_request user_id=1001 neighborhood_id=7 item_id=9103");
    play("expect not sent neighborhood_item_unlock_buildsite");
    EXPECT_FALSE(manager().is_available_unlock_skin_request(field().get_object_by_id(mill)));
    // The first request still stands, so its repetition is refused by the timeout rule before it
    // reaches the server.
    manager().neighborhood_request_item_skin_unlock_buildsite(mill, "clan_mill_1");
    play("expect refused neighborhood_item_send_skin_unlock_request \"can't send request on unlock skin - timeout not "
         "expired\"");

    // A request that the server refuses is not out: the stage window offers to ask again.
    manager().reset_request_on_unlock_skin(field().get_object_by_id(mill));
    play("server refuse neighborhood_item_send_skin_unlock_request");
    manager().neighborhood_request_item_skin_unlock_buildsite(mill, "clan_mill_1");
    play("expect sent neighborhood_item_send_skin_unlock_request");
    // The refusal arrives during settle(), and it has to take back the mark that the request set
    // when it was sent.
    settle();
    EXPECT_TRUE(manager().is_available_unlock_skin_request(field().get_object_by_id(mill)));
}

// A refused command is undone together with what came after it, and the later commands are run
// again. The refused fetch lies beneath the request here, so the rerun sets the request's mark
// anew, and the chat message that ended the request has to be applied after it.
TEST_F(clan_room_items, a_request_that_the_chat_ends_while_it_is_unanswered_stays_ended_after_a_refusal_beneath_it)
{
    manager().role_changed(member, game().user_id, "2002");
    const vector2 at = field().get_object_by_id(mill)->position;
    play("server refuse neighborhood_fetch_friends after 1s");
    play("schedule neighborhood_fetch_friends user_id=1001 neighborhood_id=7 friend_ids=2002");
    manager().neighborhood_request_item_skin_unlock_buildsite(mill, "clan_mill_1");
    play("expect sent neighborhood_item_send_skin_unlock_request item_id=9103");
    // The doubled braces are fmt's escapes for single ones; the three holes take the mill's
    // position and the server time. The message names the mill by item_id, which is how it ends
    // that building's request.
    play(fmt::format(R"(chat receive {{"params": {{"msg_type": 24, "user_name": "2002", "x": {}, "y": {}, )"
                     R"("item_id": 9103, "expire_at": -1, "time": {}}}}})",
        to_whole(at.x), to_whole(at.y), game().get_server_time_msec()));
    EXPECT_TRUE(manager().is_available_unlock_skin_request(field().get_object_by_id(mill)));
    // The refusal was set for one second after the fetch, so 1,500 ms carries the test past it and
    // past the rerun.
    play("wait 1500ms");
    play("expect trace server refused neighborhood_fetch_friends");
    EXPECT_TRUE(manager().is_available_unlock_skin_request(field().get_object_by_id(mill)))
        << "the request, run again, comes before its end";
}

// The unlock changes the model as soon as the command runs: the mill reads as unlocked with no
// settle() between, and that state is what gets the second command refused.
TEST_F(clan_room_items, only_a_locked_cycled_stage_is_unlocked_and_only_once)
{
    manager().neighborhood_item_unlock_buildsite(*field().get_object_by_id(mill), "clan_mill_1");
    play("expect sent neighborhood_item_unlock_buildsite neighborhood_id=7 item_id=9103 klass=clan_mill_1");
    EXPECT_TRUE(as_clans_buildsite(*field().get_object_by_id(mill))->is_build_unlocked());
    manager().neighborhood_item_unlock_buildsite(*field().get_object_by_id(mill), "clan_mill_1");
    play("expect refused neighborhood_item_unlock_buildsite \"You can not unlock an unlocked buildsite\"");
}

TEST_F(clan_room_items, a_building_is_created_only_where_the_room_plan_has_it_due)
{
    game_object* hall = field().get_object_by_origin({2, 3});
    ASSERT_TRUE(hall) << "the room has built the hall that its plan holds for a clan of level 2";
    constexpr std::string_view not_due = "[neighborhood_item_create] {} is not due at {} {}";
    // The first case names the right class and place, but the hall already stands there. The
    // second has the wrong place, the third a class and place that are not due, and the fourth
    // another clan, which is turned down before the plan is looked at.
    const struct {
        std::string_view command;
        // Owns its text, since fmt::format returns a temporary that a string_view would outlive.
        std::string refusal;
    } cases[] = {
        {"neighborhood_item_create neighborhood_id=7 x_coord=2 y_coord=3 klass=clan_hall_1",
            fmt::format(not_due, "clan_hall_1", 2, 3)},
        {"neighborhood_item_create neighborhood_id=7 x_coord=8 y_coord=3 klass=clan_hall_1",
            fmt::format(not_due, "clan_hall_1", 8, 3)},
        {"neighborhood_item_create neighborhood_id=7 x_coord=5 y_coord=5 klass=clan_hall_5",
            fmt::format(not_due, "clan_hall_5", 5, 5)},
        {"neighborhood_item_create neighborhood_id=9 x_coord=2 y_coord=3 klass=clan_hall_1",
            "neighborhood_id=9 is not the player's own clan (own_clan)"},
    };
    for (const auto& each : cases)
        expect_refused(each.command, each.refusal);

    // Taking the hall away makes its place due again, yet only for the class in the plan:
    // clan_hall_5 is still refused at 2,3 while clan_hall_1 is sent and built.
    play("remove " + std::to_string(hall->id()));
    expect_refused("neighborhood_item_create neighborhood_id=7 x_coord=2 y_coord=3 klass=clan_hall_5",
        fmt::format(not_due, "clan_hall_5", 2, 3));
    play("schedule neighborhood_item_create neighborhood_id=7 x_coord=2 y_coord=3 klass=clan_hall_1");
    play("expect sent neighborhood_item_create");
    EXPECT_TRUE(field().get_object_by_origin({2, 3}));

    // The hall stands again by now, so "not due" would hold as well. Getting the room's refusal
    // instead shows that the room is checked first.
    play("set room 0");
    expect_refused("neighborhood_item_create neighborhood_id=7 x_coord=2 y_coord=3 klass=clan_hall_1",
        "[neighborhood_item_create] not in the own neighborhood room");
}

TEST_F(clan_room_items, materials_go_only_into_the_own_clans_buildings)
{
    // Puts the player, still of clan 7, into a room of clan 9. The assertion below stops the test
    // if that failed, because the refusals would then have other causes.
    play(R"(state {"country": {"owner_id": "3003", "room_id": 200, "neighborhood_id": "9",
        "friend_neighborhoods": {"$text": []}}})");
    ASSERT_EQ(manager().get_current_field_neighborhood_id(), "9");
    play("place clan_tower_1 id=9900 x=14 y=6");
    // Bricks are in stock so that the refusal comes from the room; its text names the room's clan
    // first and the command's second.
    play("set barn clan_brick 3");
    expect_refused("neighborhood_item_apply_all_materials_with_barn neighborhood_id=7 item_id=9900 klass=clan_tower_1 "
                   "m_ids=9001 m_quantities=1",
        "[neighborhood_item_apply_all_materials_with_barn] wrong neighborhood room: 9 / 7");
    play("place clan_mill_1 id=9901 x=6 y=4");
    // Only the role of member let a request out in the earlier test, so it is set here to leave
    // the foreign room as the cause.
    manager().role_changed(member, game().user_id, "2002");
    expect_refused(
        "neighborhood_item_send_skin_unlock_request user_id=1001 only_head=1 neighborhood_id=7 item_id=9901 klass=clan_mill_1",
        "neighborhood_id=7 is not the clan of the room that the command acts in (room_clan)");
}

/// The commands on the room's buildings refuse an item_id that names no object of the room by its key's kind, before
/// their rules look for the building.
TEST_F(clan_room_items, a_building_command_naming_no_object_of_the_room_is_refused_by_its_key)
{
    constexpr std::string_view commands[] = {
        "neighborhood_item_get_order item_id=4242 klass=clan_tower_1 order_index=0 order_version=1 item_ids=1",
        "neighborhood_item_port_get_order item_id=4242 klass=clan_tower_1 order_index=0 order_version=1",
        "neighborhood_item_send_skin_unlock_request item_id=4242 user_id=1001 neighborhood_id=7 klass=clan_mill_1 "
        "only_head=1",
        "neighborhood_item_unlock_buildsite item_id=4242 neighborhood_id=7 klass=clan_mill_1",
        "neighborhood_item_apply_material item_id=4242 neighborhood_id=7 klass=clan_tower_1 material_id=9001 "
        "quantity=1",
        "neighborhood_item_apply_all_materials_with_barn item_id=4242 neighborhood_id=7 klass=clan_tower_1 "
        "m_ids=9001 m_quantities=1",
    };
    for (const std::string_view command : commands)
        expect_refused(command, "item_id=4242 is not an object of the command's room (room_object)");
}

TEST_F(clan_room_items, clan_materials_in_storage_follow_the_rooms_list)
{
    play("set barn clan_beam 4");
    play("set barn clan_brick 1");
    const auto counts = manager().get_neighborhood_materials_in_barn();
    // Three entries come back though two materials were stocked, and the brick leads though the
    // beam was stocked first: the room's list sets both extent and order. The total of 4 + 1 = 5
    // leaves zero for the third.
    ASSERT_EQ(counts.size(), 3U);
    EXPECT_EQ(counts.front().name, "clan_brick");
    EXPECT_EQ(manager().get_quantity_neighborhood_materials_in_barn(), 5);
    EXPECT_EQ(manager().get_area_name_key(2), "*CityNeighborhoodArea2");
    EXPECT_EQ(manager().get_area_name_key(7), "");
}

} // namespace
} // namespace city::neighborhood

namespace city::neighborhood {
namespace {

TEST_F(clan_room_items, the_engine_shows_a_listed_clan_only_from_a_fresh_record)
{
    mark();
    manager().show_neighborhood(std::span<const std::string>());
    // Clan 9 has no fresh record here, so the call ends without a window and without a fetch, just
    // as the empty list does.
    const std::vector<std::string> stale{"9"};
    manager().show_neighborhood(std::span<const std::string>(stale));
    EXPECT_FALSE(framework().windows().find_window(ui_neighborhood_dlg)) << "nothing is shown and nothing fetched";
    play("expect not http");
    const std::vector<std::string> own{"7"};
    manager().show_neighborhood(std::span<const std::string>(own));
    EXPECT_TRUE(framework().windows().find_window(ui_neighborhood_dlg)) << "the clan window is asked for";
}

} // namespace
} // namespace city::neighborhood
