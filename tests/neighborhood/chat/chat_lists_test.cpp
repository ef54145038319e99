/*
 * Checks the chat's message lists as records: how they are filled, capped, counted as unread,
 * marked as read and emptied. The tests put records straight into a list or bring them in through
 * receive, then compare the records, the unread count, the read mark and the pending position
 * delete_idx_message. The read mark is also kept in the preferences, so some tests compare both
 * places. While the chat window is open a removal only becomes pending, and the window carries it
 * out; with the window closed the record goes at once.
 */
#include "engine/platform/http.h"
#include "engine/platform/preferences.h"
#include "neighborhood/chat/chat_fixture.h"

namespace city::neighborhood {
namespace {

// Only the id and the time differ between these records. remove_join_requests finds a record by
// the id, and the time decides where a record received later is placed among them.
chat_message join_request(std::string user_id, double server_time)
{
    // Long before it expires.
    return {.user_id = std::move(user_id),
        .type = message_types::join_request,
        .server_time = server_time,
        .expire_at = 1e15};
}

// The unread records are the newest ones, at the end of the list. With 3 unread among 10 they are
// positions 8, 9 and 10, so removing position 7 leaves the count at 3 and removing any of the
// others lowers it to 2.
TEST_F(chat_test, removing_one_of_the_unread_records_lowers_the_count)
{
    struct {
        // Counted from 1, like the ids "u1" to "u10" made from it.
        int position;
        int unread_after;
    } const cases[] = {{7, 3}, {8, 2}, {9, 2}, {10, 2}};
    for (const auto& [position, unread_after] : cases) {
        chat_message_list& list = chat().get_managment_messages();
        // Each case needs the same ten records and three unread again, since the case before has
        // removed a record and may have lowered the count.
        list.messages.clear();
        for (int index = 1; index <= 10; ++index)
            list.messages.push_back(join_request("u" + std::to_string(index), index));
        list.unread_message_count = 3;
        chat().remove_join_requests("u" + std::to_string(position));
        EXPECT_EQ(list.unread_message_count, unread_after) << position;
        EXPECT_EQ(list.messages.size(), 9U) << "the window is closed: the record goes at once";
    }
}

TEST_F(chat_test, a_line_goes_out_encoded_and_is_listed_once_and_its_echo_moves_only_the_read_mark)
{
    mark();
    EXPECT_TRUE(manager().send_message("hello"));
    EXPECT_EQ(traced("chat request com.orvikast.smartfox.Message"),
        std::vector<std::string>{"chat request com.orvikast.smartfox.Message m=aGVsbG8= msg_type=0 r=7"});
    ASSERT_EQ(common().messages.size(), 1U);
    EXPECT_EQ(common().messages[0].text, "hello");
    EXPECT_EQ(common().messages[0].user_id, "1001");
    // The line is listed and counted before any answer from the server. What the echo adds is the
    // read mark, checked below.
    EXPECT_EQ(common().unread_message_count, 1);
    settle();
    EXPECT_EQ(common().messages.size(), 1U) << "the echo is not listed again";
    EXPECT_EQ(common().last_read_message_time, common().messages[0].server_time);
    const std::string group = "neighborhood_" + framework().backend_connection().server_config_name_safe();
    // The mark is stored as a whole number. Without the cast std::to_string would format the
    // double with six decimals and the texts would not match.
    EXPECT_EQ(framework().preferences().get_string(group, "last_read_common_message_time"),
        std::to_string(static_cast<std::int64_t>(common().messages[0].server_time)));
}

TEST_F(chat_test, what_cannot_or_need_not_be_sent_is_not_listed)
{
    mark();
    EXPECT_FALSE(manager().send_message(""));
    EXPECT_TRUE(manager().send_message("   ")) << "blanks alone count as said";
    EXPECT_TRUE(traced("chat request").empty());
    EXPECT_TRUE(common().messages.empty());

    play("device offline\nchat lose");
    // A send that fails must leave no record behind, or the list would show a notice that never
    // went out.
    EXPECT_FALSE(manager().send_notification_message("tomorrow at nine"));
    EXPECT_TRUE(logged("join chat required"));
    EXPECT_TRUE(chat().get_notification_messages().messages.empty());
}

TEST_F(chat_test, a_full_list_drops_its_oldest_but_never_a_help_request_while_it_has_another_record)
{
    // The sample keeps 50 lines and 20 notices.
    chat_message_list& list = common();
    // The help request is given the lowest time, so by age alone it would be the first to go.
    list.messages.push_back({.user_id = "2002", .type = message_types::help_request, .server_time = 1, .rmid = 1});
    // These 49 lines have the times 4, 6, 8 and so on up to 100, which fills the list to exactly
    // 50.
    for (int index = 2; index <= 50; ++index)
        list.messages.push_back(
            {.user_id = "2002", .text = "old", .type = message_types::text, .server_time = 2.0 * index});
    receive(
        R"("msg_type": 0, "user_name": "2002", "m": ")" + encoded("new") + R"(", "time": )" + std::to_string(now()));
    ASSERT_EQ(list.messages.size(), 50U);
    EXPECT_EQ(list.messages.front().type, message_types::help_request);
    EXPECT_EQ(list.messages.back().text, "new");
    // The new line makes 51, so one record has to go. The help request at time 1 is passed over
    // and the line at time 4 is dropped, which moves the line at time 6 to index 1.
    EXPECT_EQ(list.messages[1].server_time, 6) << "the first line went";

    chat_message_list& notices = chat().get_notification_messages();
    // This list holds no help request, so plain age decides: the 21st notice pushes out the one at
    // time 1, and the one at time 2 becomes the front.
    for (int index = 1; index <= 20; ++index)
        notices.messages.push_back(
            {.user_id = "2002", .type = message_types::governor_changed, .server_time = 1.0 * index});
    receive(
        R"("msg_type": 1, "user_name": "2002", "m": ")" + encoded("notice") + R"(", "time": )" + std::to_string(now()));
    ASSERT_EQ(notices.messages.size(), 20U);
    EXPECT_EQ(notices.messages.front().server_time, 2);
}

TEST_F(chat_test, resetting_a_counter_moves_the_read_mark_unless_it_is_kept_and_writes_it_either_way)
{
    chat_message_list& list = chat().get_notification_messages();
    list.last_message_time = 500;
    list.last_read_message_time = 100;
    list.unread_message_count = 4;
    // With true the count is cleared but the mark stays at 100, and that 100 is still written to
    // the preferences. The manager's call below moves the mark up to last_message_time, 500.
    chat().reset_unread_notification_messages(true);
    EXPECT_EQ(list.unread_message_count, 0);
    EXPECT_EQ(list.last_read_message_time, 100);
    const std::string group = "neighborhood_" + framework().backend_connection().server_config_name_safe();
    EXPECT_EQ(framework().preferences().get_string(group, "last_read_notification_message_time"), "100");
    manager().reset_unread_notification_messages();
    EXPECT_EQ(list.last_read_message_time, 500);
    chat().reload_last_read_time_message();
    // Reloading reads the read mark only and leaves the time of the newest message alone.
    EXPECT_EQ(list.last_message_time, 500);
    // A damaged preference reads as no mark at all, and writing it back stays sound.
    for (const char* stored : {"soon", "1e300", "-1e300"}) {
        // "soon" is no number, while 1e300 is a number that no 64-bit integer can hold, and
        // converting such a double is undefined in C++. All three therefore have to become 0
        // before the mark is written back as an integer.
        framework().preferences().set_string(group, "last_read_notification_message_time", stored);
        chat().reload_last_read_time_message();
        EXPECT_EQ(list.last_read_message_time, 0) << stored;
        chat().reset_unread_notification_messages(true);
        EXPECT_EQ(framework().preferences().get_string(group, "last_read_notification_message_time"), "0");
    }
}

// A pending removal names its record.

TEST_F(chat_test, a_pending_removal_follows_its_record_and_a_second_one_carries_out_the_first)
{
    open_window();
    chat_message_list& list = chat().get_managment_messages();
    for (const char* user : {"a", "b", "c"})
        list.messages.push_back(join_request(user, 10));
    chat().remove_join_requests("b");
    // The pending position counts from 1, so 2 is "b" and 0 means that nothing is pending.
    EXPECT_EQ(list.delete_idx_message, 2);
    EXPECT_EQ(list.messages.size(), 3U) << "the window removes it";

    mark();
    chat().remove_join_requests("c");
    EXPECT_EQ(traced("chat_window remove_expired"), std::vector<std::string>{"chat_window remove_expired 3"});
    // There is room for one pending removal only, so "b" is taken out first. That moves "c" from
    // position 3 to 2, which is why delete_idx_message is 2 again although it now stands for
    // another record.
    EXPECT_EQ(user_ids(list), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(list.delete_idx_message, 2);

    // An earlier record arrives: the pending one moves down, and the window removes the right one.
    receive(R"("msg_type": 5, "user_name": "d", "time": 5, "expire_at": )" + std::to_string(now() + 60000));
    // "d" has time 5 and goes in front of the records with time 10, so the pending "c" moves to
    // position 3. A position left at 2 would have removed "a" instead.
    EXPECT_EQ(user_ids(list), (std::vector<std::string>{"d", "a"}));
}

TEST_F(chat_test, a_removal_left_pending_by_the_window_is_carried_out_once_it_has_gone_and_emptying_drops_it)
{
    open_window();
    chat_message_list& list = chat().get_managment_messages();
    for (const char* user : {"a", "b"})
        list.messages.push_back(join_request(user, 10));
    chat().remove_join_requests("a");
    // Closing leaves nobody to carry out the pending removal, so the chat does it itself as time
    // passes and sets the position back to 0.
    close_window();
    play("wait 1s");
    EXPECT_EQ(user_ids(list), std::vector<std::string>{"b"});
    EXPECT_EQ(list.delete_idx_message, 0);

    open_window();
    chat().remove_join_requests("b");
    chat().clean_messages();
    // "e" takes position 1, where "b" was pending. Had clean_messages kept that position, "e"
    // would be removed in its place.
    list.messages.push_back(join_request("e", 10));
    close_window();
    play("wait 1s");
    EXPECT_EQ(user_ids(list), std::vector<std::string>{"e"});
}

} // namespace
} // namespace city::neighborhood
