/*
 * Checks how the feature announcement helper picks a page, tests requirements and carries the
 * player to a building, a scheme or a room. A test first shapes the game through play commands and
 * configuration, then calls the helper and reads its return value together with the log and the
 * trace. The helper works on a list that fill_features_list builds from the configuration, and the
 * room tests must also call save_selected_feature before they travel. Many refusals differ only in
 * the logged text, so the log is checked as closely as the result.
 */
#include "announcements/feature_announce_dialog_utils.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::announcements {
namespace {

class feature_announce_test : public game_test {
protected:
    // The parse result is dereferenced without a check, so the text must be valid JSON. The new
    // value takes effect for helpers that fill their list afterwards.
    void set_features(std::string_view list)
    {
        m_engine.object_factory().set_config("features_announce", *json_value::parse(list));
    }

    // A new helper is built on each call, so the page follows the present configuration, level and
    // unlockers and not a list filled earlier.
    int last_active_page()
    {
        feature_announce_dialog_utils utils;
        utils.fill_features_list();
        return utils.get_last_active_page();
    }

    // Takes the groups by value because check_requires wants a pointer; the copy lives until the
    // call returns. The outer list holds groups that must all be met, the inner lists hold
    // alternatives.
    requires_result check(std::vector<std::vector<std::string>> groups) const
    {
        return feature_announce_dialog_utils().check_requires(&groups);
    }
};

TEST_F(feature_announce_test, the_last_active_page_is_the_last_listed_feature_reached_in_configuration_order)
{
    play("set level 8");
    set_features(R"([{"level": 5}, {"level": 10}, {"level": 7}])");
    // At level 8 the entries for 5 and 7 are reached and 10 is not. The last reached entry stands
    // third, so the page is 3, counted from one, even though the entry before it is out of reach.
    EXPECT_EQ(last_active_page(), 3);

    set_features(R"([{"level": 5}, {"level": 6, "show_require": "ferry_unlock"}, {"level": 7}, {"level": 9}])");
    // While ferry_unlock is off, its entry does not take up a number: level 7 is then the second
    // page. Turning the unlocker on puts the entry back, and level 7 moves to page 3.
    EXPECT_EQ(last_active_page(), 2);
    play("set unlocker ferry_unlock true");
    EXPECT_EQ(last_active_page(), 3);

    set_features(R"([{"level": 9}, {"level": 12}])");
    // With no entry reached the result falls back to 1, and the log tells this case from a real
    // first page.
    EXPECT_EQ(last_active_page(), 1);
    EXPECT_TRUE(logged("[ feature_announce_dialog ] active page is equal to '0'"));
}

TEST_F(feature_announce_test, a_group_holds_by_an_unlocker_or_a_building_at_its_stage)
{
    play("place harbour_beacon_1 id=39200\nplace harbour_beacon_2 id=39201\nset object 39201 x=20");
    // One beacon stands at the stage, so the group holds whatever the other does.
    const game_object* unfinished = find_object(39200);

    // The first two alternatives are not met here; the beacon at its stage carries the group
    // alone.
    auto result = check({{"ferry_unlock", "island_pier", "harbour_beacon_complete"}});
    EXPECT_TRUE(result.is_requires_exist);

    play("remove 39201");
    // With the other beacon gone, the remaining one is short of the stage. The group fails and the
    // result points at that building, so a caller can lead the player to it.
    result = check({{"ferry_unlock", "harbour_beacon_complete"}});
    EXPECT_FALSE(result.is_requires_exist);
    EXPECT_EQ(result.required_object, unfinished);

    // The building met on the way is kept, though a later alternative satisfied its group.
    play("set unlocker pier_unlock true");
    result = check({{"harbour_beacon_complete", "pier_unlock"}, {"island_pier"}});
    EXPECT_FALSE(result.is_requires_exist);
    // The first group holds through pier_unlock and the second fails on island_pier, which has no
    // building here. The pointer is null, so it does not name the beacon seen in the group that
    // held.
    EXPECT_EQ(result.required_object, nullptr);
    result = check({{"harbour_beacon_complete", "other"}, {"pier_unlock"}});
    EXPECT_FALSE(result.is_requires_exist);
    // Now the beacon's own group is the one that fails, and the beacon is reported even though the
    // group after it holds.
    EXPECT_EQ(result.required_object, unfinished);
    result = check({{"pier_unlock"}, {"signal_tower"}});
    EXPECT_TRUE(result.is_requires_exist);

    // An empty list and a null pointer both count as not met. A caller that treats a feature
    // without requirements as open must decide that before asking.
    EXPECT_FALSE(check({}).is_requires_exist);
    EXPECT_FALSE(feature_announce_dialog_utils().check_requires(nullptr).is_requires_exist);
}

TEST_F(feature_announce_test, going_to_a_building_that_is_not_there_opens_the_shop_over_the_windows)
{
    feature_announce_dialog_utils utils;
    // The first tag leads nowhere, so the selection of island_pier shows that the search goes on
    // to later tags.
    const std::vector<std::string> tags{"nowhere", "island_pier"};
    utils.goto_object(&tags, false);
    play("expect window shop_dlg\nexpect widget selected caption=island_pier");

    // A null list is accepted and ends in a log line instead of a dereference.
    utils.goto_object(nullptr, false);
    EXPECT_TRUE(logged("[ feature_announce_dialog ] go to object error: quest tags are empty"));
}

TEST_F(feature_announce_test, schemes_act_only_on_what_stands_on_the_field)
{
    // The type is registered inside the test because the scheme finds its building by quest tag.
    // Registering is not enough: open_scheme returns false until an object of the type is placed.
    m_engine.object_factory().add_object_type("station_site",
        *json_value::parse(
            R"({"type_id": 39900, "kind": "vorn_buildsite_base", "quest_tags": ["train_station_buildsite"]})"));
    feature_announce_dialog_utils utils;
    EXPECT_FALSE(utils.open_scheme("train", false));
    play("place station_site id=39300");
    EXPECT_TRUE(utils.open_scheme("train", false));
    play("expect focus station_site");
    // The finished station shows its routes; the towers map opens over the windows.
    m_engine.object_factory().add_object_type("station_done",
        *json_value::parse(
            R"({"type_id": 39901, "kind": "vorn_building_base", "quest_tags": ["train_station_buildsite_complete"]})"));
    // The building site is removed first, so that the finished station is the one object of the
    // two left to answer for the scheme.
    play("remove 39300\nplace station_done id=39301");
    EXPECT_TRUE(utils.open_scheme("train", false));
    play("expect window regional_route_dlg\nexpect widget statistic_layer visible=true");
    EXPECT_TRUE(utils.open_scheme("gsm", false));
    play("expect window uber_telecom_map_dlg");
    // Closes the windows opened so far, so that later window checks do not meet leftovers.
    m_engine.windows().close_all_modals();

    EXPECT_FALSE(utils.open_scheme("beltway", false));
    // Without a clan of his own the player is offered to found one.
    EXPECT_TRUE(utils.open_scheme("states", false));
    play("expect window ui_neighborhood_create_dlg");
    m_engine.windows().close_all_modals();
    // With a clan of his own: its window on the own field; on a friend's field whose clan is not known, the message
    // that it is gone.
    play(R"(state {"country": {"neighborhoods": {"$text": [{"id": 7, "name": "Reed Valley",
        "users": {"1001": {"role": 2}}}]}}})");
    EXPECT_TRUE(utils.open_scheme("states", false));
    auto* manager = neighborhood_utils::get_neighborhood_manager();
    ASSERT_TRUE(manager->has_own_neighborhood());
    // Moves the player to another owner's field. The reset that follows drops what is known of
    // that field's clan, which leads to the message and not to a clan window.
    play("set owner 3003");
    manager->reset_current_field_data();
    EXPECT_TRUE(utils.open_scheme("states", false));
    play("expect text \"Neighborhood disbanded.\" dlg_text");
    // An empty name and an unknown name both return false, but they log different errors, and the
    // second quotes the name.
    EXPECT_FALSE(utils.open_scheme("", false));
    EXPECT_TRUE(logged("[ feature_announce_dialog ] open scheme error: scheme is empty"));
    EXPECT_FALSE(utils.open_scheme("tram", false));
    EXPECT_TRUE(logged("[ feature_announce_dialog ] open scheme error: scheme \"tram\" is unknown"));
    take_fault("unknown dialog");
}

TEST_F(feature_announce_test, a_room_outside_the_list_or_the_current_one_is_no_destination)
{
    feature_announce_dialog_utils utils;
    // Two kinds of refusal: -2 lies outside the list of 6 rooms, while 0 is inside it but is the
    // room the player is in. Room 4 passes, although the player has not opened it; that state is
    // handled later, on the way.
    EXPECT_FALSE(utils.check_and_get_room_by_id(-2));
    EXPECT_TRUE(logged("[ feature_announce_dialog ] go to room error: room id \"-2\" is invalid; rooms count = 6"));
    EXPECT_FALSE(utils.check_and_get_room_by_id(0));
    EXPECT_TRUE(logged("[ feature_announce_dialog ] go to room error: room with id \"0\" is empty or it's current"));
    EXPECT_TRUE(utils.check_and_get_room_by_id(4));

    // The checks run in order. A new helper fails for want of a selected feature; once one is
    // saved, the call gets further and fails because the list was not filled.
    EXPECT_FALSE(utils.goto_room_with_check_requires(4));
    EXPECT_TRUE(logged("[ feature_announce_dialog ] go to room error: selected feature is empty"));
    utils.save_selected_feature(3);
    EXPECT_FALSE(utils.goto_room_with_check_requires(4));
    EXPECT_TRUE(logged("[ feature_announce_dialog ] go to room error: features list is inactive"));
}

TEST_F(feature_announce_test, a_room_is_travelled_to_opened_or_explained_by_its_state)
{
    // The sample player has opened rooms 1 and 2, not 4, and this build cannot show room 3.
    set_features(R"([{"level": 1, "room": 3}, {"level": 1, "room": 4}, {"level": 1, "room": 2}])");
    const auto utils = std::make_shared<feature_announce_dialog_utils>();
    utils->fill_features_list();

    // The selection counts from one in list order: 1 is the entry for room 3, 2 the one for room 4
    // and 3 the one for room 2. It must match the room passed to the call below.
    utils->save_selected_feature(1);
    EXPECT_TRUE(utils->goto_room_with_check_requires(3));
    settle();
    EXPECT_EQ(traced("open_unsupported_room"), std::vector<std::string>{"open_unsupported_room \"Star Harbour\""});
    EXPECT_TRUE(traced("goto_room").empty());
    // The unsupported room ends without the warning that the unopened room logs further down.
    EXPECT_FALSE(logged("go to room start warning"));

    // A room not opened yet is offered for opening, without a travel and without the go-to of the feature.
    utils->save_selected_feature(2);
    EXPECT_TRUE(utils->goto_room_with_check_requires(4));
    settle();
    EXPECT_EQ(traced("open_room"), std::vector<std::string>{"open_room 4"});
    EXPECT_TRUE(traced("goto_room").empty());
    EXPECT_TRUE(logged("go to room start warning: invalid dialog"));
    // The platform is online here, so opening the room asks for no connection; the offline case is
    // in the next test.
    EXPECT_TRUE(traced("need_connect_message").empty());

    utils->save_selected_feature(3);
    EXPECT_TRUE(utils->goto_room_with_check_requires(2));
    settle();
    EXPECT_EQ(traced("goto_room"), std::vector<std::string>{"goto_room room=2 zone=0 center=false"});
    // The room changes once the queued work has run, so this check has to follow settle().
    EXPECT_EQ(game().room_id, 2);
}

TEST_F(feature_announce_test, a_room_that_an_event_opens_is_reached_through_the_allowed_quest_of_the_event)
{
    // Room 4 is tied to event 39901, while the list of accessible rooms sits on another quest of
    // the same event, 39902. The helper has to get from the event to that quest.
    m_engine.object_factory().set_config("rooms", *json_value::parse(R"({"4": {"name": "Neon Bay",
        "open_by": "event", "associated_event": 39901}, "2": {"name": "Palm Isle"}})"));
    play(R"(quests {"quests": {"39901": {"name": "Coast fair", "event": "coast_fair"},
        "39902": {"name": "Stalls", "event": "coast_fair", "accessible_rooms": [4, 0, 2]}},
        "events": {"coast_fair": {"quest_event_base": 39901}}})");
    set_features(R"([{"level": 1, "room": 4, "requires": [["ferry_unlock"]]}, {"level": 1, "room": 4}])");
    const auto utils = std::make_shared<feature_announce_dialog_utils>();
    utils->fill_features_list();

    // Before the event runs, the room is offered for opening as any other.
    utils->save_selected_feature(1);
    framework().platform().is_internet_available = false;
    // The call returns true even offline, since the failure shows up later, when settle() lets the
    // opening finish.
    EXPECT_TRUE(utils->goto_room_with_check_requires(4));
    EXPECT_EQ(traced("open_room"), std::vector<std::string>{"open_room 4"});
    // Offline the opening fails, and the player is asked for a connection.
    settle();
    EXPECT_EQ(traced("need_connect_message"), std::vector<std::string>{"need_connect_message retry=false"});
    framework().platform().is_internet_available = true;

    // While it runs, the travel skips the target and the current room and goes to the quest's third room.
    play("start-quest 39901\nstart-quest 39902");
    // Starts a new stretch of the trace. Without it the open_room line from before the event would
    // still be found, and the check for an empty list would fail.
    mark();
    // The unmet ferry_unlock sends the player through the quest's rooms 4, 0 and 2: 4 is the
    // target, 0 is the current room, so 2 is taken.
    EXPECT_TRUE(utils->goto_room_with_check_requires(4));
    EXPECT_EQ(traced("goto_room"), std::vector<std::string>{"goto_room room=2 zone=0 center=false"});
    EXPECT_TRUE(traced("open_room").empty());

    // A feature without requirements goes to its own room.
    settle();
    mark();
    utils->save_selected_feature(2);
    EXPECT_TRUE(utils->goto_room_with_check_requires(4));
    EXPECT_EQ(traced("open_room"), std::vector<std::string>{"open_room 4"});
}

TEST_F(feature_announce_test, the_debug_listing_shows_what_each_feature_has)
{
    set_features(
        R"([{"description_key": "*A", "image_key": "a", "level": 3, "room": 1, "main_building_tags": ["x", "y"],
        "scheme": "gsm", "requires": [["p", "q"], ["r"]], "mobile_build": 7}])");
    feature_announce_dialog_utils utils;
    // Must be set before the list is filled, since the listing is written during the fill and no
    // later call prints it.
    utils.debug = true;
    utils.fill_features_list();
    for (const auto* line : {" 1. *A:", "    image_key: 'a'", "    main_building_tags: ['x', 'y']",
             "    requires: [['p','q'],['r']]", "    mobile_build: 7", "[ feature_announce_dialog ] showed features:"})
        EXPECT_TRUE(logged(line)) << line;
    // A missing feature is reported in the log and not dereferenced.
    utils.print_feature(0, nullptr);
    EXPECT_TRUE(logged("print feature error: 'i' or 'feature' is empty"));
}

} // namespace
} // namespace city::announcements
