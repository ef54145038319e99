/*
 * Runs the chat client against the harness's simulated chat, with no real server behind it. Each
 * test sets the client's callbacks first and then calls `connect`; the login goes out from the
 * connection callback, and the join, where there is one, from the login callback. `settle` lets
 * the pending answers arrive before anything is checked. What the callbacks gather, a list of
 * lines or a count of failures, is compared at the end.
 */
#include "engine/platform/chat_client.h"
#include "harness/game_test.h"

namespace city {
namespace {

using chat_link_test = game_test;

TEST_F(chat_link_test, a_member_connects_logs_in_joins_and_hears_the_room_with_its_history)
{
    chat_client_adapter& client = framework().chat_client();
    std::vector<std::string> heard;
    // The callbacks stay set on the client, so the second `connect` below logs in and joins again
    // without further code.
    client.connection_completed_action = [&] {
        heard.push_back("connected");
        client.login_with_params("1001", "", "clans", chat_extension_params().add_string("at", "secret-token"));
    };
    client.login_completed_action = [&] {
        heard.push_back("logged in");
        // The parameters are a temporary that lives until the end of this statement, so the
        // pointer is good only during the call.
        client.send_extension_request("com.orvikast.smartfox.JoinOrCreateRoom",
            &chat_extension_params().add_string("n", "7").add_string("p", "").add_boolean("sp", false));
    };
    client.chat_join_completed_action = [&] { heard.push_back("joined " + std::to_string(client.room_id)); };
    // The suffix tells a message replayed from the room's history from one heard live.
    client.set_extension_response_callback([&](const chat_extension_response& response) {
        heard.push_back(response.params.get_string("user_name") + ": " + response.params.get_string("m") +
            (response.params.get_boolean("offline") ? " (offline)" : ""));
    });

    client.connect("chat.invalid", "9933");
    settle();
    play(R"(chat receive {"params": {"user_name": "2002", "m": "aGk=", "msg_type": 0}})");
    client.send_extension_request(
        "com.orvikast.smartfox.Message", &chat_extension_params().add_string("m", "eW8=").add_integer("msg_type", 0));
    settle();
    EXPECT_EQ(heard, (std::vector<std::string>{"connected", "logged in", "joined 7", "2002: aGk=", "1001: eW8="}));
    // Counted before the second `connect`, which logs in again.
    EXPECT_TRUE(traced("chat login 1001 zone=clans at=***").size() == 1) << "the token is never shown";
    EXPECT_FALSE(logged("secret-token"));

    heard.clear();
    play("chat lose");
    EXPECT_FALSE(client.connection_completed);
    client.connect("chat.invalid", "9933");
    settle();
    EXPECT_EQ(heard,
        (std::vector<std::string>{
            "connected", "logged in", "joined 7", "2002: aGk= (offline)", "1001: eW8= (offline)"}));
}

TEST_F(chat_link_test, a_member_who_logged_out_no_longer_speaks_in_the_room)
{
    chat_client_adapter& client = framework().chat_client();
    std::vector<std::string> heard;
    client.connection_completed_action = [&] { client.login_with_params("1001", "", "clans", {}); };
    client.login_completed_action = [&] {
        client.send_extension_request(
            "com.orvikast.smartfox.JoinOrCreateRoom", &chat_extension_params().add_string("n", "7"));
    };
    client.set_extension_response_callback(
        [&](const chat_extension_response& response) { heard.push_back(response.params.get_string("m")); });
    client.connect("chat.invalid", "9933");
    settle();
    // Settles after each message, so that an echo of "after" would be in `heard` by the time of
    // the check.
    const auto say = [&](std::string_view text) {
        client.send_extension_request("com.orvikast.smartfox.Message", &chat_extension_params().add_string("m", text));
        settle();
    };

    say("before");
    client.logout();
    say("after");
    EXPECT_EQ(heard, (std::vector<std::string>{"before"}));
}

TEST_F(chat_link_test, a_refused_login_and_a_connection_without_internet_fail)
{
    chat_client_adapter& client = framework().chat_client();
    int failures = 0;
    client.connection_completed_action = [&] { client.login_with_params("1001", "", "clans", {}); };
    client.login_failed_action = [&] { ++failures; };
    client.connection_failed_action = [&] { ++failures; };
    // Must come before `connect`, since the login is sent as soon as the connection completes.
    play("chat refuse login");
    client.connect("chat.invalid", "9933");
    settle();
    play("device offline");
    client.connect("chat.invalid", "9933");
    settle();
    // One failure from the refused login and one from the connection tried offline.
    EXPECT_EQ(failures, 2);
}

} // namespace
} // namespace city
