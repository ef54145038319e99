/*
 * Checks the life of requests in the chat: material help, skin unlocks and join requests, from
 * arrival through progress to expiry, withdrawal or completion. Most tests feed server messages
 * through receive, move the clock with play("wait ...") and look at which records are left.
 * Expired records are removed by timer passes that take one record each, so the waits are chosen
 * to fall between passes. The gift tests set up a delayed refusal first, then send the gift, and
 * let chat messages arrive before the refusal does.
 */
#include "neighborhood/chat/chat_fixture.h"

#include <limits>

namespace city::neighborhood {
namespace {

// Adds a shortcut for incoming help requests and a count of those listed. The count filters by
// type, so other records in the common list don't disturb it.
class chat_requests : public chat_test {
protected:
    /// A member's help request that ends in `seconds` of the server's clock.
    void receive_help_request(std::string_view member, int rmid, int seconds)
    {
        // The server's clock runs in milliseconds, so 2 seconds become now() + 2000. Each request
        // wants 5 units and brings no progress of its own.
        receive(R"("msg_type": 2, "item_id": 9001, "count": 5, "user_name": ")" + std::string(member) +
            R"(", "rmid": )" + std::to_string(rmid) + R"(, "expire_at": )" + std::to_string(now() + seconds * 1000) +
            R"(, "time": )" + std::to_string(now()));
    }
    int help_requests() const
    {
        return static_cast<int>(std::ranges::count(
            get_chat_manager()->get_common_messages().messages, message_types::help_request, &chat_message::type));
    }
};

// All three are due after 2 seconds, but a pass removes just one record and passes are about a
// second apart. That leaves 2 at 2.1 seconds, 1 at 3.1 and 0 at 4.1.
TEST_F(chat_requests, help_requests_that_end_together_leave_one_a_second)
{
    receive_help_request("2002", 1, 2);
    receive_help_request("3003", 2, 2);
    receive_help_request("4004", 3, 2);
    ASSERT_EQ(help_requests(), 3);
    play("wait 2100ms");
    EXPECT_EQ(help_requests(), 2);
    play("wait 1s");
    EXPECT_EQ(help_requests(), 1);
    play("wait 1s");
    EXPECT_EQ(help_requests(), 0);
}

// A member has one help request at a time, so the one with rmid 2 takes the place of rmid 1
// instead of standing beside it.
TEST_F(chat_requests, a_newer_help_request_of_a_member_replaces_the_older_and_a_withdrawal_removes_it)
{
    receive_help_request("2002", 1, 600);
    receive_help_request("2002", 2, 600);
    ASSERT_EQ(help_requests(), 1);
    EXPECT_EQ(common().messages[0].rmid, 2);
    open_window();
    mark();
    // The withdrawal brings no rmid. The member's id is enough to find the request.
    receive(R"("msg_type": 9, "user_name": "2002", "time": )" + std::to_string(now()));
    EXPECT_EQ(help_requests(), 0);
    EXPECT_EQ(traced("chat_window material_request_removed").size(), 1U);
    EXPECT_TRUE(common().messages.empty()) << "the withdrawal itself is not listed";
}

TEST_F(chat_requests, the_players_own_request_ends_with_the_cooldown)
{
    // The cooldown has to be set before the request arrives, because the message has no expire_at
    // and the chat takes the end from the cooldown. The division cuts now() to whole seconds: at
    // 1700000000400 the request ends at 1700000002000, 1.6 seconds later. The end is thus more
    // than 1 and at most 2 seconds away, so the request outlives the first wait but not the
    // second.
    chat().set_next_material_request_time(static_cast<double>(now() / 1000 + 2));
    receive(R"("msg_type": 2, "item_id": 9001, "count": 5, "user_name": "1001", "rmid": 9, "offline": true, "time": )" +
        std::to_string(now()));
    ASSERT_EQ(help_requests(), 1);
    EXPECT_EQ(common().messages[0].expire_at, (static_cast<double>(now() / 1000 + 2)) * 1000);
    play("wait 1s");
    EXPECT_EQ(help_requests(), 1);
    play("wait 2s");
    EXPECT_EQ(help_requests(), 0);
}

TEST_F(chat_requests, a_next_request_time_that_cannot_be_a_time_is_none)
{
    // The time is given in seconds. 1e16 would still fit a 64-bit integer, but as milliseconds it
    // is 1e19, beyond the limit of about 9.2e18.
    for (const char* time : {"1e300", "-1e300", "1e16"}) {
        SCOPED_TRACE(time);
        // A valid time is set first, so the 0 below shows that the bad value cleared it and not
        // that nothing had been set.
        chat().set_next_material_request_time(static_cast<double>(now() / 1000 + 60));
        play(std::string("state {\"country\": {\"neighborhoods\": {\"$next_material_request_time\": \"") + time +
            "\"}}}");
        EXPECT_EQ(chat().get_next_material_request_time(), 0);
        EXPECT_EQ(manager().get_next_material_request_left_msec(), 0);
        EXPECT_TRUE(logged("is not a time"));
    }
    // These two go in through the setter, past the parsing of the state, so the conversion to
    // milliseconds must cope with them as well.
    for (const double time : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        chat().set_next_material_request_time(time);
        EXPECT_EQ(manager().get_next_material_request_left_msec(), 0);
    }
    // A real time still counts down.
    play("state {\"country\": {\"neighborhoods\": {\"$next_material_request_time\": \"" +
        std::to_string(now() / 1000 + 60) + "\"}}}");
    // Cutting now() to seconds loses up to 999 ms, so a time 60 seconds ahead leaves between 59001
    // and 60000 ms.
    EXPECT_GT(manager().get_next_material_request_left_msec(), 59000);
}

TEST_F(chat_requests, while_the_window_is_open_a_forced_request_takes_the_old_one_away_through_it)
{
    // Sent while the window is closed, so that the only request the open window takes away is this
    // one.
    manager().send_local_help_request(9001);
    open_window();
    mark();
    chat().force_local_help_request(9002, manager());
    EXPECT_EQ(traced("chat_window material_request_removed").size(), 1U);
    EXPECT_EQ(traced("chat_window received").size(), 1U) << "the new request gets its cell";
    ASSERT_EQ(help_requests(), 1);
    EXPECT_EQ(common().messages[0].item_id, 9002);
    // The old request is already gone when the call returns. A pending position left over here
    // would point at the new request.
    EXPECT_EQ(common().delete_idx_message, 0);
}

// The request wants 5. At 4 the unit is counted and the call returns true; at 5 it returns false
// and the number stays. A member without a listed request also gets false.
TEST_F(chat_requests, a_unit_is_counted_only_while_the_request_wants_more)
{
    receive_help_request("2002", 1, 600);
    common().messages[0].current = 4;
    EXPECT_TRUE(manager().check_and_update_material_request_message("2002"));
    EXPECT_EQ(common().messages[0].current, 5);
    EXPECT_FALSE(manager().check_and_update_material_request_message("2002"));
    EXPECT_EQ(common().messages[0].current, 5);
    EXPECT_FALSE(manager().check_and_update_material_request_message("3003"));
}

// A refusal must not simply take one unit off. In the first round the player's gift makes 0 into 1
// and the chat then reports 1 for the gift of 3003; subtracting at the refusal would give 0 and
// lose that member's unit. The second round goes the same way from 1 to 2.
TEST_F(chat_requests, the_progress_that_the_chat_brings_while_a_gift_is_unanswered_stays_after_its_refusal)
{
    play("set barn clan_brick 2");
    receive_help_request("2002", 1, 600);
    // The member and the rmid stay the same, so this updates the listed request and does not start
    // a new one.
    const auto progress = [&](int current) {
        receive(R"("msg_type": 2, "item_id": 9001, "count": 5, "user_name": "2002", "rmid": 1, "decision": "3003", )"
                R"("current": )" +
            std::to_string(current) + R"(, "expire_at": )" + std::to_string(now() + 600000) + R"(, "time": )" +
            std::to_string(now()));
    };
    // Another member's gift, which the chat brings as the 1 that the player's own gift made too, and then one ahead
    // of it.
    for (const int brought : {1, 2}) {
        // The refusal is arranged before the gift is sent, and its delay of one second leaves time
        // for the chat's message to come first. The wait of 1500 ms below then takes the test past
        // it.
        play("server refuse neighborhood_commit_material_request after 1s");
        manager().send_commit_material_request(9001, "2002");
        play("expect sent neighborhood_commit_material_request member_id=2002");
        EXPECT_EQ(common().messages.back().current, brought);
        progress(brought);
        play("wait 1500ms");
        play("expect trace server refused neighborhood_commit_material_request");
        EXPECT_EQ(common().messages.back().current, brought);
    }
}

// The chat knows of 4 units and the player's gift makes it 5 of 5, a number that rests on an
// unanswered gift. Treating that as complete would drop a request which is back at 4 after the
// refusal.
TEST_F(chat_requests, a_request_that_only_the_players_refused_gift_filled_stays_listed_after_the_refusal)
{
    play("set barn clan_brick 2");
    const auto progress = [&](int current) {
        receive(R"("msg_type": 2, "item_id": 9001, "count": 5, "user_name": "2002", "rmid": 1, "decision": "3003", )"
                R"("current": )" +
            std::to_string(current) + R"(, "expire_at": )" + std::to_string(now() + 600000) + R"(, "time": )" +
            std::to_string(now()));
    };
    receive_help_request("2002", 1, 600);
    progress(4);
    // Taken before the gift, since neither the gift nor its refusal may change the number of
    // unread messages.
    const int unread = chat().get_common_messages_count();
    play("server refuse neighborhood_commit_material_request after 1s");
    manager().send_commit_material_request(9001, "2002");
    play("expect sent neighborhood_commit_material_request member_id=2002");
    // The chat brings the 4 again: with the player's gift the request reads full until the server refuses it.
    progress(4);
    play("wait 1500ms");
    play("expect trace server refused neighborhood_commit_material_request");
    ASSERT_EQ(help_requests(), 1) << "the request still wants one more";
    EXPECT_EQ(common().messages.back().current, 4);
    EXPECT_EQ(chat().get_common_messages_count(), unread);
}

// Here the server itself reports 5 of 5, so the request is complete. It must leave both the
// message list and the vector of help requests.
TEST_F(chat_requests, a_completed_request_leaves_the_list_at_once_while_the_window_is_closed)
{
    receive_help_request("2002", 1, 600);
    receive(
        R"("msg_type": 2, "item_id": 9001, "count": 5, "current": 5, "user_name": "2002", "rmid": 1, "decision": "3003", "expire_at": )" +
        std::to_string(now() + 600000) + R"(, "time": )" + std::to_string(now()));
    EXPECT_EQ(help_requests(), 0);
    EXPECT_TRUE(chat().get_help_request_vector().empty());
    // An update of a request that is not listed, and already complete, is dropped.
    receive(R"("msg_type": 2, "item_id": 9001, "count": 5, "current": 5, "user_name": "2002", "rmid": 1, "time": )" +
        std::to_string(now()));
    EXPECT_EQ(help_requests(), 0);
}

// A skin request belongs to its cell, here 3 and 4, and not to the member who made it. The request
// of 3003 therefore replaces that of 2002.
TEST_F(chat_requests, a_second_skin_request_for_a_cell_replaces_the_first_and_an_unlock_ends_it)
{
    const auto request = [this](std::string_view member) {
        receive(R"("msg_type": 24, "user_name": ")" + std::string(member) +
            R"(", "x": 3, "y": 4, "item_id": 9001, "n": "7", "expire_at": )" + std::to_string(now() + 600000) +
            R"(, "time": )" + std::to_string(now()));
    };
    request("2002");
    request("3003");
    ASSERT_EQ(common().messages.size(), 1U);
    EXPECT_EQ(common().messages[0].user_id, "3003");
    EXPECT_EQ(chat().get_request_skin_unlock_vector().size(), 1U);
    // The unlock names 2002 while the open request is from 3003; the cell alone ties them
    // together. The one record left in the list is the unlock itself.
    receive(R"("msg_type": 23, "user_name": "2002", "x": 3, "y": 4, "time": )" + std::to_string(now()));
    EXPECT_TRUE(chat().get_request_skin_unlock_vector().empty());
    EXPECT_EQ(common().messages.size(), 1U);
    EXPECT_EQ(common().messages[0].type, message_types::skin_ulocked);
}

TEST_F(chat_requests, a_cancel_goes_out_only_from_the_joined_room)
{
    const chat_message request{.user_id = "2002",
        .type = message_types::request_skin_unlock,
        .server_time = 1234,
        .item_id = 9001,
        .position_x = 3,
        .position_y = 4,
        .game_room_id = 200,
        .neighborhood_id = "7",
        .room_id = 7};
    mark();
    manager().send_cancel_unlock_skin(request);
    // The cancel uses the same msg_type as the request, 24, and repeats its member, cell and time,
    // with expire_at set to -1.
    EXPECT_EQ(traced("chat request com.orvikast.smartfox.Message"),
        std::vector<std::string>{"chat request com.orvikast.smartfox.Message x=3 game_room_id=200 time=1234 y=4 "
                                 "expire_at=-1 r=7 msg_type=24 user_name=2002 item_id=9001 n=7"});
    play("device offline\nchat lose");
    mark();
    manager().send_cancel_unlock_skin(request);
    EXPECT_TRUE(traced("chat request").empty());
    EXPECT_TRUE(logged("join chat required"));
}

// The first request ended a second ago and the second is the player's own, so neither may be
// listed. The third has 1.5 seconds left and stays until a pass after its end.
TEST_F(chat_requests, expired_join_requests_and_the_players_own_are_not_listed)
{
    receive(R"("msg_type": 5, "user_name": "5005", "expire_at": )" + std::to_string(now() - 1000) + R"(, "time": )" +
        std::to_string(now()));
    receive(R"("msg_type": 5, "user_name": "1001", "expire_at": )" + std::to_string(now() + 60000) + R"(, "time": )" +
        std::to_string(now()));
    EXPECT_TRUE(chat().get_managment_messages().messages.empty());
    receive(R"("msg_type": 5, "user_name": "5005", "expire_at": )" + std::to_string(now() + 1500) + R"(, "time": )" +
        std::to_string(now()));
    EXPECT_EQ(chat().get_managment_messages().messages.size(), 1U);
    EXPECT_EQ(manager().get_all_unread_message_count(), 1) << "the leader sees the join requests in the total";
    play("wait 2100ms");
    EXPECT_TRUE(chat().get_managment_messages().messages.empty());
}

TEST_F(chat_requests, the_passes_run_again_only_more_than_a_thousand_ticks_later)
{
    chat_message_list& list = chat().get_managment_messages();
    // An expire_at of 0 lies in the past, so both records are due from the start.
    for (const char* user : {"a", "b"})
        list.messages.push_back({.user_id = user, .type = message_types::join_request, .expire_at = 0});
    // The first pass runs only if this tick is more than 1000 past the previous one, hence the
    // large number.
    const millis tick = 1'000'000'000;
    chat().on_timer(tick);
    EXPECT_EQ(list.messages.size(), 1U) << "one record a pass";
    // The limit is strict: a difference of exactly 1000 does nothing, and 1001 removes the second
    // record.
    chat().on_timer(tick + 1000);
    EXPECT_EQ(list.messages.size(), 1U);
    chat().on_timer(tick + 1001);
    EXPECT_EQ(list.messages.size(), 0U);
}

} // namespace
} // namespace city::neighborhood
