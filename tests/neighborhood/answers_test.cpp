/*
 * Feeds server answers, member events and start-up milestones to the clan manager and checks what
 * it caches, announces, sends and shows. The fixture plugs in test windows and an emblem service
 * that write to the trace, then loads a scenario in which the player and member 2002 belong to
 * clan 7. Notices, requests and windows often come later than the call that causes them, so a test
 * marks the trace, makes the call, settles and then counts the lines. Services that a test creates
 * as locals are handed over by address, so they are unplugged again before the test returns.
 */
#include "engine/commands/command_processor.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/neighborhood/clans_buildsite.h"
#include "engine/platform/friends.h"
#include "engine/platform/http.h"
#include "engine/ui/dialog.h"
#include "engine/ui/message_checkers.h"
#include "engine/ui/message_queue.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "harness/growth.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/listed_chat.h"
#include "neighborhood/records/chat_records.h"
#include "neighborhood/services/emblem_service.h"
#include "neighborhood/services/quests_services.h"

namespace city::neighborhood {
namespace {

/// The clan window, until the clan screens come: it says when it is refreshed.
struct test_clan_window final : dialog, ui_neighborhood_params, neighborhood_window {
    // The tests search the trace for this wording. With no viewed clan set the line ends in "own",
    // so "clan_window update own" tells a refresh of the player's clan from that of another one.
    void update_dlg() override { trace("clan_window update {}", viewed_neighborhood_id.value_or("own")); }
    void show_clans_changed() override { trace("clan_window follow {}", viewed_neighborhood_id.value_or("own")); }
    void ui_search_neighborhood() override { trace("clan_window search"); }
};

// Has no behaviour of its own: the parameters it inherits hold the gifts handed over on opening,
// and a test reads them from there.
struct test_gifts_window final : dialog, ui_neighborhood_offline_gifts_params {};
struct test_level_up_window final : dialog {};

/// Order slots of which only "2002" holds one with time left.
struct test_order_slots final : order_slots_service {
    // With no slot to hand out, code that looks up an order finds nothing to change, and what
    // remains to be seen is the calls traced below.
    order_slot* get_order_by_item_and_index(std::string_view, std::int64_t, std::int64_t, bool) override
    {
        return nullptr;
    }
    void set_order_panding_state(std::string_view kind, bool state) override
    {
        trace("order_pending {} {}", kind, state);
    }
    void reset_orders_pending_state() override { trace("order_pending reset"); }
    bool check_need_update_field_on_user_leaved(std::string_view user_id) const override { return user_id == "2002"; }
    void on_notify(const notification&) override {}
    // The flag is printed as "true" for an answer and "false" otherwise, and a test looks for the
    // former to prove that the slots were given an answer to read.
    void parse_game_state(const state_node&, bool is_response) override { trace("order_slots_read {}", is_response); }
};

struct test_emblems final : emblem_model_service {
    emblem_info get_default_emblem_info() const override { return {}; }
    emblem_info get_random_emblem_info() override { return {}; }
    // Gives the target a child and the tag that the manager passes, which a test reads back from
    // the widget. The trace carries the background index: 0 for a default emblem, 2 for that of
    // the player's clan.
    void build_widget(const widget& target, const emblem_info& emblem, std::string_view tag, bool) override
    {
        target.create_child().set_tag("emblem_background_image");
        target.set_tag(tag);
        trace("emblem built {}", emblem.bg_index);
    }
    void update_widget(const widget&, const emblem_info& emblem) override
    {
        trace("emblem updated {}", emblem.bg_index);
    }
    void set_unique_emblems(const unique_emblems&) override {}
    bool is_exists_unique_emblem_item_for_show() const override { return false; }
};

// Wraps a body as the reply of a web request, with its other members left at their defaults. The
// processing methods take a pointer to it, so callers keep it in a variable.
vorn_net_param_scripting answer(std::string data)
{
    vorn_net_param_scripting reply;
    reply.data = std::move(data);
    return reply;
}

class clan_answers : public game_test {
protected:
    // The test windows and the emblem service go in before the scenario, so that whatever its
    // steps open or draw already meets them. The address of m_emblems may be taken here because
    // members are constructed before the constructor's body runs.
    clan_answers()
    {
        stand_in_module<test_clan_window>(ui_neighborhood_dlg);
        stand_in_module<test_gifts_window>(ui_neighborhood_offline_gifts_dlg);
        stand_in_plug<emblem_model_service>(&m_emblems);
        play("include ../../scenarios/neighborhood/clan7.steps");
    }
    ~clan_answers() override
    {
        // The windows are closed while the emblem service is still plugged in. The service has to
        // be unplugged here, since m_emblems is destroyed after this body but before the base
        // fixture, which would otherwise go on with a dangling pointer.
        framework().windows().close_all_modals();
        framework().plug_in<emblem_model_service>(nullptr);
    }

    neighborhood_manager& manager() { return *neighborhood_utils::get_neighborhood_manager(); }
    std::vector<std::string> found_ids()
    {
        std::vector<std::string> ids;
        for (const shared_neighborhood& record : manager().get_found_neighborhoods().data)
            ids.push_back(record->id);
        return ids;
    }

    test_emblems m_emblems;
};

// The search.

TEST_F(clan_answers, the_found_clans_are_each_listed_once_most_experienced_first)
{
    // Clan 22 leads with 300 experience. Clans 20 and 21 tie at 100, and the higher mr_stat puts
    // 21 first. Id 404 has no cached record and is left out, and the second 20 adds nothing, yet
    // the total counts the five ids as they were given.
    neighborhood_cache& cache = manager().cache();
    cache.set_cached_neighborhood_info({.id = "20", .mr_stat = 1, .exp = 100});
    cache.set_cached_neighborhood_info({.id = "21", .mr_stat = 5, .exp = 100});
    cache.set_cached_neighborhood_info({.id = "22", .exp = 300});
    const std::vector<std::string> ids = {"20", "21", "20", "404", "22"};
    manager().update_found_neighborhoods(&ids);
    EXPECT_EQ(found_ids(), (std::vector<std::string>{"22", "21", "20"}));
    EXPECT_EQ(manager().get_found_neighborhoods().total, 5);
    // A null list clears the records but has no length to take a total from, so the earlier 5
    // remains.
    manager().update_found_neighborhoods(nullptr);
    EXPECT_TRUE(found_ids().empty());
    EXPECT_EQ(manager().get_found_neighborhoods().total, 5) << "nothing to count leaves the count";
}

TEST_F(clan_answers, a_long_search_result_is_listed_in_proportion_to_its_clans)
{
    // Experience rises with the id, so the input arrives in exactly the reverse of the listed
    // order, and the first id is repeated at the end to exercise the removal of duplicates. Only
    // the update is timed, not the filling of the cache.
    const double growth = growth_per_item(20'000, [&](int clans) {
        neighborhood_cache& cache = manager().cache();
        std::vector<std::string> ids;
        for (int clan = 0; clan < clans; ++clan) {
            ids.push_back(std::to_string(100'000 + clan));
            cache.set_cached_neighborhood_info({.id = ids.back(), .exp = clan});
        }
        ids.push_back(ids.front());
        const double seconds = seconds_of([&] { manager().update_found_neighborhoods(&ids); });
        EXPECT_EQ(manager().get_found_neighborhoods().data.size(), static_cast<std::size_t>(clans));
        // The list of ids keeps the order of the answer, although the records beside it are
        // sorted: its front is still 100000, the clan with the least experience.
        EXPECT_EQ(manager().get_found_neighborhoods().ids.front(), ids.front());
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

TEST_F(clan_answers, an_empty_answer_empties_the_result_and_is_not_kept)
{
    // The first search leaves clan 12 in the result, so the emptiness checked later must come from
    // the second answer and not from a list that was never filled.
    manager().search_neighborhood({.name = "abc"});
    settle();
    EXPECT_EQ(found_ids(), std::vector<std::string>{"12"});
    play("http answer /neighborhoods {\"data\": []}");
    mark();
    manager().search_neighborhood({.name = "nobody"});
    settle();
    EXPECT_TRUE(found_ids().empty());
    EXPECT_EQ(traced("notified neighborhood_manager on_neighborhood_search_result_changed").size(), 1U);
    // The same search is repeated on purpose. A stored result would have answered it without a
    // request, so the second POST since the mark shows that the empty one was not stored.
    manager().search_neighborhood({.name = "nobody"});
    settle();
    EXPECT_EQ(traced("http POST").size(), 2U) << "an empty result is asked for again";
}

// Keeping the chat connected.

TEST_F(clan_answers, the_chat_is_kept_connected_but_not_behind_a_progress_window)
{
    // One turn of the framework is enough to make the manager both connect the chat and serve its
    // idle call; the two counters show it.
    listed_chat chat;
    stand_in_plug<chat_service>(&chat);
    framework().turn();
    EXPECT_GT(chat.connect_calls, 0);
    EXPECT_GT(chat.idle_calls, 0);

    struct progress final : dialog {};
    framework().modules().add<progress>("progress_window");
    show_dialog("progress_window");
    // The counters are cleared after the window opens, so they hold just what the next turn adds
    // while it stands.
    chat.connect_calls = chat.idle_calls = 0;
    framework().turn();
    EXPECT_EQ(chat.connect_calls + chat.idle_calls, 0);
    framework().windows().close_all_modals();

    // The windows are closed first, so that the missing clan is the one remaining reason for the
    // silence.
    manager().reset_data(false);
    framework().turn();
    EXPECT_EQ(chat.connect_calls + chat.idle_calls, 0) << "without a clan";
    // The chat is a local, so it must be unplugged before it goes out of scope.
    framework().plug_in<chat_service>(nullptr);
}

// The messages about a building of the room, and the room items that the server did not create.

TEST_F(clan_answers, refused_materials_go_back_to_the_storage_under_one_box)
{
    play(R"(
        place clan_tower_1 id=9600 x=2 y=2 replaces=stage_2
        set barn clan_brick 1
    )");
    // Three units of material 9001 are noted for the current stage. The barn starts with 1 brick,
    // and the two calls give back 2, then 2 and 1, which makes 6; the 3 beams come from material
    // 9002, and the unknown 4242 adds nothing.
    vorn_clans_buildsite_base& stage = *as_clans_buildsite(*find_object(9600));
    stage.add_local_material("stage_2", 9001, 3);
    mark();
    // The quotes are written as XML entities, and the closing bracket is left off so that the text
    // can serve alone or as the start of a longer list. The second call therefore mixes escaped
    // and plain quotes in one text.
    const std::string refused = "[{&quot;code&quot;: &quot;nd_room_cant_apply_material&quot;, &quot;material_id&quot;: "
                                "9001, &quot;quantity&quot;: 2, &quot;replaces&quot;: &quot;stage_1&quot;}";
    EXPECT_TRUE(manager().process_object_messages(refused + "]", stage.native())) << "another stage's material";
    // The result is false here, where the list also holds a refused unlock, while the call with
    // refused materials alone gives true.
    EXPECT_FALSE(field().process_object_messages(refused +
            R"(, {"code": "nd_room_return_materials_on_apply_all",
        "ret_materials": [9001, 9002, 4242], "ret_quantites": [1, 3, 5], "replaces": "stage_2", "material_id": 9001,
        "quantity": 1}, {"code": "nd_cant_unlock_buildsite"}])",
        stage.native()));
    settle();
    EXPECT_EQ(game().get_barn_items_count_by_type_name("clan_brick"), 6);
    EXPECT_EQ(game().get_barn_items_count_by_type_name("clan_beam"), 3);
    // Of the 3 noted units, the entry for stage_2 takes 1 and leaves 2. The entries for stage_1
    // return bricks to the barn but do not touch this count.
    EXPECT_EQ(stage.get_local_material("stage_2", 9001), 2) << "the entry of the current stage is forgotten";
    EXPECT_EQ(traced("opened").size(), 2U) << "one box for the materials, one for the unlock";
    EXPECT_TRUE(logged("unlock_buildsite rejected by server"));
    // A text that cannot be parsed is answered like one without objections.
    EXPECT_TRUE(manager().process_object_messages("not json", stage.native()));
}

TEST_F(clan_answers, an_entry_forgets_only_the_units_that_it_names_in_full)
{
    play("place clan_tower_1 id=9602 x=2 y=2");
    vorn_clans_buildsite_base& tower = *as_clans_buildsite(*find_object(9602));
    ASSERT_EQ(tower.replaces(), "") << "a building without a stage marker";
    tower.add_local_material(tower.replaces(), 9001, 3);
    // No stage, and a stage without a quantity: neither names these units.
    EXPECT_TRUE(manager().process_object_messages(R"([{"code": "nd_room_material_applied", "material_id": 9001,
        "quantity": 2}, {"code": "nd_room_material_applied", "replaces": "", "material_id": 9001}])",
        tower.native()));
    EXPECT_EQ(tower.get_local_material("", 9001), 3);
    // Stage, material and quantity are now given together, so 2 of the 3 units are taken off and 1
    // is left. The two incomplete entries before had to leave the count at 3.
    EXPECT_TRUE(manager().process_object_messages(
        R"([{"code": "nd_room_material_applied", "replaces": "", "material_id": 9001, "quantity": 2}])",
        tower.native()));
    EXPECT_EQ(tower.get_local_material("", 9001), 1);
}

TEST_F(clan_answers, room_items_that_were_not_created_leave_the_field)
{
    // The quarry at 30,30 is named and goes, while its neighbour at 31,30 stays. An empty
    // coordinate and a cell with nothing on it must be passed over. The two expectations on
    // extra_roads_cleared together ask for exactly one clearing for the whole answer, not one per
    // entry.
    play(R"(
        open enter_neighborhood_room id=7
        place clan_quarry id=9601 x=30 y=30
        place clan_quarry id=9602 x=31 y=30
        mark
        response {"country": {"messages": {"message": [{"code": "nd_room_item_not_created", "x_coord": 30, "y_coord": 30},
          {"code": "nd_room_item_not_created", "x_coord": "", "y_coord": 30},
          {"code": "nd_room_item_not_created", "x_coord": 8, "y_coord": 8}]}}}
        expect trace extra_roads_cleared
        expect not trace extra_roads_cleared
    )");
    EXPECT_EQ(find_object(9601), nullptr);
    EXPECT_NE(find_object(9602), nullptr);
}

TEST_F(clan_answers, result_messages_are_read_once_per_code_and_the_refusal_is_remembered)
{
    // The materials code comes twice, and just its first message is read, so the gift of item 9002
    // never reaches the list.
    play(R"(response {"country": {"messages": {"message": [
        {"code": "neighborhood_accept_join_request", "$params": {"neighborhood_id": "7", "member_id": "3003", "error": "full"}},
        {"code": "neighborhood_materials_response", "$text": [{"sender_user_id": "2002", "item_id": 9001, "count": 2}]},
        {"code": "neighborhood_materials_response", "$text": [{"sender_user_id": "2002", "item_id": 9002, "count": 9}]}]}}})");
    EXPECT_EQ(manager().get_last_rejected_command().member_id, "3003");
    ASSERT_EQ(manager().get_offline_gifts().size(), 1U);
    EXPECT_EQ(manager().get_offline_gifts().front(), (offline_gift{"2002", 9001, 2}));
    // An answer without messages is enough to drop the remembered refusal, whereas the gifts stay
    // until they are shown.
    play(R"(response {"country": {"coins": 5}})");
    EXPECT_FALSE(manager().get_last_rejected_command().name) << "valid until the next answer";
    EXPECT_TRUE(manager().has_offline_gifts());
}

TEST_F(clan_answers, refusals_without_details_are_still_logged)
{
    // One message has no parameters and the other has some that cannot be parsed. Both are logged
    // under their code, but with nothing to say whom they concern no refused command is
    // remembered.
    play(R"(response {"country": {"messages": {"message": [
        {"code": "neighborhood_accept_join_request"},
        {"code": "neighborhood_commit_material_request", "params": "not json"}]}}})");
    play(R"(expect log "neighborhood_accept_join_request rejected by server")");
    play(R"(expect log "neighborhood_commit_material_request rejected by server")");
    EXPECT_FALSE(manager().get_last_rejected_command().name);
}

// Other clans' records.

TEST_F(clan_answers, a_fetched_clan_is_cached_and_a_changed_one_announced)
{
    // Builds the answer for clan 30 with a free name, so that two fetches differ in the name
    // alone. Role 2 reads as leader, and a user without a role becomes a plain member.
    const auto single = [&](std::string_view name) {
        return answer(fmt::format(
            R"({{"data": {{"id": 30, "name": "{}", "users": [{{"id": "7001", "role": 2}}, {{"id": "7002"}}]}}}})",
            name));
    };
    vorn_net_param_scripting first = single("New");
    EXPECT_EQ(manager().processing_result_request_neighborhood_info(&first, "30"), "success");
    settle();
    EXPECT_TRUE(traced("notified neighborhood_manager foreign_neighborhood_info_updated").empty())
        << "new to the cache";
    const shared_neighborhood cached = manager().get_neighborhood_info("30");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->users.at("7001").role, leader);
    EXPECT_EQ(cached->users.at("7002").role, member);

    // The record is in the cache by now and the name differs, so this fetch is announced, unlike
    // the first.
    vorn_net_param_scripting renamed = single("Renamed");
    EXPECT_EQ(manager().processing_result_request_neighborhood_info(&renamed, "30"), "success");
    settle();
    EXPECT_EQ(traced("notified neighborhood_manager foreign_neighborhood_info_updated").size(), 1U);

    // Clan 30 is also put into a stored search. When the server reports it gone, it has to
    // disappear from there as well as from the records, or the search would go on listing it; the
    // stored search itself remains, with no clans.
    const search_params searched{.name = "n"};
    const std::vector<neighborhood_info> found = {*cached};
    manager().cache().set_cached_neighborhood_search(&found, searched);
    vorn_net_param_scripting gone = answer(R"({"error": "gone", "error_code": "neighborhood_not_found"})");
    EXPECT_EQ(manager().processing_result_request_neighborhood_info(&gone, "30"), "error_info");
    EXPECT_FALSE(manager().get_neighborhood_info("30", true));
    EXPECT_TRUE(manager().cache().try_get_cached_neighborhood_search(&searched)->empty());

    // A body that is cut off, an error code other than neighborhood_not_found and a missing reply
    // all come back as "error". Just the not-found code gives "error_info".
    vorn_net_param_scripting broken = answer("{\"data\":");
    vorn_net_param_scripting other_error = answer(R"({"error": "busy", "error_code": "server_busy"})");
    EXPECT_EQ(manager().processing_result_request_neighborhood_info(&broken, "30"), "error");
    EXPECT_EQ(manager().processing_result_request_neighborhood_info(&other_error, "30"), "error");
    EXPECT_EQ(manager().processing_result_request_neighborhood_info(nullptr, "30"), "error");
}

TEST_F(clan_answers, a_list_of_clans_merges_into_the_cache_and_is_announced_once)
{
    mark();
    // Clan 7 is the player's own and already cached, so it takes the new name but not the user
    // 9999 from the list. Clan 40 is new and is added. Both arrive in one answer and cause a
    // single notice.
    vorn_net_param_scripting list = answer(R"({"data": [{"id": 7, "name": "Renamed", "users": [{"id": "9999"}]},
        {"id": 40, "name": "Fresh"}]})");
    EXPECT_EQ(manager().processing_result_request_neighborhoods_infos(&list), "success");
    settle();
    EXPECT_EQ(traced("notified neighborhood_manager foreign_neighborhood_info_updated").size(), 1U);
    const neighborhood_info own = manager().get_own_neighborhood();
    EXPECT_EQ(own.name, "Renamed");
    EXPECT_EQ(own.users.size(), 2U) << "a cached clan keeps its members";
    EXPECT_TRUE(manager().get_neighborhood_info("40", true));

    vorn_net_param_scripting gone = answer(R"({"error": "gone", "error_code": "neighborhood_not_found"})");
    EXPECT_EQ(manager().processing_result_request_neighborhoods_infos(&gone), "error_info");
    EXPECT_TRUE(manager().get_neighborhood_info("40", true)) << "the answer does not say which is gone";
}

TEST_F(clan_answers, a_record_fetched_again_as_it_was_redraws_nothing_after_a_refusal)
{
    // Returns a fresh reply with the same content at each call, so the second fetch differs in
    // nothing from the first.
    const auto far_shore = [] {
        return answer(R"({"data": {"id": 9, "name": "Far Shore", "users": [{"id": "3003"}]}})");
    };
    vorn_net_param_scripting first = far_shore();
    manager().processing_result_request_neighborhood_info(&first, "9");
    show_dialog(ui_neighborhood_dlg);
    // The refusal is held back for 1 second, so the record is fetched again while the command is
    // still unanswered. The wait of 1.5 seconds then runs past the refusal, and a window refresh
    // after the mark could come only from that.
    play("server refuse neighborhood_fetch_friends after 1s");
    play("schedule neighborhood_fetch_friends user_id=1001 neighborhood_id=7 friend_ids=2002");
    vorn_net_param_scripting again = far_shore();
    manager().processing_result_request_neighborhood_info(&again, "9");
    settle();
    mark();
    play("wait 1500ms");
    play("expect trace server refused neighborhood_fetch_friends");
    EXPECT_TRUE(traced("clan_window update").empty()) << "the clan played again as it stood";
}

TEST_F(clan_answers, a_member_who_held_an_order_slot_makes_the_room_update_when_they_leave)
{
    test_order_slots slots;
    stand_in_plug<order_slots_service>(&slots);
    manager().on_friend_removed("2002", "7", 1'700'000'123'456);
    settle();
    EXPECT_TRUE(traced("sent update_room").empty()) << "outside the room";
    // Inside the room, 3003 leaves without having held a slot and 2002 after holding one, so just
    // one of the two departures may ask for an update. The command does not have to go out at
    // once, hence the wait of 3 seconds before counting.
    play("set room 200");
    manager().on_friend_removed("3003", "7");
    manager().on_friend_removed("2002", "7", 1'700'000'123'456);
    play("wait 3s");
    EXPECT_EQ(traced("sent update_room").size(), 1U);
    play(R"(response {"country": {"coins": 5}})");
    EXPECT_FALSE(traced("order_slots_read true").empty()) << "the slots read every answer before the clans";
    framework().plug_in<order_slots_service>(nullptr);
}

TEST_F(clan_answers, a_full_state_frees_every_pending_order_and_an_answer_none)
{
    test_order_slots slots;
    stand_in_plug<order_slots_service>(&slots);
    // The plain answer goes first. Were the full state played before it, its reset would already
    // stand in the trace and hide whether the answer caused one too.
    play(R"(response {"country": {"coins": 5}})");
    EXPECT_TRUE(traced("order_pending reset").empty()) << "an answer frees only the house that its messages name";
    play(R"(state {"country": {"coins": 5}})");
    EXPECT_EQ(traced("order_pending reset").size(), 1U);
    framework().plug_in<order_slots_service>(nullptr);
}

TEST_F(clan_answers, the_level_up_check_runs_once_the_initial_state_is_in)
{
    stand_in_module<test_level_up_window>(ui_neighborhood_level_up_dlg);
    // The saved value for clan 7 is 90, below the 120 experience that it has now, so a level
    // reached while away is there to be announced.
    play(R"(state {"country": {"neighborhood_exps": "7:90"}})");
    const vorn_scriptable_checker* checker = framework().checkers().find_checker("offline_exp_checker");
    ASSERT_TRUE(checker);
    mark();
    // The merged friends alone are not enough: the check has to hold its notice until the initial
    // state is reported, and the second call brings that.
    checker->invoke(vorn_friends_merge_complete);
    settle();
    EXPECT_TRUE(traced("notified neighborhood_manager on_neighborhood_lvl_changed").empty());
    checker->invoke(vorn_initial_xml_complete);
    settle();
    EXPECT_EQ(traced("notified neighborhood_manager on_neighborhood_lvl_changed").size(), 1U);
}

TEST_F(clan_answers, a_visit_from_the_clans_room_goes_to_the_main_city)
{
    play("set room 200");
    bool started = false;
    // The callback runs within the call, before the trace settles, so the start is reported
    // without waiting for the journey. The journey itself leads to room 0 although the player
    // stands in room 200.
    manager().visit_user_field("2002", {}, {}, [&] { started = true; });
    EXPECT_TRUE(started);
    settle();
    EXPECT_EQ(traced("travel owner=2002 room=0").size(), 1U);
}

// Member events.

TEST_F(clan_answers, a_member_who_joins_is_added_and_fetched)
{
    // The player is a member already, so the event about their own joining must leave the count at
    // 2.
    manager().user_joined(game().user_id, 20);
    EXPECT_EQ(manager().get_neighborhood_users_count(), 2) << "the player's own joining";
    show_dialog(ui_neighborhood_dlg);
    mark();
    manager().user_joined("3003", 15);
    settle();
    const neighborhood_user joined = manager().get_own_neighborhood().users.at("3003");
    // The level of 15 from the event goes to the game friend, while the clan's own entry keeps 0
    // until the fetch brings a description.
    EXPECT_EQ(joined.level, 0) << "no description is at hand";
    EXPECT_EQ(joined.role, member);
    EXPECT_EQ(joined.active, true);
    EXPECT_EQ(framework().friends().get_game_friend("3003")->level, 15);
    EXPECT_EQ(last_sent("neighborhood_fetch_friends").text("friend_ids"), "3003");
    EXPECT_FALSE(traced("clan_window update own").empty());
    // The clan now has three members, and the friends are those without the player: 2.
    EXPECT_EQ(manager().get_neighborhood_friends_count(), 2);
    EXPECT_EQ(manager().get_neighborhood_friends().size(), 2U);
}

TEST_F(clan_answers, a_member_who_leaves_is_dropped_from_the_clan_and_the_friends)
{
    // An id that is not in the clan is logged and changes nothing.
    manager().remove_user("4444", "", std::nullopt, true);
    EXPECT_TRUE(logged("[remove_user] user_info is nil"));
    // The member has to go in two places: the clan's list of users, and the clans noted on the
    // friend's own record.
    manager().remove_user("2002", "", 1'700'000'000'000, true);
    EXPECT_FALSE(manager().is_user_exists("2002"));
    EXPECT_TRUE(framework().friends().get_game_friend("2002")->get_neighborhoods().empty());

    // The player leaving on their own is like any member's leave.
    manager().remove_user(game().user_id, "", std::nullopt, true);
    EXPECT_TRUE(manager().has_own_neighborhood());
}

TEST_F(clan_answers, the_player_removed_by_a_member_leaves_the_clan_and_is_told_who)
{
    show_dialog(ui_neighborhood_dlg);
    mark();
    // The second argument names the member who did it, and that turns a leave into a removal: the
    // clan is given up, its window closes and both notices go out once each.
    manager().remove_user(game().user_id, "2002", std::nullopt, true);
    settle();
    EXPECT_FALSE(manager().has_own_neighborhood());
    EXPECT_FALSE(framework().windows().find_window(ui_neighborhood_dlg));
    EXPECT_EQ(traced("notified neighborhood_manager on_neighborhood_changed").size(), 1U);
    EXPECT_EQ(traced("notified neighborhood_manager on_leave_neighborhood").size(), 1U);
    // The clan is still cached after it stops being the player's own, but without the player among
    // its users.
    const shared_neighborhood lost = manager().get_neighborhood_info("7", true);
    ASSERT_TRUE(lost);
    EXPECT_FALSE(lost->users.contains(game().user_id));
    // The message may still be queued or may already have been taken up when the check runs, so
    // either place counts.
    EXPECT_TRUE(framework().message_queue().has_waiting_message("remove_user_from_neighborhood") ||
        framework().message_queue().have_message("remove_user_from_neighborhood"));
}

TEST_F(clan_answers, a_change_of_the_clans_parameters_is_announced_only_when_there_is_one)
{
    chat_message same{.type = message_types::room_changed};
    // These values repeat what the clan already has, the emblem included, so the update must find
    // no difference and stay silent.
    same.description = "Builders of the marsh";
    same.min_level = 10;
    same.country = "Velmark";
    same.access_type = public_;
    same.emblem = R"({"bg_index": 2, "bg_color": 1, "border_index": 0, "border_color": 3, "symbol_index": 5,
        "symbol_color": 2})";
    mark();
    manager().update_neighborhood_params(same);
    settle();
    EXPECT_TRUE(traced("notified neighborhood_manager update_neighborhood_info").empty());

    chat_message changed = same;
    changed.min_level = 25;
    // An emblem text replaces the whole emblem. The fields that it leaves out fall back to their
    // defaults instead of keeping the earlier ones, so the result equals an emblem with just the
    // background 4.
    changed.emblem = R"({"bg_index": 4})";
    manager().update_neighborhood_params(changed);
    settle();
    EXPECT_EQ(traced("notified neighborhood_manager update_neighborhood_info").size(), 1U);
    EXPECT_EQ(manager().get_own_neighborhood().level, 25);
    EXPECT_EQ(manager().get_own_neighborhood().emblem, emblem_info{.bg_index = 4});
}

// The clan windows.

TEST_F(clan_answers, a_clan_without_a_fresh_record_is_fetched_before_it_shows)
{
    dialog_callbacks callbacks;
    // No window may open until the record has arrived, so the request is seen pending here and the
    // window is looked for again after settling.
    manager().show_neighborhood("12", &callbacks);
    EXPECT_TRUE(callbacks.get_info_success_callback) << "installed in the caller's callbacks";
    EXPECT_TRUE(manager().is_request_neighborhood_info_pending());
    EXPECT_FALSE(framework().windows().find_window(ui_neighborhood_dlg));
    settle();
    EXPECT_FALSE(manager().is_request_neighborhood_info_pending());
    auto* shown = framework().windows().find_module<test_clan_window>(ui_neighborhood_dlg);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->viewed_neighborhood_id, "12");
    // Another clan opens on its list of users, whereas the player's own window is opened with no
    // tab chosen.
    EXPECT_EQ(shown->set_activ_tab, ui_neighborhood_tab_ids::view_and_edit_users);
    EXPECT_TRUE(logged("path: https://game.invalid/neighborhoods data:"));
    EXPECT_FALSE(logged("iauth")) << "the path is logged without its query";

    bool is_gone = false;
    // The server does not know clan 404, so the failure has to reach the caller through this
    // callback.
    dialog_callbacks gone{.get_info_error_callback = [&] { is_gone = true; }};
    manager().show_neighborhood("404", &gone);
    settle();
    EXPECT_TRUE(is_gone);
}

TEST_F(clan_answers, the_clan_button_opens_the_own_window_or_the_fields_clan)
{
    manager().show_ui_neighborhood();
    auto* own = framework().windows().find_module<test_clan_window>(ui_neighborhood_dlg);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->neighborhood_manager, &manager());
    EXPECT_FALSE(own->set_activ_tab);
}

TEST_F(clan_answers, a_refusal_for_a_clan_that_is_gone_searches_again_from_its_box)
{
    show_dialog(ui_neighborhood_dlg);
    // The refusal names clan 9 as not found. The box waits for the tap, which makes the open clan
    // window search again, and the record of clan 9 is dropped from the cache.
    play(R"(
        response {"country": {"messages": {"message": [{"code": "neighborhood_join", "$params": {"error": "neighborhood_not_found", "neighborhood_id": "9"}}]}}}
        expect text "Neighborhood disbanded."
        tap ok_button
        expect trace clan_window search
    )");
    EXPECT_FALSE(manager().get_neighborhood_info("9", true));
}

// Invitations, checkers, the headquarters and emblems.

TEST_F(clan_answers, the_gifts_window_waits_for_all_three_start_up_milestones)
{
    play(R"(response {"country": {"messages": {"message": [{"code": "neighborhood_materials_response",
        "$text": [{"sender_user_id": "2002", "item_id": 9001, "count": 2}]}]}}})");
    const vorn_scriptable_checker* checker = framework().checkers().find_checker("offline_gifts_checker");
    ASSERT_TRUE(checker);
    // Two of the three milestones leave the gifts where they are; the window may take them only
    // when the third is reported as well.
    checker->invoke(vorn_initial_xml_complete | vorn_friends_merge_complete);
    EXPECT_TRUE(manager().has_offline_gifts());
    // Held as a reference, so it shows the manager's own list after the gifts have been handed
    // over. A copy would still contain the gift at the end.
    const std::vector<offline_gift>& held = manager().get_offline_gifts();
    checker->invoke(vorn_initial_xml_complete | vorn_friends_merge_complete | vorn_friends_event_query_complete);
    EXPECT_FALSE(manager().has_offline_gifts());
    settle();
    auto* shown = framework().windows().find_module<test_gifts_window>(ui_neighborhood_offline_gifts_dlg);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->data, (std::vector<offline_gift>{{"2002", 9001, 2}}));
    EXPECT_TRUE(held.empty()) << "the manager's list itself was emptied";
}

TEST_F(clan_answers, the_headquarters_shows_the_drawings_of_the_clans_level)
{
    // The drawings are switched by name. Those of level 2 have to come on, and those of the other
    // levels and of a player without a clan have to go off, or several would show at once.
    play("place clan_headquarters id=9700 x=10 y=10");
    game_object& headquarters = *find_object(9700);
    manager().update_neighborhood_buildsite_textures(headquarters);
    EXPECT_TRUE(headquarters.is_drawing_enabled("anim_3_level_2")) << "120 experience is level 2";
    EXPECT_FALSE(headquarters.is_drawing_enabled("main_level_1"));
    EXPECT_FALSE(headquarters.is_drawing_enabled("main_not_in_clan"));

    // Without a clan the selection turns round: the not_in_clan drawings come on and those of
    // level 2 go off.
    manager().reset_data(false);
    manager().update_neighborhood_buildsite_textures(headquarters);
    EXPECT_TRUE(headquarters.is_drawing_enabled("left_back_not_in_clan"));
    EXPECT_FALSE(headquarters.is_drawing_enabled("main_level_2"));
}

TEST_F(clan_answers, an_emblem_is_built_once_and_then_updated)
{
    const widget parent = desktop().create_child(rectangle{0, 0, 50, 50});
    mark();
    // The first call draws background 0 for clan 9. The second finds an emblem on the same parent
    // and only updates it, to the background 2 of the player's clan.
    manager().create_emblem(parent, {"9"});
    manager().create_emblem(parent, {"7"});
    EXPECT_EQ(traced("emblem built 0").size(), 1U) << "a stale record is drawn without a request";
    EXPECT_EQ(traced("emblem updated 2").size(), 1U);
    EXPECT_EQ(parent.tag(), "button_embleme");
    settle();
    EXPECT_TRUE(traced("http").empty());

    // A friend's clan that the server no longer knows: the cell turns to not-in-clan.
    const widget cell = desktop().create_child(rectangle{0, 0, 200, 60});
    // The children carry the tags by which the manager finds the parts of a cell. The action
    // starts visible and the label hidden, so both have to change once the request for clan 404
    // fails.
    cell.create_child().set_tag("emblem_wiget");
    const widget action = cell.create_child().set_tag("btn_action_in_clan");
    const widget label = cell.create_child().set_tag("not_in_clan_label").hide();
    cell.create_child().set_tag("not_in_clan_back_image").hide();
    manager().create_emblem_and_change_cell(cell, {"404"}, "2002");
    settle();
    EXPECT_FALSE(action.visible());
    EXPECT_TRUE(label.visible());
}

TEST_F(clan_answers, a_member_is_asked_back_once_per_cooldown)
{
    EXPECT_TRUE(manager().can_send_return_friend_request("7", "2002"));
    mark();
    // One call has two effects: the command to the game server and a separate request named
    // neighborhood_return_friend.
    manager().send_afk_request("2002");
    settle();
    EXPECT_EQ(last_sent("neighborhood_send_return_friend_request").text("member_id"), "2002");
    EXPECT_EQ(traced("request neighborhood_return_friend").size(), 1U);
    int errors = 0;
    // An empty member id is refused within the call, so the error callback has run before anything
    // settles.
    manager().send_afk_request("", {}, [&] { ++errors; });
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(manager().get_player_info("").user_id, "") << "the default description";
}

TEST_F(clan_answers, a_member_is_asked_back_to_the_clan_that_the_request_was_sent_from)
{
    // A state that comes while the command is being sent (a refusal heard at once) takes the player out of the clan.
    auto& hooks = framework().cmd_processor().hooks;
    // The earlier hook is kept, so it can still run first for every command and be put back
    // afterwards.
    const auto before = hooks.command_additional_processing;
    hooks.command_additional_processing = [this, before](vorn_command& command) {
        if (before)
            before(command);
        // The answer lists clan 7 with 2002 as its sole user, so the player is out of the clan
        // before the sending has finished.
        if (command.get_command_name() == "neighborhood_send_return_friend_request")
            play(R"(response {"country": {"neighborhoods": {"$text": [{"id": 7, "users": {"2002": {"role": 2}}}]}}})");
    };
    mark();
    manager().send_afk_request("2002");
    // Put back before the remaining work settles, so that later commands no longer pass through
    // this lambda.
    hooks.command_additional_processing = before;
    EXPECT_FALSE(manager().has_own_neighborhood());
    settle();
    const auto requests = traced("request neighborhood_return_friend");
    ASSERT_EQ(requests.size(), 1U);
    // The request has to carry the id that was read before the command went out; read afterwards,
    // there would be no clan to name.
    EXPECT_NE(requests.front().find("neighborhood_id=7"), std::string::npos) << requests.front();
}

// Membership actions.

TEST_F(clan_answers, membership_actions_check_before_they_send)
{
    int errors = 0;
    int completions = 0;
    const callback error = [&] { ++errors; };
    const callback complete = [&] { ++completions; };
    // One clan admits by request and the other is public. Joining the first directly and sending a
    // request to the second are both refused with an error, since each clan takes the opposite way
    // in.
    const neighborhood_info by_request{.id = "14", .access_type = neighborhood::by_request};
    const neighborhood_info public_clan{.id = "12", .access_type = neighborhood::public_};
    mark();
    manager().join_neighborhood(&by_request, complete, error);
    manager().send_neighborhood_join_request(&public_clan, complete, error);
    manager().join_neighborhood(&public_clan, complete, error);
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(logged("the player is in a neighborhood already")) << "the third only logs";
    // Nothing is left to do for someone who is no longer a member, so both calls report completion
    // rather than an error, and nothing is sent.
    manager().kick_user("4444", complete, error);
    manager().change_role("4444", co_leader, complete, error);
    EXPECT_EQ(completions, 2) << "an id that has left already";
    settle();
    EXPECT_TRUE(sent().empty());

    // A real member is kicked by a command, and their friend record loses the clan as well.
    manager().kick_user("2002", complete, error);
    settle();
    EXPECT_EQ(last_sent("neighborhood_kick").text("member_id"), "2002");
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(framework().friends().get_game_friend("2002")->get_neighborhoods().empty());

    manager().reset_data(false);
    // Accepting a request needs a clan to accept into, so after the reset the third error is
    // reported.
    manager().accept_join_request("3003", complete, error);
    EXPECT_EQ(errors, 3);
}

} // namespace
} // namespace city::neighborhood
