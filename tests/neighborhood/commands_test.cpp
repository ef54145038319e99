/*
 * Checks the clan commands from their senders to the state they leave behind. A test sets up the
 * clan, chat and room, sends through the manager, a sender function or a scripted schedule line,
 * and then looks at the wire text, the refusal or the changed records. A command that passes its
 * rules changes the game at once, before the server answers; settle or a wait lets the answer in,
 * and a refusal must then take back that command's own changes and nothing newer. Writes that
 * stand for an answer go through a journal_door, which tells them apart from a command's writes.
 */
#include "engine/commands/command_processor.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/journal.h"
#include "engine/neighborhood/clans_buildsite.h"
#include "harness/game_test.h"
#include "neighborhood/commands/neighborhood_command_builders.h"
#include "neighborhood/commands/neighborhood_commands.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_parser.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/dialogs/neighborhood_emblem.h"
#include "neighborhood/listed_chat.h"
#include "neighborhood/services/room_services.h"
#include "support/containers.h"

namespace city::neighborhood {
namespace {

namespace commands = neighborhood_commands;

/// The room's area limits, as the room's building manager would hold them.
class limited_room final : public room_building_service {
public:
    // The empty overrides satisfy the interface; the tests here depend on the area limits alone.
    void on_update_building() override {}
    void remove_lock_pos(int, int) override {}
    void clear_lock_call_item_create_cmd() override {}
    void parse_area_limits_data(const state_node&) override {}
    std::vector<area_limit> get_area_limits() const override { return limits; }
    // Replaces the whole list, so a caller that wants to count one more building must hand back
    // the other entries too.
    void update_area_limits(std::vector<area_limit> given) override { limits = std::move(given); }
    // A building passes unless some entry is full and does not list it already. With limit 1 and
    // used {"99"}, a building of another key is refused, since 1 >= 1; with limit 2 it passes,
    // since 1 < 2. A building that is itself in a full entry still passes, as it takes no new
    // place. No entries at all means no refusal. The entry's room and area are not compared with
    // the object's.
    bool check_area_limit_for_build_object(const game_object* object) const override
    {
        const std::string key =
            neighborhood_utils::culc_building_key(to_whole(object->position.x), to_whole(object->position.y));
        return std::ranges::none_of(limits, [&](const area_limit& limit) {
            return std::ssize(limit.used) >= limit.limit && !contains(limit.used, key);
        });
    }
    void culc_appearance_info() override {}
    bool is_building_due(std::string_view, vector2) const override { return false; }

    // Public so that a test can set the limits directly and read back what a command has counted.
    std::vector<area_limit> limits;
};

class clan_commands : public game_test {
protected:
    clan_commands()
    {
        stand_in_plug<chat_service>(&chat);
        stand_in_plug<room_building_service>(&room);
        play("include ../../scenarios/neighborhood/clan7.steps");
    }
    // The chat and the room are members of this class and are destroyed before the base, while the
    // framework is still reachable. Without these two lines it would keep pointers to services
    // that no longer exist.
    ~clan_commands() override
    {
        framework().plug_in<chat_service>(nullptr);
        framework().plug_in<room_building_service>(nullptr);
    }

    // Dereferences without a check, so it may be called only once the game has a clan manager.
    neighborhood_manager& manager() { return *neighborhood_utils::get_neighborhood_manager(); }

    // Tests write its messages and its next request time directly. A next_request_time of 0 means
    // that no wait runs; a server time in the future, in seconds, means that one does.
    listed_chat chat;
    limited_room room;
};

TEST_F(clan_commands, asking_during_the_cooldown_costs_tarvbucks_and_starts_the_next_one)
{
    play("set gold 50");
    // A wait that still has 60 seconds to run turns the request into a forced one: it carries
    // force=true and costs 10, which takes the gold from 50 to 40. The new wait is 3600 seconds
    // from now, not added to the 60 that were left.
    chat.next_request_time.set(static_cast<double>(game().get_server_time_sec() + 60));
    manager().ask_choose_material(9001);
    play("expect sent neighborhood_send_material_request neighborhood_id=7 user_id=1001 item_id=9001 force=true "
         "only_head=1");
    play("expect gold 40");
    EXPECT_EQ(*chat.next_request_time, static_cast<double>(game().get_server_time_sec() + 3600));

    // The wait begun by the first request still runs, so this one must be forced too, and 9 is one
    // short of the price of 10.
    play("set gold 9");
    manager().ask_choose_material(9001);
    play("expect not sent neighborhood_send_material_request");
    play("expect opened not_enough_bucks_dlg");

    play("set gold 10");
    // Two open requests, one of the player's and one of another member's, show whose the skip
    // ends: the player's expire_at drops to 0 and the other keeps its 5e12.
    chat.common.messages.push_back(
        {.user_id = "1001", .type = message_types::help_request, .expire_at = 5e12, .serial = 1});
    chat.common.messages.push_back(
        {.user_id = "2002", .type = message_types::help_request, .expire_at = 5e12, .serial = 2});
    manager().skip_material_cooldown();
    play("expect sent neighborhood_skip_material_cooldown neighborhood_id=7 only_head=1");
    EXPECT_EQ(*chat.next_request_time, 0);
    EXPECT_EQ(chat.common.messages[0].expire_at, 0) << "the player's own request ends with the cooldown";
    EXPECT_EQ(chat.common.messages[1].expire_at, 5e12);
    play("expect gold 0");
}

TEST_F(clan_commands, a_force_or_a_skip_short_of_tarvbucks_is_refused_as_money_short_and_leads_to_the_shop)
{
    play("set gold 9");
    // Without a running wait both commands would be refused for that reason instead, and the
    // refusal would not be of the money_short kind.
    chat.next_request_time.set(static_cast<double>(game().get_server_time_sec() + 60));
    command_processor& rules = framework().cmd_processor();
    // The dry run gives the verdict of the rules without sending the command. The kind of the
    // refusal is compared, not its text, because the kind is what separates a lack of gold from
    // the other refusals.
    EXPECT_TRUE(rules.dry_run(create_neighborhood_send_material_request_cmd("7", 9001, true))
                    .is_refused_as(refusal_kind::money_short));
    EXPECT_TRUE(
        rules.dry_run(create_neighborhood_skip_material_cooldown_cmd("7")).is_refused_as(refusal_kind::money_short));

    manager().skip_material_cooldown();
    play("expect not sent neighborhood_skip_material_cooldown");
    play("expect opened not_enough_bucks_dlg");
}

TEST_F(clan_commands, a_skip_while_no_wait_runs_asks_no_tarvbucks_and_opens_no_shop)
{
    // Nothing to skip: the skip goes to its rules, which refuse it, and no shop offers tarvbucks for it.
    play("set gold 9");
    // The 9 gold would not cover the price of 10 either. That no window opens shows that the
    // missing wait decides the matter before the price does.
    manager().skip_material_cooldown();
    play("expect refused neighborhood_skip_material_cooldown");
    play("expect not sent neighborhood_skip_material_cooldown");
    play("expect not window");
    play("expect gold 9");
}

TEST_F(clan_commands, a_request_that_the_server_refuses_starts_no_wait)
{
    play("server refuse neighborhood_send_material_request");
    manager().ask_choose_material(9001);
    // The exclamation mark asks that the key be absent: a free request leaves force out and does
    // not send it as false.
    play("expect sent neighborhood_send_material_request item_id=9001 !force");
    // The wait begins when the command is sent, and the refusal that arrives here must set it back
    // to 0, or the player would wait for a request that the server did not take.
    settle();
    EXPECT_EQ(*chat.next_request_time, 0);
    EXPECT_TRUE(manager().can_ask_choose_material());

    // A wait that the refusing answer itself brings stays.
    const double until = static_cast<double>(game().get_server_time_sec() + 90);
    play("server refuse neighborhood_send_material_request");
    manager().ask_choose_material(9001);
    {
        // The write has to come after the command and before settle, so that it falls while the
        // refusal is still on its way. The door marks it as an answer's write, and the block
        // closes the door before settle runs. Undoing the command must then leave this newer value
        // alone.
        const journal_door as_an_answer(game(), allowed_writer::answer);
        chat.next_request_time.set(until);
    }
    settle();
    EXPECT_EQ(*chat.next_request_time, until);
}

TEST_F(clan_commands, a_gift_goes_to_the_newest_request_only_while_it_has_room)
{
    play("set barn clan_brick 2");
    // The older request has room, 1 of 5, and the newer one is full, 2 of 2. The gift is refused,
    // so the rules look at the newest request of the member and do not fall back to an older one.
    chat.common.messages.push_back(
        {.user_id = "2002", .type = message_types::help_request, .count = 5, .current = 1, .serial = 3});
    chat.common.messages.push_back(
        {.user_id = "2002", .type = message_types::help_request, .count = 2, .current = 2, .serial = 4});
    manager().send_commit_material_request(9001, "2002");
    play("expect refused neighborhood_commit_material_request");
    play("expect barn clan_brick 2");
    // One place is freed in the newest request. The same gift now goes out, takes one of the two
    // bricks from the barn and raises current from 1 to 2 without waiting for the server.
    chat.common.messages.back().current = 1;
    manager().send_commit_material_request(9001, "2002");
    play("expect sent neighborhood_commit_material_request neighborhood_id=7 user_id=1001 item_id=9001 "
         "member_id=2002 only_head=1");
    play("expect barn clan_brick 1");
    EXPECT_EQ(chat.common.messages.back().current, 2);

    // A member's gift to the player's own request, as the chat has heard it.
    framework().cmd_processor().land_outside("a gift heard", [this] { manager().note_material_gift(9001, "2002"); });
    // The gift was noted first, and the receipt then adds one brick, from 1 to 2. The second
    // receipt names an id that belongs to no material and is refused.
    commands::send_neighborhood_commit_material_response_command(9001, "2002");
    play("expect barn clan_brick 2");
    commands::send_neighborhood_commit_material_response_command(12345, "2002");
    play("expect refused neighborhood_commit_material_response \"item_id=12345 is not the type id of a material "
         "(material)\"");
}

/// A request that does not say its item still asks for a material: a building held in the storage is no gift.
TEST_F(clan_commands, a_gift_to_a_request_that_names_no_item_is_a_material)
{
    // One is held in the barn, so the refusal cannot come from an empty storage; what is left is
    // that the id is not a material's.
    play("set barn clan_headquarters 1");
    // The message sets no item_id, unlike the requests in the larger tables below, which name
    // 9001.
    chat.common.messages.push_back(
        {.user_id = "2002", .type = message_types::help_request, .count = 5, .current = 1, .serial = 3});
    manager().send_commit_material_request(9010, "2002");
    play("expect refused neighborhood_commit_material_request \"item_id=9010 is not the type id of a material "
         "(material)\"");
    play("expect not sent neighborhood_commit_material_request");
    play("expect barn clan_headquarters 1");
    EXPECT_EQ(chat.common.messages.back().current, 1);
}

TEST_F(clan_commands, a_gift_or_a_skip_that_the_server_refuses_leaves_the_help_requests_as_they_were)
{
    play("set barn clan_brick 1");
    chat.common.messages.push_back(
        {.user_id = "2002", .type = message_types::help_request, .count = 5, .current = 1, .serial = 5});
    play("server refuse neighborhood_commit_material_request");
    manager().send_commit_material_request(9001, "2002");
    play("expect sent neighborhood_commit_material_request member_id=2002");
    settle();
    // Sending the gift had counted it in the request; the refusal takes that count back to 1, so
    // the place is open to another gift.
    EXPECT_EQ(chat.common.messages.back().current, 1);

    play("set gold 10");
    chat.next_request_time.set(static_cast<double>(game().get_server_time_sec() + 60));
    chat.common.messages.push_back(
        {.user_id = "1001", .type = message_types::help_request, .expire_at = 5e12, .serial = 6});
    play("server refuse neighborhood_skip_material_cooldown");
    manager().skip_material_cooldown();
    play("expect sent neighborhood_skip_material_cooldown");
    settle();
    // The skip changes two records of the chat, the expiry of the player's own request and the end
    // of the wait, and its refusal has to restore both.
    EXPECT_EQ(chat.common.messages.back().expire_at, 5e12);
    // The expected value is worked out anew from the server clock, so this holds as long as settle
    // does not carry the clock into another second.
    EXPECT_EQ(*chat.next_request_time, static_cast<double>(game().get_server_time_sec() + 60));
}

TEST_F(clan_commands, the_unit_that_completes_a_stage_must_find_room_in_its_area)
{
    // The tower stands in the clan's room, so the room is entered and settled before the object is
    // looked up.
    manager().enter_neighborhood_room("7");
    settle();
    game_object& tower = *field().get_object_by_id(9102);
    play("set barn clan_brick 1");
    // The command sends this value back as field_updated_at, which the expected wire text below
    // checks.
    field().set_room_updated_at("1700000000000");
    // Saved after the brick is in the barn and before the tower takes it, so one load brings back
    // both the lacking unit and the brick that fills it.
    const state_node before = framework().game_state().save();
    manager().neighborhood_item_apply_material(9102, "clan_tower_1", 9001, 1);
    play("expect sent neighborhood_item_apply_material neighborhood_id=7 item_id=9102 klass=clan_tower_1 "
         "material_id=9001 quantity=1 field_updated_at=1700000000000");
    play("expect barn clan_brick 0");
    play("expect sound buy_big");
    EXPECT_EQ(as_clans_buildsite(tower)->get_local_material("clan_tower_1", 9001), 1);
    play("expect object 9102 type=clan_tower_2");
    // The key under which the room counts this tower, made from its coordinates 14 and 6. It is
    // the entry expected in used at the end of the test.
    const std::string key = neighborhood_utils::culc_building_key(14, 6);
    EXPECT_EQ(room.limits, std::vector<area_limit>{}) << "no limit was set for the room";

    // Back to two units, with a full area that does not count this building.
    framework().game_state().load(before);
    // The area is full, 1 of 1, and its one entry is another building. The last unit would finish
    // the stage and need a place, so the command is refused and the brick stays in the barn.
    room.limits = {{.room_id = 200, .area = 1, .limit = 1, .used = {"99"}}};
    manager().neighborhood_item_apply_material(9102, "clan_tower_1", 9001, 1);
    play("expect refused neighborhood_item_apply_material \"area limit is not meet certain requirements for object "
         "id:9102\"");
    play("expect barn clan_brick 1");

    // With limit 2 and one place used there is room. The stage completes and the room is handed a
    // list with the tower's key added after "99".
    room.limits = {{.room_id = 200, .area = 1, .limit = 2, .used = {"99"}}};
    manager().neighborhood_item_apply_material(9102, "clan_tower_1", 9001, 1);
    EXPECT_EQ(room.limits.front().used, (std::vector<std::string>{"99", key})) << "the finished stage is counted";
}

TEST_F(clan_commands, a_leader_who_hands_over_the_lead_is_a_member_at_once)
{
    // The role goes out as the number 2. Both members change in the one command: 2002 becomes
    // leader and the player drops to member, checked here before any answer is let in.
    commands::send_change_role_command("7", "2002", leader);
    play("expect sent neighborhood_change_role user_id=1001 neighborhood_id=7 member_id=2002 role=2 only_head=1");
    EXPECT_EQ(manager().get_user_role("2002"), leader);
    EXPECT_EQ(manager().get_my_role(), member);

    // The emblem change would be open to a leader. Its refusal shows that the rules already read
    // the new, lower role.
    const neighborhood_patch emblem_only{.id = "7", .emblem = emblem_info{.bg_index = 9}};
    commands::send_change_command(&emblem_only);
    play("expect refused neighborhood_change \"You don't have permission to use this command\"");
}

TEST_F(clan_commands, a_clan_changes_only_what_the_command_carries)
{
    // Fields that the patch does not set stay empty and are not sent, so they can't overwrite what
    // the clan holds. The description and the level below must read as before.
    const neighborhood_patch emblem_only{.id = "7", .emblem = emblem_info{.bg_index = 9}};
    commands::send_change_command(&emblem_only);
    play("expect sent neighborhood_change");
    const neighborhood_info own = manager().get_own_neighborhood();
    EXPECT_EQ(own.emblem.bg_index, 9);
    EXPECT_EQ(own.description, "Builders of the marsh");
    EXPECT_EQ(own.level, 10);

    // The patch's level travels as the command's min_level, hence the wording of the refusal. The
    // clan's own 10 is allowed, and 9 is one below the lowest.
    const neighborhood_patch too_low{.id = "7", .level = 9};
    commands::send_change_command(&too_low);
    play("expect refused neighborhood_change \"min_level incorrect\"");
}

TEST_F(clan_commands, a_change_that_the_server_refuses_leaves_the_clan_as_it_was)
{
    play("server refuse neighborhood_change");
    neighborhood_patch changed{.id = "7", .description = "Lords of the marsh"};
    changed.emblem = emblem_info{.bg_index = 9};
    commands::send_change_command(&changed);
    play("expect sent neighborhood_change");
    // Checked before settle: the new description shows while the answer is still out. After settle
    // the old one is back, together with the emblem's bg_index of 2.
    EXPECT_EQ(manager().get_own_neighborhood().description, "Lords of the marsh");
    settle();
    EXPECT_EQ(manager().get_own_neighborhood().description, "Builders of the marsh");
    EXPECT_EQ(manager().get_own_neighborhood().emblem.bg_index, 2);

    // A record that the refusing answer itself brings stays.
    play("server refuse neighborhood_change");
    commands::send_change_command(&changed);
    // The copy is taken after the command was applied. It gets a third description, different from
    // the old one and from the one sent, so the last check can tell which of the three writes has
    // won.
    neighborhood_info fresh = manager().get_own_neighborhood();
    fresh.description = "Keepers of the marsh";
    {
        const journal_door as_an_answer(game(), allowed_writer::answer);
        manager().cache().try_update_cached_neighborhood_info(fresh, true);
    }
    settle();
    EXPECT_EQ(manager().get_own_neighborhood().description, "Keepers of the marsh");

    // Handing over the lead touches two members, so the refusal has to give the lead back to the
    // player and also take it from 2002.
    play("server refuse neighborhood_change_role");
    commands::send_change_role_command("7", "2002", leader);
    play("expect sent neighborhood_change_role");
    settle();
    EXPECT_EQ(manager().get_my_role(), leader);
    EXPECT_NE(manager().get_user_role("2002"), leader);
}

TEST_F(clan_commands, a_refused_change_leaves_the_clan_still_to_be_asked_for_again)
{
    // A users_count that arrives by itself marks the clan as due to be asked for again. ASSERT is
    // used because the rest of the test means nothing if that mark is not set.
    manager().cache().try_update_cached_neighborhood_info(neighborhood_patch{.id = "7", .users_count = 3});
    ASSERT_TRUE(manager().get_own_neighborhood().need_update.value_or(false));
    play("server refuse neighborhood_change");
    const neighborhood_patch description{.id = "7", .description = "Lords of the marsh"};
    commands::send_change_command(&description);
    play("expect sent neighborhood_change");
    settle();
    EXPECT_EQ(manager().get_own_neighborhood().description, "Builders of the marsh");
    // The mark was there before the command, so undoing the command must neither clear it nor lose
    // it.
    EXPECT_TRUE(manager().get_own_neighborhood().need_update.value_or(false));
}

TEST_F(clan_commands, a_member_who_left_while_a_command_was_unanswered_stays_gone_after_its_refusal)
{
    // The one second delay leaves time to change the clan while the command is unanswered.
    // Restoring the whole clan as it stood at sending would bring 2002 back; only what the command
    // itself changed may return.
    play("server refuse neighborhood_fetch_friends after 1s");
    play("schedule neighborhood_fetch_friends user_id=1001 neighborhood_id=7 friend_ids=2002");
    play("expect sent neighborhood_fetch_friends");
    manager().remove_user("2002", "", {}, true);
    // 1500 ms reach past the refusal at one second, and the trace line confirms that it did arrive
    // before the members are read.
    play("wait 1500ms");
    play("expect trace server refused neighborhood_fetch_friends");
    const neighborhood_info own = manager().get_own_neighborhood();
    EXPECT_FALSE(own.users.contains("2002"));
    EXPECT_TRUE(own.users.contains("1001"));
}

TEST_F(clan_commands, a_refusal_beneath_a_chat_message_leaves_the_clan_still_to_be_asked_for_again)
{
    // The mark is set before the command goes out. The message from 3003 then passes through the
    // clan's records while the refusal is pending, and neither of the two may drop the mark.
    manager().cache().try_update_cached_neighborhood_info(neighborhood_patch{.id = "7", .users_count = 3});
    play("server refuse neighborhood_fetch_friends after 1s");
    play("schedule neighborhood_fetch_friends user_id=1001 neighborhood_id=7 friend_ids=2002");
    // A message from someone outside the clan changes nothing in it.
    manager().update_user_active("3003");
    play("wait 1500ms");
    play("expect trace server refused neighborhood_fetch_friends");
    EXPECT_TRUE(manager().get_own_neighborhood().need_update.value_or(false));
}

TEST_F(clan_commands, a_refused_change_is_taken_back_alone_while_the_next_one_is_on_its_way)
{
    const int access_before = manager().get_own_neighborhood().access_type;
    play("server refuse neighborhood_change after 1s");
    const neighborhood_patch description{.id = "7", .description = "Lords of the marsh"};
    commands::send_change_command(&description);
    // Picks an access type other than the present one, so the second command makes a real change
    // whatever the scenario starts with.
    const neighborhood_patch access{.id = "7", .access_type = access_before == by_request ? private_ : by_request};
    commands::send_change_command(&access);
    // Both commands are sent before the first is refused at one second. The wait goes past that
    // point, and undoing the first must restore the description without touching the access type
    // that the second has set.
    play("expect sent neighborhood_change\nexpect then sent neighborhood_change\nwait 2s");
    EXPECT_EQ(manager().get_own_neighborhood().description, "Builders of the marsh");
    EXPECT_EQ(manager().get_own_neighborhood().access_type, *access.access_type);
}

TEST_F(clan_commands, the_answer_to_a_change_leaves_the_next_change_on_its_way_in_the_clan)
{
    // The server has both changes: the second's access type is the clan's, and nothing is to be asked for again.
    play("server answer neighborhood_change after 1s\nserver answer neighborhood_change after 2s");
    // Both changes write the same field, by_request and then private_, so an answer to the first
    // that laid down its own value would be seen at once in the clan.
    const neighborhood_patch by_request_only{.id = "7", .access_type = by_request};
    const neighborhood_patch closed{.id = "7", .access_type = private_};
    manager().change_neighborhood(&by_request_only, {}, {});
    manager().change_neighborhood(&closed, {}, {});
    // At 1500 ms the first change has been answered, at one second, and the second, due at two,
    // has not. The clan must show the later value here already.
    play("wait 1500ms");
    EXPECT_EQ(manager().get_own_neighborhood().access_type, private_);
    EXPECT_FALSE(manager().get_own_neighborhood().need_update.value_or(false));
    // The clock now stands at 2500 ms, past the second answer too, and the value is still the
    // same.
    play("wait 1s");
    EXPECT_EQ(manager().get_own_neighborhood().access_type, private_);
}

// The refused and the accepted values together mark the limits: symbol 22 passes and 23 does not;
// a colour of 5 passes and 6 does not; -1 passes as no tint and -2 does not.
TEST_F(clan_commands, an_emblem_holds_only_what_the_editor_offers)
{
    const struct {
        std::string_view emblem;
        std::string_view refusal;
    } cases[] = {
        {R"({"bg_index":999})", "[neighborhood_change] invalid emblem bg_index: 999"},
        {R"({"border_index":-5})", "[neighborhood_change] invalid emblem border_index: -5"},
        {R"({"symbol_index":23})", "[neighborhood_change] invalid emblem symbol_index: 23"},
        {R"({"bg_color":6})", "[neighborhood_change] invalid emblem bg_color: 6"},
        {R"({"symbol_color":-2})", "[neighborhood_change] invalid emblem symbol_color: -2"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.emblem);
        expect_refused(
            "neighborhood_change user_id=1001 only_head=1 neighborhood_id=7 emblem=" + std::string(each.emblem),
            each.refusal);
        // Read after every row, so that a refused emblem can't have left part of itself in the
        // clan.
        EXPECT_EQ(manager().get_own_neighborhood().emblem.bg_index, 2);
    }
    // The founding's emblem is checked alike, for a player in no clan, in the founding scenario.

    // A unique item that the editor has drawn is one of its items; the last ordinary ones and no tint are too.
    const int unique = 40;
    neighborhood_emblem& model = *get_neighborhood_emblem();
    // Called for its effect, and the result is dropped: drawing the emblem makes item 40 known to
    // the model. The command below, which carries bg_index 40, depends on that.
    model.get_emblem_widget_properties(emblem_info{.bg_index = unique});
    play(
        R"(schedule scriptable neighborhood_change user_id=1001 only_head=1 neighborhood_id=7 emblem={"bg_index":40,"bg_color":-1,"border_index":18,"symbol_index":22,"symbol_color":5})");
    play("expect sent neighborhood_change");
    EXPECT_EQ(manager().get_own_neighborhood().emblem.bg_index, unique);
}

TEST_F(clan_commands, joining_needs_a_known_public_clan_with_a_free_place)
{
    play(
        R"(state {"country": {"neighborhoods": {"$text": [{"id": 9, "name": "Far Shore", "users": {"3003": {"role": 2}}}]}}})");
    // Clan 44 is not among the clans that the game knows, so there is nothing to check a free
    // place against and the join is refused first for that.
    commands::send_join_command("44");
    play("expect refused neighborhood_join \"not found info about state: 44\"");
    // Clan 9 has one member, 3003, so a limit of 1 leaves no place. With the limit raised to 30
    // the very same join goes out.
    play("config clans {\"max_users\": 1}");
    commands::send_join_command("9");
    play("expect refused neighborhood_join \"not enough free space in neighborhood: 9\"");
    play("config clans {\"max_users\": 30}");
    commands::send_join_command("9");
    play("expect sent neighborhood_join user_id=1001 neighborhood_id=9 only_head=1");
}

/// The clan panel offers a join to a public clan and a join request to a clan by request, each only at the clan's
/// level, and the request only while the clan has not invited the player: the commands take no more.
TEST_F(clan_commands, a_join_or_a_join_request_goes_only_where_the_clan_panel_offers_it)
{
    // Level 12 lies between the levels of the clans below: above 10, equal to 12, below 13 and 40.
    // Clan 23 asks for exactly 12 and its request goes out, so an equal level is enough.
    play("set level 12");
    play(R"(state {"country": {"neighborhoods": {"$text": [
      {"id": 21, "level": 10, "access_type": 0, "users": {"3021": {"role": 2}}},
      {"id": 22, "level": 40, "access_type": 0, "users": {"3022": {"role": 2}}},
      {"id": 23, "level": 12, "access_type": 1, "users": {"3023": {"role": 2}}},
      {"id": 24, "level": 13, "access_type": 1, "users": {"3024": {"role": 2}}},
      {"id": 25, "level": 10, "access_type": 2, "users": {"3025": {"role": 2}}},
      {"id": 26, "level": 10, "access_type": 1, "users": {"3026": {"role": 2}}}]}}})");
    // Clan 26 would otherwise take a request, being by request and of level 10. The invitation
    // alone makes the rules refuse one.
    play("open received_request id=77 name=neighborhood_invite_request from_user_id=3026 neighborhood_id=26");

    const struct {
        std::string_view command;
        std::string_view refusal; ///< None: the command goes out.
    } cases[] = {
        {"neighborhood_join only_head=1 user_id=1001 neighborhood_id=22",
            "can't join. Level 12 is below the state's 40"},
        {"neighborhood_join only_head=1 user_id=1001 neighborhood_id=23", "can't join. Clan is not public"},
        {"neighborhood_send_join_request only_head=1 user_id=1001 neighborhood_id=21",
            "can't send join request. Clan is public"},
        {"neighborhood_send_join_request only_head=1 user_id=1001 neighborhood_id=24",
            "can't send join request. Level 12 is below the state's 13"},
        {"neighborhood_send_join_request only_head=1 user_id=1001 neighborhood_id=25",
            "can't send join request. Clan is private"},
        {"neighborhood_send_join_request only_head=1 user_id=1001 neighborhood_id=26",
            "can't send join request. The state has invited the user"},
        // Last, as an answer may bring the clan anew.
        {"neighborhood_send_join_request only_head=1 user_id=1001 neighborhood_id=23", ""},
        {"neighborhood_join only_head=1 user_id=1001 neighborhood_id=21", ""},
    };
    for (const auto& each : cases) {
        // An empty refusal marks a row that must go out. Such a row is sent and counted in the
        // lines below the continue, and the others end here.
        if (!each.refusal.empty()) {
            expect_refused(each.command, each.refusal);
            continue;
        }
        SCOPED_TRACE(each.command);
        // Sets the point from which sent() counts, so the size of 1 speaks of this row's command
        // and not of earlier ones.
        mark();
        play("schedule " + std::string(each.command));
        EXPECT_EQ(sent().size(), 1U);
    }
}

/// The management tab's accept button is active while the clan has a free place; rejecting needs none. (The reject is
/// answered before the accept goes: while it is unanswered, the request is on its way out.)
TEST_F(clan_commands, a_join_request_is_accepted_while_the_clan_has_a_free_place)
{
    // The accept is refused for a player whose join request the clan does not hold, so the request
    // must be listed before the full clan can be the reason.
    chat.management.messages.push_back({.user_id = "5005", .type = message_types::join_request});
    const std::string_view accept = "neighborhood_accept_join_request only_head=1 neighborhood_id=7 member_id=5005";
    // Kept unchanged beside the filled copy, to put the clan's free places back later.
    const neighborhood_info own = manager().get_own_neighborhood();
    neighborhood_info full = own;
    // Indexing the map creates a default member for each id from 6000 to 6027, which brings the
    // clan to its limit; the refusal below confirms it.
    for (int member = 0; member < 28; ++member)
        full.users[std::to_string(6000 + member)];
    manager().cache().try_update_cached_neighborhood_info(full, true);
    expect_refused(accept, "[neighborhood_accept_join_request] the state is full");
    // The reject goes out while the clan is still full, which shows that it asks for no free
    // place. The wait matches the server's delay of one second, so the reject is answered before
    // the clan is changed back.
    play(
        "server delay 1s\nmark\nschedule neighborhood_reject_join_request only_head=1 neighborhood_id=7 member_id=5005\n"
        "expect sent neighborhood_reject_join_request\nwait 1s");
    {
        // The free places return as a state that a scenario sets, not as the work of a command.
        const journal_door as_a_state(game(), allowed_writer::scenario);
        manager().cache().try_update_cached_neighborhood_info(own, true);
    }
    // Nothing but the clan's size has changed since this same command was refused.
    play(fmt::format("server delay 1s\nmark\nschedule {}\nexpect sent neighborhood_accept_join_request", accept));
}

/// The role change is kept for its member alone: its refusal leaves another member as an answer brought him meanwhile.
TEST_F(clan_commands, a_refused_role_change_takes_back_its_member_and_leaves_another_as_an_answer_brought_him)
{
    // The refusal comes two seconds after sending, which leaves a gap in which another answer can
    // write the clan. Role 1 is the co-leader's.
    play("wait 1s\nserver refuse neighborhood_change_role after 2s\n"
         "schedule neighborhood_change_role user_id=1001 neighborhood_id=7 member_id=2002 role=1 only_head=1\n"
         "expect sent neighborhood_change_role");
    EXPECT_EQ(manager().get_user_role("2002"), co_leader);
    {
        // As an answer's parser writes the clan, with the player's new level.
        const journal_door as_an_answer(game(), allowed_writer::answer);
        // The copy is taken after the role change, so 2002 is already co-leader in it and the
        // write leaves that record as the command made it. The player's level is the one thing
        // that is new. The refusal can therefore still return 2002 to member, while level 21 has
        // to stay.
        neighborhood_info own = manager().get_own_neighborhood();
        own.users.at("1001").level = 21;
        manager().cache().try_update_cached_neighborhood_info(own, true);
    }
    play("wait 2s\nexpect trace server refused neighborhood_change_role");
    EXPECT_EQ(manager().get_user_role("2002"), member);
    EXPECT_EQ(manager().get_own_neighborhood().users.at("1001").level, 21);
}

TEST_F(clan_commands, a_sender_missing_a_value_sends_nothing_and_says_so)
{
    // The first five calls lack a value that their command needs, and each must report through
    // this callback. The sixth passes an empty friends list. A list that is not given,
    // std::nullopt, counts as a missing value and is reported, but an empty one just means nothing
    // to ask for.
    int refusals = 0;
    const callback refused = [&] { ++refusals; };
    commands::send_join_command("", {}, refused);
    commands::send_kick_command("7", "", {}, refused);
    commands::send_change_role_command("7", "2002", std::nullopt, {}, refused);
    commands::send_fetch_friends_command("7", std::nullopt, {}, refused);
    commands::send_neighborhood_item_get_order(
        {.item_id = 5, .klass = "house", .order_index = 0, .order_version = 1}, {}, refused);
    commands::send_fetch_friends_command("7", "", {}, refused);
    settle();
    EXPECT_EQ(refusals, 5) << "an empty friends list sends nothing and calls nothing";
    // Nothing reached the wire, so the five were stopped by their senders and not by the server.
    EXPECT_TRUE(traced("sent").empty());

    chat.management.messages.push_back({.user_id = "5005", .type = message_types::join_request});
    commands::send_accept_request_command("7", "5005");
    // The full line is compared below, so it also shows that a false force is left out of the wire
    // text.
    commands::send_material_request_command("7", 9001, false);
    settle();
    EXPECT_EQ(traced("sent neighborhood_accept_request"),
        std::vector<std::string>{"sent neighborhood_accept_request neighborhood_id=7 member_id=5005 only_head=1"});
    EXPECT_EQ(traced("sent neighborhood_send_material_request"),
        std::vector<std::string>{
            "sent neighborhood_send_material_request neighborhood_id=7 user_id=1001 item_id=9001 only_head=1"});
}

/// The commands that the server alone decides go out from their senders with what the game holds: a join request that
/// the management tab lists, a member of the own clan, an invitation that the player has received.
TEST_F(clan_commands, the_senders_of_what_the_server_alone_decides_send_the_records_the_game_holds)
{
    // Two separate requests, one to accept and one to reject, so that neither row needs the
    // request that the other has answered.
    chat.management.messages.push_back({.user_id = "5005", .type = message_types::join_request});
    chat.management.messages.push_back({.user_id = "5006", .type = message_types::join_request});
    play("open received_request id=77 name=neighborhood_invite_request from_user_id=3003 neighborhood_id=9");

    // Rows run in order on one game. The last one takes the player out of the clan, so a row that
    // names clan 7 as the own clan has to stand before it.
    const struct {
        std::function<void()> send;
        std::string_view sent;
    } cases[] = {
        {[this] { manager().accept_join_request("5005", {}, {}); },
            "neighborhood_accept_request neighborhood_id=7 member_id=5005 only_head=1"},
        {[this] { manager().reject_join_request("5006", {}, {}); },
            "neighborhood_reject_request neighborhood_id=7 member_id=5006 only_head=1"},
        {[] { commands::send_ban_command("7", "2002"); },
            "neighborhood_ban neighborhood_id=7 member_id=2002 only_head=1"},
        {[] { commands::send_unban_command("7", "3003"); },
            "neighborhood_unban neighborhood_id=7 member_id=3003 only_head=1"},
        {[] { commands::send_info_command("9"); }, "neighborhood_info neighborhood_id=9 only_head=1"},
        {[] {
             // The ids are joined with a comma into one value, 41,42.
             commands::send_read_response({"41", "42"});
         },
            "read_response response_ids=41,42 only_head=1"},
        {[] { commands::send_recreate_chat_room("7"); },
            "neighborhood_recreate_chat_room neighborhood_id=7 only_head=1"},
        {[this] { manager().reject_invite("9", {}, {}); }, "neighborhood_reject_invite neighborhood_id=9 only_head=1"},
        // Out of the clan, the invitation is taken up.
        {[this] {
             // The invitation is accepted by a player without a clan, so the own clan is cleared
             // first, inside the row itself.
             manager().reset_data(false);
             manager().accept_invite("9", {}, {});
         },
            "neighborhood_accept_invite neighborhood_id=9 only_head=1"},
    };
    for (const auto& [send, wire] : cases) {
        SCOPED_TRACE(wire);
        mark();
        send();
        settle();
        // An empty refusal shows that the rules let the command through. The next check compares
        // the complete list of sent lines, so an extra command or an extra key would fail it too.
        EXPECT_EQ(last_refusal(), "");
        EXPECT_EQ(traced("sent"), std::vector<std::string>{"sent " + std::string(wire)});
    }
}

/// Nothing sends the search by name, which goes over HTTP; its builder still makes it with the keys it declares.
TEST_F(clan_commands, the_search_by_name_goes_out_with_the_keys_it_declares)
{
    mark();
    // The builder gives back a command that still has to be scheduled. The user id and only_head
    // are not passed here, yet the line below expects both.
    schedule(create_neighborhood_search_cmd("reed"));
    settle();
    EXPECT_EQ(last_refusal(), "");
    EXPECT_EQ(traced("sent"), std::vector<std::string>{"sent neighborhood_search user_id=1001 name=reed only_head=1"});
}

TEST_F(clan_commands, a_return_request_expires_to_the_fraction_of_a_second)
{
    // Unlike the builder used for the search, this call sends the command at once; its result is
    // not needed.
    commands::create_neighborhood_send_return_friend_request_cmd("2002", "7", 60);
    play("expect sent neighborhood_send_return_friend_request user_id=1001 member_id=2002 neighborhood_id=7 "
         "expire_timeout=60");
    // Stops the test if no request was recorded, since front() on an empty list is undefined.
    ASSERT_EQ(game().sent_game_requests().size(), 1U);
    // The expiry is counted in seconds from the clock in milliseconds. At a clock of 1500 ms it
    // would be 1.5 + 60 = 61.5; starting from whole seconds would give 61 and let the request run
    // out too early.
    EXPECT_DOUBLE_EQ(game().sent_game_requests().front().expiry, to_seconds(game().get_server_time_msec()) + 60);
    EXPECT_FALSE(game().can_send_game_request("neighborhood_return_friend", "7", "2002"));

    // The member table offers the next request once the last one has run out.
    expect_refused(
        "neighborhood_send_return_friend_request user_id=1001 member_id=2002 neighborhood_id=7 expire_timeout=60",
        "[neighborhood_send_return_friend_request] a request to 2002 is already out");
}

/// What a clan command may change besides the saved state: the cached own clan, the viewed level-ups, the chat's
/// help requests and the room's area limits.
struct outside_state {
    neighborhood_info own;
    neighborhood_parser::pair_list viewed;
    std::vector<chat_message> common;
    std::vector<area_limit> limits;

    // The comparison is member by member, so a field added here joins it without further work. The
    // end of the chat's wait is not among the fields; the loops below reset it themselves.
    bool operator==(const outside_state&) const = default;
};

TEST_F(clan_commands, a_refused_command_changes_nothing_in_the_clan_its_room_or_the_chat)
{
    // The room commands in the table act in the room that the player is in, so it is entered
    // first, and settled so that no answer changes the clan between two snapshots.
    manager().enter_neighborhood_room("7");
    settle();
    play("include ../../scenarios/neighborhood/clan_quests.steps");
    // Covers the price of 10, so no row that would cost gold is refused for lack of it.
    play("set gold 50");
    room.limits = {{.room_id = 200, .area = 1, .limit = 2, .used = {"99"}}};
    // A member's request for five clan bricks, one given so far.
    const auto help_request = [](std::string user_id, std::uint64_t serial) {
        // Builds a request for item 9001. A gift of 9002 to it must therefore fail on the item,
        // since the barn holds that one and the request still has room.
        return chat_message{.user_id = std::move(user_id),
            .type = message_types::help_request,
            .count = 5,
            .current = 1,
            .item_id = 9001,
            .serial = serial};
    };
    chat.common.messages.push_back(help_request("2002", 7));
    // The tower lacks one brick as the scenario leaves it, so two are above its need. With none
    // applied it lacks three, the need is no longer the obstacle, and the check reaches the barn,
    // which holds 1 where 2 are asked for.
    const auto lacking_three = [] { field().get_object_by_id(9102)->applied_materials["clan_brick"] = 0; };
    // The player starts as leader; these two steps lower him to co-leader, the second raising 2002
    // to the same role. The roles return with the clan's record, which the loop puts back after
    // the row.
    const auto as_co_leader = [this] { manager().role_changed(co_leader, "1001", "2002"); };
    const auto both_co_leaders = [this] {
        manager().role_changed(co_leader, "1001", "2002");
        manager().role_changed(co_leader, "2002", "2002");
    };
    // The loop does not put the chat's messages back, so a request added here stays for the rows
    // that follow. It belongs to 1001 and leaves the newest request of 2002 as it was.
    const auto asking_myself = [this, &help_request] { chat.common.messages.push_back(help_request("1001", 8)); };
    const auto cooling_down = [this] {
        chat.next_request_time.set(static_cast<double>(game().get_server_time_sec() + 60));
    };

    // Three rows carry a number of 2 to the 32nd plus a valid one: 4294967298 is that plus role 2,
    // 4294967316 plus level 20, and 4294967496 plus room 200. Cut to 32 bits they would pass as
    // valid, so they must be refused at their full size. Ids listed twice are added up: 9001,9001
    // with 1,1 is a quantity of 2.
    const struct {
        std::string_view command;
        std::string_view refusal;
        // A material and its count for the barn, set for this row. Left empty, the barn stays as
        // it is.
        std::string_view barn = "";
        // Runs after the barn is set and before the state to compare with is taken.
        std::function<void()> prepare = {};
    } cases[] = {
        // Roles: only a member's role 0 to 2, given by the player himself, to another member; the lead only by the
        // leader.
        {"neighborhood_change_role only_head=1 user_id=1001 neighborhood_id=7 member_id=2002 role=4294967298",
            "Invalid role"},
        {"neighborhood_change_role only_head=1 user_id=1001 neighborhood_id=7 member_id=2002 role=-1",
            "role=-1 is not a whole number from 0 (N)"},
        {"neighborhood_change_role only_head=1 user_id=1001 neighborhood_id=7 member_id=2002 role=7", "Invalid role"},
        {"neighborhood_change_role only_head=1 user_id=9999 neighborhood_id=7 member_id=2002 role=2",
            "user_id=9999 is not the player (player)"},
        {"neighborhood_change_role only_head=1 user_id=1001 neighborhood_id=7 member_id=1001 role=0",
            "can't edit member user"},
        {"neighborhood_change_role only_head=1 user_id=1001 neighborhood_id=7 member_id=2002 role=2",
            "can't edit member user", "", as_co_leader},
        // The member actions tooltip offers the roles to the leader alone, and a member the step up, a co-leader
        // the step down.
        {"neighborhood_change_role only_head=1 user_id=1001 neighborhood_id=7 member_id=2002 role=1",
            "can't edit member user", "", as_co_leader},
        {"neighborhood_change_role only_head=1 user_id=1001 neighborhood_id=7 member_id=2002 role=0",
            "can't edit member user"},
        {"neighborhood_change_role only_head=1 user_id=1001 neighborhood_id=7 member_id=2002 role=1",
            "can't edit member user", "", both_co_leaders},
        // It offers a kick only of a role that the player's own may kick.
        {"neighborhood_kick neighborhood_id=7 user_id=1001 member_id=2002",
            "can't kick. The user's role may not kick the member's", "", both_co_leaders},
        {"neighborhood_change user_id=1001 only_head=1 neighborhood_id=7 min_level=4294967316", "min_level incorrect"},
        // The editor's stepper goes up to the search's highest lowest level.
        {"neighborhood_change user_id=1001 only_head=1 neighborhood_id=7 min_level=61", "min_level incorrect"},
        // A member founds no second clan, before any of the form's values is read (a player in no clan meets those
        // in the founding scenario).
        {"neighborhood_create user_id=1001 only_head=1 name=Marsh min_level=61", "the player is in a clan already"},
        {"neighborhood_change user_id=1001 only_head=1 neighborhood_id=7 access_type=7", "Invalid access_type"},
        {"neighborhood_levelup user_id=1001 only_head=1 nd_id=7 nd_exp=2.5",
            "nd_exp=2.5 is not a whole number from 0 (N)"},
        {"neighborhood_levelup user_id=1001 only_head=1 nd_id=7 nd_exp=-1",
            "nd_exp=-1 is not a whole number from 0 (N)"},
        // The level-up window sees the own clan's levels as far as its experience reaches.
        {"neighborhood_levelup user_id=1001 only_head=1 nd_id=9 nd_exp=40",
            "nd_id=9 is not the player's own clan (own_clan)"},
        {"neighborhood_levelup user_id=1001 only_head=1 nd_id=7 nd_exp=500",
            "[neighborhood_levelup] nd_exp 500 is above the experience 120"},
        {"neighborhood_send_return_friend_request user_id=1001 member_id=2002 neighborhood_id=7 expire_timeout=-5",
            "expire_timeout=-5 is not a whole number from 0 (N)"},
        // Material help: a gift is of the material asked for; a receipt is of a material.
        {"neighborhood_commit_material_request user_id=1001 only_head=1 neighborhood_id=7 item_id=9002 member_id=2002",
            "help request of 2002 is not for item_id: 9002", "clan_beam 1"},
        {"neighborhood_commit_material_request user_id=1001 only_head=1 neighborhood_id=7 item_id=9001 member_id=1001",
            "[neighborhood_commit_material_request] help request of 1001 is the player's own", "clan_brick 1",
            asking_myself},
        {"neighborhood_commit_material_response user_id=1001 item_id=9010 member_id=2002",
            "item_id=9010 is not the type id of a material (material)"},
        // The chat commits a gift that another member has made to the player's own request.
        {"neighborhood_commit_material_response user_id=1001 item_id=9001 member_id=1001",
            "[neighborhood_commit_material_response] a gift of 1001 is the player's own"},
        {"neighborhood_commit_material_response user_id=1001 item_id=9001",
            "member_id is left out: it names a member of the player's own clan (own_member)"},
        // A request names a material by its whole type id, as the wish list sends it; free or forced.
        {"neighborhood_send_material_request only_head=1 neighborhood_id=7 user_id=1001 item_id=clan force=true",
            "item_id=clan is not a whole number from 0 (ID)"},
        {"neighborhood_send_material_request only_head=1 neighborhood_id=7 user_id=1001 item_id=0 force=true",
            "item_id=0 is not the type id of a material (material)"},
        {"neighborhood_send_material_request only_head=1 neighborhood_id=7 user_id=1001 item_id=9001.5",
            "item_id=9001.5 is not a whole number from 0 (ID)"},
        {"neighborhood_send_material_request only_head=1 neighborhood_id=7 user_id=1001 item_id=9440",
            "item_id=9440 is not the type id of a material (material)"},
        {"neighborhood_send_material_request only_head=1 neighborhood_id=7 user_id=1001",
            "item_id is left out: it names the type id of a material (material)"},
        // A request is forced, and the wait skipped, only while the wait runs.
        {"neighborhood_send_material_request only_head=1 neighborhood_id=7 user_id=1001 item_id=9001 force=true",
            "[neighborhood_send_material_request] force while no cooldown runs"},
        {"neighborhood_send_material_request only_head=1 neighborhood_id=7 user_id=1001 item_id=9001",
            "[neighborhood_send_material_request] no force while the cooldown runs", "", cooling_down},
        {"neighborhood_skip_material_cooldown neighborhood_id=7 only_head=1",
            "[neighborhood_skip_material_cooldown] no cooldown runs"},
        // Room buildings: one unit moves, and a whole number of units of each material, within its need and the
        // storage.
        {"neighborhood_item_apply_material item_id=9102 klass=clan_tower_1 material_id=9001 quantity=0",
            "Invalid quantity", "clan_brick 5"},
        {"neighborhood_item_apply_material item_id=9102 klass=clan_tower_1 material_id=9001 quantity=-1",
            "quantity=-1 is not a whole number from 0 (N)", "clan_brick 5"},
        {"neighborhood_item_apply_material item_id=9102 klass=clan_tower_1 material_id=9001", "Invalid quantity",
            "clan_brick 5"},
        {"neighborhood_item_apply_all_materials_with_barn neighborhood_id=7 item_id=9102 klass=clan_tower_1 "
         "m_ids=9001 m_quantities=-1",
            "[neighborhood_item_apply_all_materials_with_barn] invalid m_quantities", "clan_brick 5"},
        {"neighborhood_item_apply_all_materials_with_barn neighborhood_id=7 item_id=9102 klass=clan_tower_1 "
         "m_ids=9001 m_quantities=2",
            "[neighborhood_item_apply_all_materials_with_barn] quantity 2 of clan_brick is above its need 1 for "
            "object 9102",
            "clan_brick 5"},
        {"neighborhood_item_apply_all_materials_with_barn neighborhood_id=7 item_id=9102 klass=clan_tower_1 "
         "m_ids=9001,9001 m_quantities=1,1",
            "[neighborhood_item_apply_all_materials_with_barn] quantity 2 of clan_brick is above its need 1 for "
            "object 9102",
            "clan_brick 5"},
        {"neighborhood_item_apply_all_materials_with_barn neighborhood_id=7 item_id=9102 klass=clan_tower_1 "
         "m_ids=9001,9001 m_quantities=1,1",
            "[neighborhood_item_apply_all_materials_with_barn] quantity in barn for 9001 is 1 need 2", "clan_brick 1",
            lacking_three},
        // Each unit is of a material, named by its type id.
        {"neighborhood_item_apply_all_materials_with_barn neighborhood_id=7 item_id=9102 klass=clan_tower_1 "
         "m_ids=9001.5 m_quantities=1",
            "m_ids=9001.5 is not a list of type ids of materials (materials)", "clan_brick 5"},
        {"neighborhood_item_apply_all_materials_with_barn neighborhood_id=7 item_id=9102 klass=clan_tower_1 "
         "m_ids=9001,9440 m_quantities=1,1",
            "m_ids=9001,9440 is not a list of type ids of materials (materials)", "clan_brick 5"},
        {"neighborhood_item_apply_all_materials_with_barn neighborhood_id=7 item_id=9102 klass=clan_tower_1 "
         "m_ids=9001,12345 m_quantities=1,1",
            "m_ids=9001,12345 is not a list of type ids of materials (materials)", "clan_brick 5"},
        {"neighborhood_item_apply_material neighborhood_id=7 item_id=9102 klass=clan_tower_1 material_id=9440 "
         "quantity=1",
            "material_id=9440 is not the type id of a material (material)", "clan_brick 5"},
        {"neighborhood_item_apply_material neighborhood_id=7 item_id=9102 klass=clan_tower_1 material_id=12345 "
         "quantity=1",
            "material_id=12345 is not the type id of a material (material)", "clan_brick 5"},
        {"neighborhood_item_create neighborhood_id=7 x_coord=3 y_coord=3 klass=clan_quarry room_id=4294967496",
            "room_id=4294967496 is not the room that the command acts in (command_room)"},
        {"neighborhood_item_create neighborhood_id=7 x_coord=3 y_coord=3 klass=clan_quarry room_id=clan",
            "room_id=clan is not the room that the command acts in (command_room)"},
        // A required key that names a record is refused when it is left out, before the rules read the others.
        {"neighborhood_send_join_request neighborhood_id=9 only_head=1",
            "user_id is left out: it names the player (player)"},
        {"neighborhood_levelup user_id=1001 only_head=1 nd_exp=40",
            "nd_id is left out: it names the player's own clan (own_clan)"},
        {"neighborhood_commit_material_request user_id=1001 only_head=1 neighborhood_id=7 item_id=9001",
            "member_id is left out: it names a member of the player's own clan (own_member)", "clan_brick 1"},
        {"neighborhood_item_apply_all_materials_with_barn neighborhood_id=7 item_id=9102 m_ids=9001 m_quantities=1",
            "klass is left out: it names the type of the object that item_id names (item_type)", "clan_brick 5"},
        {"neighborhood_item_apply_all_materials_with_barn neighborhood_id=7 item_id=9102 klass=clan_tower_1 "
         "m_quantities=1",
            "m_ids is left out: it names a list of type ids of materials (materials)", "clan_brick 5"},
        {"neighborhood_item_get_order item_id=9500 order_index=1.5 order_version=1",
            "order_index=1.5 is not a whole number from 0 (N)"},
        // The stage panel offers an unlock on a locked stage only.
        {"neighborhood_item_unlock_buildsite neighborhood_id=7 item_id=9100 klass=clan_headquarters",
            "You can not unlock an unlocked buildsite"},
        // Every sender names the player's own clan, and the member table asks only an inactive other member back.
        {"neighborhood_kick neighborhood_id=9 user_id=1001 member_id=2002",
            "neighborhood_id=9 is not the player's own clan (own_clan)"},
        {"neighborhood_leave user_id=1001 only_head=1 neighborhood_id=9",
            "neighborhood_id=9 is not the player's own clan (own_clan)"},
        {"neighborhood_change user_id=1001 only_head=1 neighborhood_id=9 description=Marsh",
            "neighborhood_id=9 is not the player's own clan (own_clan)"},
        {"neighborhood_change_role only_head=1 user_id=1001 neighborhood_id=9 member_id=2002 role=1",
            "neighborhood_id=9 is not the player's own clan (own_clan)"},
        {"neighborhood_send_invite_request only_head=1 neighborhood_id=9 member_id=3003",
            "neighborhood_id=9 is not the player's own clan (own_clan)"},
        {"neighborhood_accept_join_request only_head=1 neighborhood_id=9 member_id=3003",
            "neighborhood_id=9 is not the player's own clan (own_clan)"},
        {"neighborhood_reject_join_request only_head=1 neighborhood_id=9 member_id=3003",
            "neighborhood_id=9 is not the player's own clan (own_clan)"},
        // A join request is answered from its cell in the chat's management tab.
        {"neighborhood_accept_join_request only_head=1 neighborhood_id=7 member_id=3003",
            "member_id=3003 is not a player whose join request the clan holds (join_requester)"},
        {"neighborhood_reject_join_request only_head=1 neighborhood_id=7 member_id=3003",
            "member_id=3003 is not a player whose join request the clan holds (join_requester)"},
        {"neighborhood_send_material_request only_head=1 neighborhood_id=9 user_id=1001 item_id=9001",
            "neighborhood_id=9 is not the player's own clan (own_clan)"},
        {"neighborhood_skip_material_cooldown neighborhood_id=9 only_head=1",
            "neighborhood_id=9 is not the player's own clan (own_clan)", "", cooling_down},
        {"neighborhood_commit_material_request user_id=1001 only_head=1 neighborhood_id=9 item_id=9001 member_id=2002",
            "neighborhood_id=9 is not the player's own clan (own_clan)", "clan_brick 1"},
        {"update_room neighborhood_id=9 user_id=1001 only_head=1",
            "neighborhood_id=9 is not the player's own clan (own_clan)"},
        {"neighborhood_fetch_friends neighborhood_id=9 user_id=1001 friend_ids=3003",
            "neighborhood_id=9 is not the player's own clan (own_clan)"},
        {"neighborhood_item_apply_material neighborhood_id=9 item_id=9102 klass=clan_tower_1 material_id=9001 "
         "quantity=1",
            "neighborhood_id=9 is not the player's own clan (own_clan)", "clan_brick 5"},
        {"neighborhood_send_return_friend_request user_id=1001 member_id=2002 neighborhood_id=9 expire_timeout=60",
            "neighborhood_id=9 is not the player's own clan (own_clan)"},
        {"neighborhood_send_return_friend_request user_id=1001 member_id=3003 neighborhood_id=7 expire_timeout=60",
            "member_id=3003 is not a member of the player's own clan (own_member)"},
        {"neighborhood_send_return_friend_request user_id=1001 member_id=1001 neighborhood_id=7 expire_timeout=60",
            "[neighborhood_send_return_friend_request] the member table offers 1001 no request"},
        {"neighborhood_send_return_friend_request user_id=1001 member_id=2002 neighborhood_id=7 expire_timeout=60",
            "[neighborhood_send_return_friend_request] the member table offers 2002 no request", "",
            [this] { manager().update_user_active("2002"); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.command);
        // Both are taken before the row's own barn and preparation, so that they can be removed
        // again at the end of the row.
        const state_node start = framework().game_state().save();
        const outside_state outside_start{
            manager().get_own_neighborhood(), manager().get_viewed_exps(), chat.common.messages, room.limits};
        if (!each.barn.empty())
            play("set barn " + std::string(each.barn));
        if (each.prepare)
            each.prepare();
        // Taken after the preparation, whose changes are meant to happen. What differs from this
        // snapshot later on can only come from the refused command.
        const outside_state before{
            manager().get_own_neighborhood(), manager().get_viewed_exps(), chat.common.messages, room.limits};
        expect_refused(each.command, each.refusal);
        EXPECT_TRUE((outside_state{manager().get_own_neighborhood(), manager().get_viewed_exps(), chat.common.messages,
                         room.limits} == before));
        // The saved state does not hold the clan's record or the wait, so those two are put back
        // separately. Without this a role or a wait set up for one row would decide the next one's
        // refusal.
        framework().game_state().load(start);
        manager().cache().try_update_cached_neighborhood_info(outside_start.own, true);
        chat.next_request_time.set(0);
    }
}

TEST_F(clan_commands, a_command_that_the_server_refuses_leaves_the_clan_and_the_chat_as_they_were)
{
    manager().enter_neighborhood_room("7");
    settle();
    play("set gold 50");
    play("set barn clan_brick 5");
    // The request is for 9001 with 1 of 5 given, and the barn holds five bricks, so the gift in
    // the table passes its rules and is refused by the server alone.
    chat.common.messages.push_back({.user_id = "2002",
        .type = message_types::help_request,
        .count = 5,
        .current = 1,
        .item_id = 9001,
        .serial = 9});
    // An open request of the player's own, which the skip ends at once and the refusal has to open
    // again.
    chat.common.messages.push_back(
        {.user_id = "1001", .type = message_types::help_request, .expire_at = 5e12, .serial = 10});
    // Needed by the skip, which the rules would refuse with no wait running; then it would not
    // reach the server at all.
    const auto cooling_down = [this] {
        chat.next_request_time.set(static_cast<double>(game().get_server_time_sec() + 60));
    };
    // These commands pass the rules of the game, unlike those of the table above. The level-up
    // names 120, the whole experience of the clan, which is the highest value the rules take.
    const struct {
        std::string_view command;
        std::function<void()> prepare = {};
    } cases[] = {
        {"neighborhood_change user_id=1001 only_head=1 neighborhood_id=7 description=Lords"},
        {"neighborhood_change_role only_head=1 user_id=1001 neighborhood_id=7 member_id=2002 role=1"},
        {"neighborhood_levelup user_id=1001 only_head=1 nd_id=7 nd_exp=120"},
        {"neighborhood_commit_material_request user_id=1001 only_head=1 neighborhood_id=7 item_id=9001 member_id=2002"},
        {"neighborhood_send_material_request only_head=1 neighborhood_id=7 user_id=1001 item_id=9001"},
        {"neighborhood_skip_material_cooldown neighborhood_id=7 only_head=1", cooling_down},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.command);
        if (each.prepare)
            each.prepare();
        // Taken after the preparation and before the command. No state is loaded between rows, so
        // each refusal has to restore everything compared here, or the next row would begin from
        // the remains of this one.
        const outside_state before{
            manager().get_own_neighborhood(), manager().get_viewed_exps(), chat.common.messages, room.limits};
        // The command's name is the text before the first space. It tells the server what to
        // refuse and the check what to look for.
        const std::string name(each.command.substr(0, each.command.find(' ')));
        // The refusal is arranged before the command is scheduled, so that it is in place when the
        // command arrives.
        play("server refuse " + name);
        mark();
        play("schedule " + std::string(each.command));
        play("expect sent " + name);
        settle();
        EXPECT_TRUE((outside_state{manager().get_own_neighborhood(), manager().get_viewed_exps(), chat.common.messages,
                         room.limits} == before));
        // Ends the wait set for a skip, as a plain material request is refused while one runs.
        chat.next_request_time.set(0);
    }
}

TEST_F(clan_commands, a_refused_level_up_keeps_the_view_that_its_answer_brought)
{
    // The clan's room is entered and settled first, so that the answers to entering do not mix
    // with the one under test.
    manager().enter_neighborhood_room("7");
    settle();
    // The answer's view of the clan's experience, and the view after the refusal of a level-up seen at 120.
    const struct {
        // Clan id and experience, as the refusal's own state carries them. In the first row the
        // value equals the 120 that the level-up itself notes, so comparing values can't tell the
        // two writes apart; in the second it is lower. Either way the answer's view stays and the
        // undoing of the command must not remove it.
        std::string_view answered;
        double viewed;
    } cases[] = {{"7:120", 120}, {"7:100", 100}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.answered);
        // Clears the view left by the row before, which would otherwise pass for this row's
        // result.
        manager().forget_viewed_exp("7");
        // The server refuses the command and sends state along with the refusal. The doubled
        // braces print single ones, and the one open pair takes the row's text.
        play(fmt::format(
            R"(server refuse neighborhood_levelup {{"country": {{"neighborhood_exps": "{}"}}}})", each.answered));
        play("schedule neighborhood_levelup user_id=1001 only_head=1 nd_id=7 nd_exp=120");
        settle();
        play("expect trace server refused neighborhood_levelup");
        const double* viewed = find_in(manager().get_viewed_exps(), "7");
        // The lookup gives a null pointer when the clan has no view, so this must hold before the
        // value is read.
        ASSERT_TRUE(viewed);
        EXPECT_EQ(*viewed, each.viewed);
    }
}

} // namespace
} // namespace city::neighborhood
