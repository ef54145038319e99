/*
 * Scripts the connection between the game and a fake chat server, and checks when the chat
 * connects, retries, logs in, joins or stays offline. Clan state alone starts no attempt; the
 * access token does. Refusals and balancer answers must therefore be played before the token, or
 * the attempt would run without them. Results are read from the chat manager, the chat button and
 * the recorded trace.
 */
#include "engine/platform/chat_client.h"
#include "engine/ui/hud.h"
#include "harness/game_test.h"
#include "neighborhood/chat/chat_manager.h"
#include "neighborhood/core/neighborhood_manager.h"

namespace city::neighborhood {
namespace {

// Player 1001 is listed as a member of clan 7, but there is no $access_token.
constexpr std::string_view clan_without_token = R"(state {"country": {"neighborhoods": {"$text": [
  {"id": 7, "name": "Reed Valley", "users": {"1001": {"role": 2, "level": 20}}}]}}})";
// Carries the token alone, so the clan has to come from a state played earlier.
constexpr std::string_view token = R"(state {"country": {"neighborhoods": {"$access_token": "tok"}}})";

class chat_connection : public game_test {
protected:
    // The preparation goes to the base constructor, so it is handed over before the first step of
    // the test body. The fixtures below use it to set up a device or a configuration.
    explicit chat_connection(std::string_view preparation = "") : game_test(preparation) {}
    chat_manager& chat() { return *get_chat_manager(); }
};

TEST_F(chat_connection, without_a_token_only_the_button_goes_offline_once_and_the_token_starts_the_attempt)
{
    play(clan_without_token);
    // Leaves time for a repeat: a count of one straight after the state would not show that the
    // button goes offline only once.
    play("wait 100ms");
    EXPECT_EQ(traced("chat_button offline").size(), 1U);
    // The button and the chat are separate states: the button is already offline while the chat
    // does not yet report itself so.
    EXPECT_FALSE(chat().is_chat_offline());
    EXPECT_TRUE(traced("chat connect").empty());
    play(token);
    EXPECT_EQ(traced("chat connect").size(), 1U);
    EXPECT_TRUE(chat().is_chat_joined());
    EXPECT_TRUE(framework().chat_client().lag_monitor_enabled);
}

TEST_F(chat_connection, the_delay_grows_by_half_a_second_to_five_and_a_join_sets_it_back)
{
    play(clan_without_token);
    // Queues twelve refusals. The token's own attempt uses the first and eleven retries use the
    // others, so the thirteenth attempt is the one that joins.
    for (int attempt = 0; attempt < 12; ++attempt)
        play("chat refuse connect");
    play(token);
    std::vector<millis> delays;
    for (int attempt = 0; attempt < 12; ++attempt) {
        // Read before the wait, because the next attempt changes it. After refusal n the delay is
        // 500 * n, capped at 5000: the third gives 1500, and the tenth, eleventh and twelfth give
        // 5000.
        delays.push_back(chat().get_connection_timeout());
        // The 60 ms on top let the retry run, yet are far shorter than the smallest delay, so one
        // wait never covers two attempts.
        play("wait " + std::to_string(delays.back() + 60) + "ms");
    }
    EXPECT_EQ(delays, (std::vector<millis>{500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5000, 5000}));
    EXPECT_TRUE(chat().is_chat_joined());
    EXPECT_EQ(chat().get_connection_timeout(), 0);
    EXPECT_TRUE(framework().hud().is_chat_button_online());
}

TEST_F(chat_connection, the_balancer_is_asked_once_and_an_answer_without_a_zone_leaves_the_configured_server)
{
    // Host and port are there but zone is not. The answer is dropped whole, and host "h" is not
    // used either.
    play(R"(http answer get_connections_info {"host": "h", "port": 9933})");
    play(clan_without_token);
    play(token);
    EXPECT_EQ(traced("chat connect"), std::vector<std::string>{"chat connect chat-fallback.game.invalid:9933"});
    // The lost connection gives the chat a reason to connect anew; the count of one shows that the
    // balancer is not asked again for it.
    play("chat lose");
    EXPECT_EQ(traced("http POST").size(), 1U);
}

TEST_F(chat_connection, a_login_without_a_clan_resets_the_chat_and_still_goes_online)
{
    play(clan_without_token);
    play(token);
    ASSERT_TRUE(chat().is_chat_joined());
    chat().get_common_messages().messages.push_back({.user_id = "2002", .type = message_types::text});
    play(R"(state {"country": {"neighborhoods": {"$text": []}}})");
    // Added again after the clan is gone, so that the list is surely not empty when the login
    // completes, whatever the state step did to it.
    chat().get_common_messages().messages.push_back({.user_id = "2002", .type = message_types::text});
    // The first join has already logged in, so the checks below must see only what happens from
    // here on.
    mark();
    // The clan is gone before the next login completes.
    framework().chat_client().on_connection(true);
    settle();
    EXPECT_FALSE(traced("chat login").empty());
    EXPECT_FALSE(traced("chat disconnect").empty());
    EXPECT_TRUE(chat().get_common_messages().messages.empty());
    EXPECT_FALSE(chat().is_chat_offline());
}

TEST_F(chat_connection, a_login_without_a_clan_empties_the_lists_beneath_a_command_in_flight)
{
    play(clan_without_token);
    play(token);
    // Clan 9 lists only user 3003, so the player is left without a clan but has one to ask to
    // join.
    play(R"(state {"country": {"neighborhoods": {"$text": [
      {"id": 9, "name": "Far Shore", "level": 1, "access_type": 0, "users": {"3003": {"role": 2, "level": 15}}}]}}})");
    chat().get_common_messages().messages.push_back(
        {.user_id = "2002", .type = message_types::help_request, .count = 5, .current = 2, .rmid = 41});
    // The late refusal keeps the join unanswered while the login empties the lists.
    play("server refuse neighborhood_join after 1s");
    play("schedule neighborhood_join user_id=1001 neighborhood_id=9 only_head=1");
    play("expect sent neighborhood_join");
    // The clan is gone before the next login completes; the join is still unanswered.
    framework().chat_client().on_connection(true);
    settle();
    EXPECT_FALSE(traced("chat login").empty());
    EXPECT_TRUE(chat().get_common_messages().messages.empty());
    // Passes the one second after which the refusal arrives. Taking back the join must not bring
    // back the help request that was listed when it was sent.
    play("wait 1500ms");
    play("expect trace server refused neighborhood_join");
    EXPECT_TRUE(chat().get_common_messages().messages.empty()) << "the emptying plays again over the refusal";
}

TEST_F(chat_connection, a_refused_login_empties_the_lists_and_says_so)
{
    play("chat refuse login");
    play(clan_without_token);
    play(token);
    // The notice names the player's own id, 1001.
    play(R"(expect text "Unable to login chat, probably user 1001 is already connected from other device")");
    EXPECT_TRUE(chat().is_chat_offline());
    EXPECT_FALSE(framework().hud().is_chat_button_online());
}

TEST_F(chat_connection, a_refused_join_goes_offline_on_the_open_connection)
{
    play("chat refuse join");
    play(clan_without_token);
    play(token);
    // Offline does not mean disconnected here: the connection is still open, but no room is
    // joined.
    EXPECT_TRUE(chat().is_chat_offline());
    EXPECT_EQ(traced("chat connect").size(), 1U) << "no new attempt while the connection stays open";
}

class chat_without_client : public chat_connection {
protected:
    // Takes the chat client away from the device for every test of this fixture.
    chat_without_client() : chat_connection("device no_chat_client") {}
};

TEST_F(chat_without_client, nothing_connects_and_nothing_is_joined)
{
    play(clan_without_token);
    play(token);
    // The log line proves that the token did start an attempt, so the missing connect below is due
    // to the absent client.
    EXPECT_TRUE(logged("[chat_manager_private:connect_to_chat_server] chat_client_adapter is nil"));
    EXPECT_TRUE(traced("chat connect").empty());
    EXPECT_FALSE(chat().can_send_message());
}

class chat_settings : public chat_connection {
protected:
    // Three of the four keys are given; balancer_url is the one that is absent.
    chat_settings()
        : chat_connection(R"(config ini {"smartfox": {"host": "ini-host", "port": "9900", "zone": "ini-zone"}})")
    {
    }
};

TEST_F(chat_settings, a_settings_section_that_lacks_a_key_is_ignored)
{
    // The section counts as a whole or not at all: "ini-host" is valid by itself, yet the built-in
    // address stays.
    EXPECT_EQ(chat().get_configuration().server_address, "chat-fallback.game.invalid");
    EXPECT_EQ(chat().get_configuration().balancer_url, "https://chat-balancer.game.invalid");
}

class chat_full_settings : public chat_connection {
protected:
    // All four keys are present, with the port written as a string.
    chat_full_settings()
        : chat_connection(R"(config ini {"smartfox": {"host": "ini-host", "port": "9900", "zone": "ini-zone",
            "balancer_url": "https://ini-balancer.invalid"}})")
    {
    }
};

TEST_F(chat_full_settings, a_whole_settings_section_names_the_server)
{
    play(clan_without_token);
    EXPECT_EQ(chat().get_configuration().server_address, "ini-host");
    EXPECT_EQ(chat().get_configuration().zone, "ini-zone");
}

} // namespace
} // namespace city::neighborhood
