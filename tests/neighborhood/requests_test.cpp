/*
 * Checks which requests the clan commands send, how they encode their parameters and how answers
 * and failures come back. The tests call the commands directly, let the game settle and read the
 * traced HTTP lines and bodies. Searches, info requests, the chat connection and the chest bank's
 * member list are covered, along with the cases in which nothing may be sent.
 */
#include "engine/model/game.h"
#include "engine/platform/friends.h"
#include "engine/platform/http.h"
#include "harness/game_test.h"

#include "neighborhood/chest_bank/chest_bank_commands.h"
#include "neighborhood/commands/neighborhood_commands.h"
#include "neighborhood/core/neighborhood_cache.h"
#include <gmock/gmock.h>

namespace city::neighborhood::neighborhood_commands {
namespace {

class clan_requests : public game_test {
protected:
    /// The body that a search with these parameters posts; nothing when it posts none.
    std::optional<std::string> posted_body(const search_params& params)
    {
        // Starts a new stretch of the trace, so that requests of an earlier search are not taken
        // for this one's.
        mark();
        send_search_command(&params);
        settle();
        if (traced("http POST").empty())
            return std::nullopt;
        // A POST without a body gives an empty text, which the callers can tell from no POST at
        // all.
        const std::vector<std::string> bodies = traced("http_body");
        return bodies.empty() ? "" : bodies.front().substr(std::string_view("http_body ").size());
    }
};

TEST_F(clan_requests, a_search_posts_only_the_filters_that_are_set)
{
    // The country "All" and an empty name are left out of the body, but a minimum of 0 is posted,
    // since being set is what counts and not being above zero.
    const std::pair<search_params, std::string_view> table[] = {
        {{.name = "", .country = "All"}, ""},
        {{.name = "", .min_users_count = 0}, "&min_users_count=0"},
        {{.name = "abc", .min_level = 5}, "&name=abc&min_level=5"},
        {{.name = "a b&c", .country = "Korea (South)", .access_type = 1, .min_users_count = 2, .max_users_count = 9},
            "&name=a%20b%26c&country=Korea%20%28South%29&access_type=1&min_users_count=2&max_users_count=9"},
    };
    for (const auto& [params, body] : table)
        EXPECT_EQ(posted_body(params), body) << body;
    // The name must be present even if it is empty; without it the search is not sent.
    EXPECT_EQ(posted_body({.country = "Ostria"}), std::nullopt) << "a search without a name";
}

TEST_F(clan_requests, a_friends_search_names_the_friends_clans_or_ends_at_once)
{
    friends_service& friends = framework().friends();
    EXPECT_EQ(get_friends_neighborhood_ids(), "7") << "two friends in one clan, one in none";
    // Clan 7 is already known from an earlier friend, so this friend adds only clan 9, although 9
    // is named first here.
    friends.set_game_friend_neighborhoods("2003", {"9", "7"});
    EXPECT_EQ(get_friends_neighborhood_ids(), "7,9") << "in the friends list's order, each once";
    // In the posted body the comma between the ids is encoded too, whereas the id lists in the
    // URLs below keep it.
    EXPECT_EQ(posted_body({.name = "", .friendly = true}), "&neighborhood_ids=7%2C9");

    // Once no friend has a clan, a friends search has nothing to look for.
    for (const std::string_view id : {"2002", "2003", "2004"})
        friends.set_game_friend_neighborhoods(id, {});
    mark();
    int completions = 0;
    const search_params params{.name = "", .friendly = true};
    send_search_command(&params, [&](const vorn_net_param_scripting* answer) {
        EXPECT_EQ(answer, nullptr);
        ++completions;
    });
    // Checked without settling first: the callback has already run, once and with a null answer.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(traced("http").empty());
}

TEST_F(clan_requests, query_values_are_encoded_so_that_none_adds_parameters)
{
    // The extra command must arrive as part of the id, as 7%26command%3Dfind, and not as a second
    // parameter.
    send_get_info_command("7&command=find");
    send_get_neighborhoods_infos_command("7,9&x=1");
    send_get_users_info_command("2002,2003");
    get_chat_connection_data({.balancer_url = "https://balancer.invalid", .neighborhood_id = "7", .user_id = "1001"});
    settle();
    const std::vector<std::string> lines = traced("http");
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0],
        "http POST https://game.invalid/neighborhoods?user_id=1001&iauth=***"
        "&neighborhood_id=7%26command%3Dfind&command=get_neighborhood_info");
    EXPECT_EQ(lines[1],
        "http GET https://game.invalid/neighborhoods?user_id=1001&iauth=***"
        "&neighborhood_ids=7,9%26x%3D1&command=find");
    EXPECT_EQ(lines[2],
        "http POST https://game.invalid/users?user_id=1001&iauth=***&command=get_users_info"
        "&user_ids=2002,2003");
    EXPECT_EQ(lines[3], "http POST https://balancer.invalid/get_connections_info?user_id=1001&neighborhood_id=7");
    // The trace shows iauth only as ***, and its value must not appear in the log either.
    EXPECT_FALSE(logged("sample-iauth"));
}

TEST_F(clan_requests, the_chest_banks_member_list_encodes_the_clan_and_the_chest_it_names)
{
    chest_bank::chest_bank_commands::user_list_request request;
    // Both the clan and the chest number carry characters that would split the query. The é
    // becomes the two UTF-8 bytes %C3%A9 and the space becomes %20.
    request.send_get_user_list("7&x=1#y%z é", "1&nd_chest_number=2", std::make_shared<chest_bank::user_list_callbacks>(), {});
    settle();
    EXPECT_EQ(traced("http"),
        std::vector<std::string>{"http POST https://game.invalid/neighborhood_chest?command=user_list&user_id=1001"
                                 "&iauth=***&neighborhood_id=7%26x%3D1%23y%25z%20%C3%A9"
                                 "&nd_chest_number=1%26nd_chest_number%3D2"});
}

TEST_F(clan_requests, missing_ids_send_nothing_and_only_the_clan_requests_say_so)
{
    int errors = 0;
    const http_handler count_error = [&](const vorn_net_param_scripting*) { ++errors; };
    send_get_info_command(std::nullopt, {}, count_error);
    send_get_neighborhoods_infos_command("", {}, count_error);
    // The text "nil" counts as a missing id, just like an empty one.
    send_get_users_info_command("nil", {}, count_error);
    send_get_users_info_command("", {}, count_error);
    get_chat_connection_data({.balancer_url = "https://balancer.invalid", .user_id = "1001"}, {}, count_error);
    // Without a server address even a valid id sends nothing.
    framework().backend_connection().game_server.clear();
    send_get_users_info_command("2002", {}, count_error);
    settle();
    // The two errors come from the clan requests at the top; the requests for users and for the
    // chat stay silent.
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(traced("http").empty());
}

TEST_F(clan_requests, the_answer_comes_back_in_the_request)
{
    std::string data;
    std::string url;
    // The fields are copied inside the callback, so the checks after settling do not need the
    // answer to live on.
    send_get_info_command("12", [&](const vorn_net_param_scripting* answer) {
        data = answer->data;
        url = answer->url;
    });
    settle();
    EXPECT_THAT(data, testing::HasSubstr("\"name\":\"Abc Harbour\""));
    EXPECT_THAT(url, testing::StartsWith("https://game.invalid/neighborhoods?"));

    bool failed = false;
    // Has to be set before the request goes out.
    play("http refuse /users");
    // A refused request calls the error handler with an answer, unlike the friends search above,
    // which completes with null.
    send_get_users_info_command(
        "2002", {}, [&](const vorn_net_param_scripting* answer) { failed = answer != nullptr; });
    settle();
    EXPECT_TRUE(failed);
}

} // namespace
} // namespace city::neighborhood::neighborhood_commands
