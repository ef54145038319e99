/*
 * Sends server messages through the chat manager and checks what each one changes: the lists, the
 * counters, the clan, the storage, the window and the commands sent back. A message is first read
 * into a record, then either dropped, merged with a listed one, or listed, and its side effects
 * follow from its type. Players are told apart by id: 1001 is the player, and 2002 is the other
 * member in most cases. Several tests call mark() after their setup, so that the later checks do
 * not count what the setup caused.
 */
#include "engine/model/field.h"
#include "engine/platform/chat_client.h"
#include "engine/platform/friends.h"
#include "neighborhood/chat/chat_fixture.h"

namespace city::neighborhood {
namespace {

TEST_F(chat_test, a_record_takes_every_key_and_puts_the_servers_times_on_the_local_clock)
{
    // Added to a server time, this gives the local time. It is read from the chat itself, so the
    // expected values hold on any clock.
    const double offset = chat().get_chat_time_offset();
    const double login = framework().chat_client().server_time;
    chat_extension_response response{"com.orvikast.smartfox.Message", {}};
    // Keys left out on purpose are checked below: a missing user_name or decision reads as an
    // empty string, and a missing current as 0.
    response.params.add_integer("msg_type", 2)
        .add_long("time", static_cast<std::int64_t>(login) + 5000)
        .add_long("expire_at", static_cast<std::int64_t>(login) + 60000)
        .add_integer("rmid", 4)
        .add_integer("count", 5)
        .add_string("m", encoded("brick, please"));
    const std::optional<chat_message> message = chat().create_message(&response);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->created_at, login + 5000 + offset);
    EXPECT_EQ(message->expire_at, login + 60000 + offset);
    EXPECT_EQ(message->text, "brick, please");
    EXPECT_EQ(message->user_id, "");
    EXPECT_EQ(message->decision, "");
    EXPECT_EQ(message->current, 0);

    // Zero and negative expiries are not times, so the offset must not be added to them. Both give
    // expire_at 0, but -1 survives in message_expire_server_time, where it still tells a
    // cancellation from a message without an expiry.
    struct {
        std::int64_t wire;
        double expire_at;
        double expire_server_time;
    } const expiries[] = {{0, 0, 0}, {-1, 0, -1}};
    for (const auto& [wire, expire_at, expire_server_time] : expiries) {
        chat_extension_response cancel{"", {}};
        cancel.params.add_long("expire_at", wire);
        const std::optional<chat_message> read = chat().create_message(&cancel);
        EXPECT_EQ(read->expire_at, expire_at) << wire;
        EXPECT_EQ(read->message_expire_server_time, expire_server_time) << wire;
    }
    // A null response yields no record and a log line.
    EXPECT_FALSE(chat().create_message(nullptr));
    EXPECT_TRUE(logged("missing message_data"));

    // The space and the "!" are outside the base64 alphabet. The record is still made, with an
    // empty text, so one bad field does not lose the message.
    chat_extension_response garbled{"", {}};
    garbled.params.add_integer("msg_type", 0).add_string("m", "not base64!");
    EXPECT_EQ(chat().create_message(&garbled)->text, "");
    EXPECT_TRUE(logged("is not base64"));
}

TEST_F(chat_test, unsupported_codes_are_dropped_and_a_code_below_them_all_is_listed)
{
    receive(R"("msg_type": 31, "user_name": "2002")");
    receive(R"("msg_type": -1, "user_name": "2002")");
    EXPECT_TRUE(logged("unsupported message type is message.type == 31"));
    EXPECT_TRUE(common().messages.empty());
    // Lower than every unsupported code, -5 is not caught by that check and is listed like a
    // normal message.
    receive(R"("msg_type": -5, "user_name": "2002", "time": )" + std::to_string(now()));
    EXPECT_EQ(common().messages.size(), 1U);
}

TEST_F(chat_test, a_members_text_is_filtered_listed_counted_and_shown)
{
    open_window();
    mark();
    // The text is decoded first and filtered afterwards, since the filter could not find words in
    // base64.
    receive(R"("msg_type": 0, "user_name": "2002", "m": ")" + encoded("what the fuck") + R"(", "time": )" +
        std::to_string(now()));
    ASSERT_EQ(common().messages.size(), 1U);
    EXPECT_EQ(common().messages[0].text, "what the ****");
    // An open window does not by itself mark the message as read.
    EXPECT_EQ(common().unread_message_count, 1);
    EXPECT_EQ(traced("chat_window received"), std::vector<std::string>{"chat_window received 0 2002"});
    EXPECT_FALSE(traced("chat_counter").empty());
}

TEST_F(chat_test, the_echo_of_the_players_help_request_gives_it_its_id)
{
    // Lists the request at once, before the server has answered, with the usual count of 5 and no
    // id from the server yet.
    manager().send_local_help_request(9001);
    ASSERT_EQ(common().messages.size(), 1U);
    EXPECT_EQ(common().messages[0].count, 5);
    // Kept for comparison: the echo of the player's own request moves the read mark forward.
    const double before = common().last_read_message_time;
    receive(R"("msg_type": 2, "user_name": "1001", "item_id": 9001, "count": 5, "rmid": 31, "time": )" +
        std::to_string(now()));
    // The echo is merged into the local entry. Were it listed as a message of its own, there would
    // be two, and later gifts to rmid 31 would not reach the first.
    EXPECT_EQ(common().messages.size(), 1U);
    EXPECT_EQ(common().messages[0].rmid, 31);
    EXPECT_GT(common().last_read_message_time, before);

    // A forced request takes the old one's place; its echo leaves the read mark.
    chat().force_local_help_request(9002, manager());
    ASSERT_EQ(common().messages.size(), 1U);
    EXPECT_EQ(common().messages[0].item_id, 9002);
    // The flag stays up until the echo arrives, and that echo takes it down again.
    EXPECT_TRUE(chat().is_force_local_help_request);
    const double read_mark = common().last_read_message_time;
    // Makes the echo's time later than the read mark. On an unmoved clock the mark would look
    // unchanged even if the echo had set it.
    play("wait 10ms");
    receive(R"("msg_type": 2, "user_name": "1001", "item_id": 9002, "count": 5, "rmid": 32, "time": )" +
        std::to_string(now()));
    EXPECT_EQ(common().messages[0].rmid, 32);
    EXPECT_FALSE(chat().is_force_local_help_request);
    EXPECT_EQ(common().last_read_message_time, read_mark);
}

/// The gift that fills the player's request takes the request from the chat before its commit runs: the commit holds
/// for the gift that the chat heard, and for no other.
TEST_F(chat_test, a_gift_is_committed_as_the_chat_heard_it_though_its_request_is_gone)
{
    // This time is in seconds, an hour ahead, while message times are in milliseconds; hence the
    // division by 1000.
    play("state {\"country\": {\"neighborhoods\": {\"$next_material_request_time\": \"" +
        std::to_string(now() / 1000 + 3600) + "\"}}}");
    // With a count of 1, a single gift fills the request.
    receive(R"("msg_type": 2, "user_name": "1001", "item_id": 9001, "count": 1, "rmid": 41, "time": )" +
        std::to_string(now()));
    const amount stored = game().get_barn_items_count_by_type_id(9001);
    const std::string commit = "neighborhood_commit_material_response user_id=1001 item_id=9001 member_id=2002";
    // Before the gift is heard, the same command is refused. This shows that the commit depends on
    // the message and not on the open request.
    expect_refused(commit, "no gift of 9001 from 2002 to the player's request");
    // The decision names the giver, and current 1 of 1 completes the request.
    receive(
        R"("msg_type": 2, "user_name": "1001", "item_id": 9001, "count": 1, "current": 1, "rmid": 41, "decision": "2002", "time": )" +
        std::to_string(now()));
    // The request is already gone here, yet the commit below has gone through and the storage has
    // grown by one.
    EXPECT_TRUE(common().messages.empty());
    EXPECT_EQ(last_sent("neighborhood_commit_material_response").text("member_id"), "2002");
    EXPECT_EQ(game().get_barn_items_count_by_type_id(9001), stored + 1);
    // The gift was used up by the first commit, so it cannot be put into the storage twice.
    expect_refused(commit, "no gift of 9001 from 2002 to the player's request");
}

TEST_F(chat_test, a_gift_to_the_players_help_request_is_committed_into_the_storage_once)
{
    play("state {\"country\": {\"neighborhoods\": {\"$next_material_request_time\": \"" +
        std::to_string(now() / 1000 + 3600) + "\"}}}");
    // No local request was made, so there is nothing to merge with and the message itself is
    // listed.
    receive(R"("msg_type": 2, "user_name": "1001", "item_id": 9001, "count": 5, "rmid": 40, "time": )" +
        std::to_string(now()));
    ASSERT_EQ(common().messages.size(), 1U) << "the history's copy of the player's request";
    const amount stored = game().get_barn_items_count_by_type_id(9001);
    mark();
    // The rise of current to 1 is what triggers the commit, with the request's owner as user_id
    // and the giver as member_id.
    receive(
        R"("msg_type": 2, "user_name": "1001", "item_id": 9001, "count": 5, "current": 1, "rmid": 40, "decision": "2002", "time": )" +
        std::to_string(now()));
    const command_params& commit = last_sent("neighborhood_commit_material_response");
    EXPECT_EQ(commit.text("user_id"), "1001");
    EXPECT_EQ(commit.text("item_id"), "9001");
    EXPECT_EQ(commit.text("member_id"), "2002");
    EXPECT_EQ(game().get_barn_items_count_by_type_id(9001), stored + 1);
    // At 1 of 5 the request goes on and stays listed, unlike one that is filled.
    EXPECT_EQ(common().messages[0].current, 1);
    EXPECT_EQ(common().messages.size(), 1U);
    play(R"(expect text ": Present Clan brick x1")");

    // A lower count does not undo the progress, and a replay of the same gift commits nothing.
    mark();
    // Messages may arrive out of order, so the progress takes the higher count: 0 after 1 leaves
    // 1.
    receive(R"("msg_type": 2, "user_name": "1001", "item_id": 9001, "count": 5, "current": 0, "rmid": 40, "time": )" +
        std::to_string(now()));
    EXPECT_EQ(common().messages[0].current, 1);
    // The same gift again, marked as history by "offline". Current does not rise above 1, so there
    // is nothing to commit.
    receive(
        R"("msg_type": 2, "user_name": "1001", "item_id": 9001, "count": 5, "current": 1, "rmid": 40, "decision": "2002", "offline": true, "time": )" +
        std::to_string(now()));
    EXPECT_TRUE(sent().empty());
}

TEST_F(chat_test, a_replayed_history_repeats_no_side_effect_unless_it_is_later_than_the_suspension_and_only_once)
{
    // The argument is the JSON literal true or false, pasted in unquoted. The time is taken at
    // each call, so moving the clock between calls changes what is sent.
    const auto member_joined = [this](std::string_view offline) {
        receive(R"("msg_type": 3, "user_name": "5005", "level": 12, "offline": )" + std::string(offline) +
            R"(, "time": )" + std::to_string(now()));
    };
    mark();
    // This replay is not later than the suspension, so the member is not added again, though the
    // line is still shown.
    member_joined("true");
    EXPECT_FALSE(manager().get_own_neighborhood().users.contains("5005"));
    EXPECT_EQ(common().messages.size(), 1U) << "listed, all the same";

    // After the jump the same message carries a later time, and the member is added. The member is
    // then removed by hand, because otherwise the last check could not tell an ignored replay from
    // one that added the member again.
    play("jump 10ms");
    member_joined("true");
    EXPECT_TRUE(manager().get_own_neighborhood().users.contains("5005"));
    manager().remove_user("5005", "", {}, false);
    member_joined("true");
    EXPECT_FALSE(manager().get_own_neighborhood().users.contains("5005")) << "a second replay brings nothing new";
}

TEST_F(chat_test, a_leader_stepping_down_changes_the_clan_but_is_not_listed)
{
    open_window();
    mark();
    // The player goes from role 2 to role 1, and the decision names 2002 as the other party. The
    // clan and the open window are updated, but no line is added.
    receive(R"("msg_type": 7, "user_name": "1001", "role": 1, "old_role": 2, "decision": "2002", "time": )" +
        std::to_string(now()));
    EXPECT_EQ(manager().get_my_role(), 1);
    EXPECT_EQ(traced("chat_window update_dialog").size(), 1U);
    EXPECT_TRUE(common().messages.empty());
    // The contrast: a member rising from role 0 to role 1 uses the same message type and does get
    // a line.
    receive(R"("msg_type": 7, "user_name": "2002", "role": 1, "old_role": 0, "decision": "1001", "time": )" +
        std::to_string(now()));
    EXPECT_EQ(common().messages.size(), 1U);
}

TEST_F(chat_test, a_migration_rewrites_the_old_id_everywhere)
{
    // The old id is both author and decision here, so that each field is seen to be rewritten.
    common().messages.push_back({.user_id = "2002", .type = message_types::text, .decision = "2002"});
    chat().get_managment_messages().messages.push_back({.user_id = "2002", .type = message_types::join_request});
    // The staff tables hold user ids as their innermost values, one level deeper in the second
    // table. Both must follow the migration, or the jobs would belong to an id that no longer
    // exists.
    game().set_staff({{"15", {{"cook", "2002"}}}});
    game().set_staff_all({{"0", {{"15", {{"cook", "2002"}}}}}});
    mark();
    // The new id is in user_name and the old one in from_user_id.
    receive(R"("msg_type": 25, "user_name": "2222", "from_user_id": "2002", "time": )" + std::to_string(now()));
    EXPECT_EQ(common().messages[0].user_id, "2222");
    EXPECT_EQ(common().messages[0].decision, "2222");
    EXPECT_EQ(chat().get_managment_messages().messages[0].user_id, "2222");
    // Taken after the message, since it is a copy. The id is stored twice, as the key of the map
    // and inside the member, and both have to agree.
    const neighborhood_info own = manager().get_own_neighborhood();
    EXPECT_TRUE(own.users.contains("2222"));
    EXPECT_FALSE(own.users.contains("2002"));
    EXPECT_EQ(own.users.at("2222").id, "2222");
    EXPECT_EQ(game().get_staff().at("15").at("cook"), "2222");
    EXPECT_EQ(game().get_staff_all().at("0").at("15").at("cook"), "2222");
    EXPECT_EQ(traced("friend_migrated"), std::vector<std::string>{"friend_migrated 2002 2222"});
    // Only the new id is asked for, because the old one has no friend data to fetch any more.
    EXPECT_EQ(last_sent("neighborhood_fetch_friends").text("friend_ids"), "2222");
    EXPECT_EQ(common().messages.size(), 1U) << "a migration is no line of its own";
}

TEST_F(chat_test, a_kicked_player_loses_the_clan_and_one_who_left_only_the_chat)
{
    open_window();
    mark();
    // A decision by someone else makes this a kick. The clan is dropped at once and the open
    // window hides.
    receive(R"("msg_type": 4, "user_name": "1001", "decision": "2002", "time": )" + std::to_string(now()));
    EXPECT_TRUE(logged("force disconnection due to kick"));
    EXPECT_FALSE(manager().has_own_neighborhood());
    EXPECT_EQ(traced("chat_window hide").size(), 1U);
}

TEST_F(chat_test, a_player_who_left_resets_the_chat)
{
    common().messages.push_back({.user_id = "2002", .type = message_types::text});
    // The same type without a decision means that the player left. The chat disconnects and its
    // lists are emptied, but the clan stays until a state takes it away.
    receive(R"("msg_type": 4, "user_name": "1001", "time": )" + std::to_string(now()));
    EXPECT_TRUE(logged("leave clan"));
    EXPECT_FALSE(traced("chat disconnect").empty());
    EXPECT_TRUE(manager().has_own_neighborhood()) << "the server's state says whether the clan is left";
    // Looks for text lines only; a line of another type would not fail the check.
    EXPECT_TRUE(std::ranges::none_of(
        common().messages, [](const chat_message& listed) { return listed.type == message_types::text; }));
}

TEST_F(chat_test, a_cancelled_skin_request_frees_the_object_and_is_never_listed)
{
    // Ten minutes ahead, in milliseconds, so the request is still valid when the cancellation
    // comes.
    const std::string expiry = std::to_string(now() + 600000);
    receive(R"("msg_type": 24, "user_name": "2002", "x": 3, "y": 4, "item_id": 9001, "n": "7", "expire_at": )" +
        expiry + R"(, "time": )" + std::to_string(now()));
    ASSERT_EQ(common().messages.size(), 1U);
    EXPECT_EQ(chat().get_request_skin_unlock_vector().size(), 1U);
    // Same user, cell and item, but an expiry of -1, which cancels the request instead of renewing
    // it.
    receive(
        R"("msg_type": 24, "user_name": "2002", "x": 3, "y": 4, "item_id": 9001, "n": "7", "expire_at": -1, "time": )" +
        std::to_string(now()));
    // Both places must be cleared: the list that is shown and the separate record of requested
    // objects. An entry left in the second would keep the object taken.
    EXPECT_TRUE(common().messages.empty());
    EXPECT_TRUE(chat().get_request_skin_unlock_vector().empty());
}

} // namespace
} // namespace city::neighborhood
