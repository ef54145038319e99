// The clans' requests to the game server's side services and to the chat's balancer.

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/friends.h"
#include "engine/platform/http.h"
#include "neighborhood/commands/neighborhood_commands.h"
#include "neighborhood/core/neighborhood_cache.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "support/text.h"

namespace city::neighborhood::neighborhood_commands {
namespace {

// The search form treats this text as no choice of country and leaves the parameter out.
constexpr std::string_view all_countries = "All";
constexpr int any_access_type = -1;

/// "name=value" pairs of a query, in the order given.
using query = std::initializer_list<std::pair<std::string_view, std::string_view>>;

/// The address with its query; every value is percent-encoded, so that none can add parameters of its own.
std::string address(std::string_view base, std::string_view path, query parameters, std::string_view raw_last = {})
{
    // With "user_id" set to "7" and raw_last "user_ids=1,2" the path "/users" becomes
    // "/users?user_id=7&user_ids=1,2".
    std::string url = std::string(base) + std::string(path);
    char separator = '?';
    for (const auto& [name, value] : parameters) {
        url += separator;
        url += std::string(name) + "=" + percent_encode(value);
        separator = '&';
    }
    // The last part goes in as it stands, so the caller has to encode it first. With no parameters
    // before it, the separator is still '?', and it opens the query itself.
    if (!raw_last.empty())
        url += separator + std::string(raw_last);
    return url;
}

std::string game_server_address(std::string_view path, query parameters)
{
    return address(framework().backend_connection().game_server, path, parameters);
}

/// The ids of a comma list, each percent-encoded, the commas kept.
std::string encoded_id_list(std::string_view ids)
{
    std::string encoded;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = ids.find(',', start);
        // Without a further comma the count is npos less start, which substr cuts to the end of
        // the text. Empty pieces stay in place, so "1,,2" keeps both its commas.
        encoded += percent_encode(ids.substr(start, comma - start));
        if (comma == std::string_view::npos)
            return encoded;
        encoded += ',';
        start = comma + 1;
    }
}

const std::string& user_id()
{
    return game().user_id;
}

const std::string& iauth()
{
    return framework().backend_connection().access_token;
}

// True means that the request was handed to the http service, not that it succeeded: the outcome
// comes later through one of the handlers. On false neither handler runs.
bool send_request(std::string_view method, std::string_view url, std::optional<std::string> request_params,
    http_handler on_complete, http_handler on_error)
{
    if (framework().backend_connection().game_server.empty())
        return false;
    // The call is asynchronous, so the handlers are moved into the callbacks and outlive this
    // function. They take the answer by pointer because the send functions below also call them
    // with null when no request was made.
    framework().http_service().download(url,
        {.async = true,
            .method = std::string(method),
            .request_params = std::move(request_params).value_or(""),
            .complete_callback =
                [on_complete = std::move(on_complete)](const vorn_net_param_scripting& answer) {
                    // A caller may pass an empty handler; it is skipped, not called.
                    if (on_complete)
                        on_complete(&answer);
                },
            .error_calback =
                [on_error = std::move(on_error)](const vorn_net_param_scripting& answer) {
                    if (on_error)
                        on_error(&answer);
                }});
    return true;
}

// The name must be set, which send_search_command checks before it calls. A filter that is not set
// is left out: the name "abc" with a lowest level of 5 and nothing else chosen gives
// "&name=abc&min_level=5".
std::string search_form(const search_params& params)
{
    std::string body;
    if (!params.name->empty())
        body = add_post_request_param(body, "name", *params.name);
    if (params.country && !params.country->empty() && *params.country != all_countries)
        body = add_post_request_param(body, "country", *params.country);
    if (params.access_type != any_access_type)
        body = add_post_request_param(body, "access_type", params.access_type);
    // The counts and levels are tested for being set, not for their value, so a limit of 0 is
    // still sent.
    if (params.min_users_count)
        body = add_post_request_param(body, "min_users_count", *params.min_users_count);
    if (params.min_level)
        body = add_post_request_param(body, "min_level", *params.min_level);
    if (params.max_users_count)
        body = add_post_request_param(body, "max_users_count", *params.max_users_count);
    return body;
}

} // namespace

void create_post_request(
    std::string_view url, std::optional<std::string> request_params, http_handler on_complete, http_handler on_error)
{
    // The result is dropped: without a game server address the caller hears nothing, through
    // neither handler.
    send_request("POST", url, std::move(request_params), std::move(on_complete), std::move(on_error));
}

void create_get_request(
    std::string_view url, std::optional<std::string> request_params, http_handler on_complete, http_handler on_error)
{
    send_request("GET", url, std::move(request_params), std::move(on_complete), std::move(on_error));
}

std::string game_server_url(
    std::string_view path, std::initializer_list<std::pair<std::string_view, std::string_view>> query)
{
    return game_server_address(path, query);
}

// Each parameter brings its own "&", the first one too, so a form built from an empty text begins
// with "&". The value is encoded but the name is not, so names have to be plain text.
std::string add_post_request_param(std::string request_params, std::string_view name, const text_value& value)
{
    return request_params + "&" + std::string(name) + "=" + percent_encode(value.text());
}

// One clan for each friend, the first of his profile, with repeats dropped and the friends' order
// kept: friends in "5", "7" and "5" give "5,7". Friends without a profile or a clan are passed
// over, and the text is empty when none is left.
std::string get_friends_neighborhood_ids()
{
    const friends_service& friends = framework().friends();
    std::vector<std::string> ids;
    for (const std::string& friend_id : friends.get_friends()) {
        const game_friend* profile = friends.get_game_friend(friend_id);
        if (!profile || profile->get_neighborhoods().empty())
            continue;
        const std::string& first = profile->get_neighborhoods().front();
        if (std::ranges::find(ids, first) == ids.end())
            ids.push_back(first);
    }
    return join(ids, ",");
}

void send_search_command(const search_params* params, http_handler on_complete, http_handler on_error)
{
    // Neither handler runs here. An empty name passes, and the form then leaves it out; only a
    // name that is not set stops the search.
    if (!params || !params->name || !neighborhood_utils::get_neighborhood_manager())
        return;
    std::string body = search_form(*params);
    if (params->friendly.value_or(false)) {
        const std::string friends_clans = get_friends_neighborhood_ids();
        // Without the ids the form would no longer be limited to friends' clans, so nothing is
        // sent. The search ends as complete with a null answer, which on_complete must be ready
        // for.
        if (friends_clans.empty()) {
            vrblog("neighborhood", "[send_search_command] no friend is in a neighborhood");
            if (on_complete)
                on_complete(nullptr);
            return;
        }
        // The list is encoded as one value here, unlike in encoded_id_list, which encodes each id
        // and leaves the commas.
        body = add_post_request_param(body, "neighborhood_ids", friends_clans);
    }
    create_post_request(
        game_server_address("/neighborhoods", {{"user_id", user_id()}, {"iauth", iauth()}, {"command", "find"}}),
        std::move(body), std::move(on_complete), std::move(on_error));
}

void send_get_info_command(
    std::optional<std::string_view> neighborhood_id, http_handler on_complete, http_handler on_error)
{
    // The error handler runs before this function returns, with a null answer.
    if (!neighborhood_id || neighborhood_id->empty()) {
        errlog("[neighborhood_commands:send_get_info_command] neighborhood_id is nil");
        if (on_error)
            on_error(nullptr);
        return;
    }
    create_post_request(game_server_address("/neighborhoods",
                            {{"user_id", user_id()}, {"iauth", iauth()}, {"neighborhood_id", *neighborhood_id},
                                {"command", "get_neighborhood_info"}}),
        std::nullopt, std::move(on_complete), std::move(on_error));
}

void send_get_neighborhoods_infos_command(
    std::optional<std::string_view> neighborhood_ids, http_handler on_complete, http_handler on_error)
{
    if (!neighborhood_ids || neighborhood_ids->empty()) {
        errlog("[neighborhood_commands:send_get_neighborhoods_infos_command] neighborhood_ids is empty");
        if (on_error)
            on_error(nullptr);
        return;
    }
    // The ids are passed as the raw last part so that their commas stay. The command follows them
    // with "&", since user_id has already opened the query: "5,7" ends the address with
    // "neighborhood_ids=5,7&command=find".
    const std::string url =
        address(framework().backend_connection().game_server, "/neighborhoods",
            {{"user_id", user_id()}, {"iauth", iauth()}}, "neighborhood_ids=" + encoded_id_list(*neighborhood_ids)) +
        "&command=find";
    create_get_request(url, std::nullopt, std::move(on_complete), std::move(on_error));
}

void send_get_users_info_command(
    std::optional<std::string_view> user_ids, http_handler on_complete, http_handler on_error)
{
    // The text "nil" counts as no ids. Unlike the clan requests above, this one returns without
    // calling the error handler or writing to the log.
    if (!user_ids || user_ids->empty() || *user_ids == "nil")
        return;
    const std::string url = address(framework().backend_connection().game_server, "/users",
        {{"user_id", user_id()}, {"iauth", iauth()}, {"command", "get_users_info"}},
        "user_ids=" + encoded_id_list(*user_ids));
    create_post_request(url, std::nullopt, std::move(on_complete), std::move(on_error));
}

// The ids come from the parameters, not from the running game, and the address carries no access
// token. When false is returned no handler has run or will run, so the caller must act on the
// result.
bool get_chat_connection_data(const chat_connection_params& params, http_handler on_complete, http_handler on_error)
{
    if (!params.balancer_url || !params.user_id || !params.neighborhood_id) {
        errlog("[neighborhood_commands:get_chat_connection_data] balancer_url, user_id or neighborhood_id is missing");
        return false;
    }
    return send_request("POST",
        address(*params.balancer_url, "/get_connections_info",
            {{"user_id", *params.user_id}, {"neighborhood_id", *params.neighborhood_id}}),
        std::nullopt, std::move(on_complete), std::move(on_error));
}

} // namespace city::neighborhood::neighborhood_commands
