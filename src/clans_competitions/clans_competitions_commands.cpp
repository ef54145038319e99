/*
 * Turns clan competition actions into engine commands, and sends the requests and file downloads
 * for the tops. A reward or flag action checks its optional arguments, creates its command and
 * gives it to one helper that attaches both callbacks and schedules it. Page and place requests
 * share one POST function, and their replies are sorted into success, no place or error before a
 * callback runs. The common and season tops are downloaded to a file first, and their text is then
 * read back from it. Nothing is kept here between calls: what a later reply needs travels inside
 * the captured callbacks.
 */
#include "clans_competitions/clans_competitions_commands.h"

#include "clans_competitions/clans_competitions_records.h"
#include "clans_competitions/clans_competitions_utils.h"
#include "clans_competitions/commands/clans_competitions_command_set_client_user_flag.h"
#include "clans_competitions/commands/clans_competitions_command_take_extra_rewards_for_competition.h"
#include "clans_competitions/commands/clans_competitions_command_take_rewards.h"
#include "clans_competitions/commands/clans_competitions_command_take_rewards_for_season.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/http.h"
#include "engine/startup/startup_platform.h"

namespace city::clans_competitions::clans_competitions_commands {
namespace {

constexpr std::string_view request_path = "/competitions_of_neighborhoods";
constexpr std::string_view no_top_place = "No top place";

constexpr prefixed_error log_error{"[clans_competitions] [clans_competitions_commands] "};

// The callbacks are attached before the command is moved into `schedule`, since nothing is left
// here to attach them to afterwards.
void send(vorn_command command, callback complete_callback, callback error_callback)
{
    command.append_complete_callback(std::move(complete_callback));
    command.append_error_callback(std::move(error_callback));
    schedule(std::move(command));
}

// Sorts a reply that did arrive. An object without an `error` member is a success; a body that is
// not JSON, or is JSON but no object, ends as an error, just as a named error does.
void on_reply(const vorn_net_param_scripting& reply, const request_callbacks& callbacks, bool place_request)
{
    const auto parsed = json_value::parse(reply.data);
    // When the body did not parse, an empty view stands in, so the checks below can read `error`
    // without touching an empty optional.
    const json_view error = parsed ? (*parsed)["error"] : json_view();
    if (parsed && parsed->view().is_object() && !error) {
        call_if_set(callbacks.update_data_callback, parsed->view());
        return;
    }
    // For {"error": "No top place"} a place request gets the reply and then the callback for no
    // place, while a group top request with the very same reply falls through to `error_callback`.
    if (parsed && place_request && error.text() == no_top_place) {
        call_if_set(callbacks.update_data_callback, parsed->view());
        call_if_set(callbacks.no_top_place_callback);
        return;
    }
    log_error("[create_post_request] error reply {}", reply.data);
    call_if_set(callbacks.error_callback);
}

void download_top(const std::string& file_name, const std::string& file_path,
    const std::optional<std::string>& file_revision, download_callbacks callbacks)
{
    clans_competitions_utils::validate_directory();
    // The path and the text callback are copied into the closure, because the parameters may be
    // gone by the time the download ends.
    auto on_complete = [file_path, on_text = callbacks.update_data_callback] {
        const auto text = documents().read_text_file(file_path);
        // A file that cannot be read is passed on as empty text and not as an error, so the
        // receiver must be ready for text that holds no top.
        call_if_set(on_text, text.value_or(""));
    };
    download_file(file_name, file_revision, file_path, std::move(on_complete), std::move(callbacks.error_callback));
}

} // namespace

void take_rewards(
    const std::optional<std::string>& cn_numbers_string, callback complete_callback, callback error_callback)
{
    if (!cn_numbers_string)
        return log_error("[take_rewards] invalid cn_numbers_string");
    send(clans_competitions_command_take_rewards::create(*cn_numbers_string), std::move(complete_callback),
        std::move(error_callback));
}

void take_rewards_for_season(const std::optional<std::string>& cn_season_number,
    const std::optional<std::string>& reward_indexes_string, const std::optional<std::string>& neighborhood_id,
    callback complete_callback, callback error_callback)
{
    // The clan id is the one argument that may be missing: it then goes into the command as an
    // empty string, while a missing season or index list stops the call.
    if (!cn_season_number || !reward_indexes_string)
        return log_error("[take_rewards_for_season] invalid cn_season_number or reward_indexes_string");
    send(clans_competitions_command_take_rewards_for_season::create(
             *cn_season_number, *reward_indexes_string, neighborhood_id.value_or("")),
        std::move(complete_callback), std::move(error_callback));
}

void take_extra_rewards_for_competition(
    const std::optional<std::string>& cn_number, callback complete_callback, callback error_callback)
{
    if (!cn_number)
        return log_error("[take_extra_rewards_for_competition] invalid cn_number");
    send(clans_competitions_command_take_extra_rewards_for_competition::create(*cn_number),
        std::move(complete_callback), std::move(error_callback));
}

void set_client_user_flag(const std::optional<std::string>& flag_neighborhood_id,
    const std::optional<std::string>& flag_name, const std::optional<std::string>& flag_value,
    callback complete_callback, callback error_callback)
{
    // Absent and empty differ here: an empty `flag_value` is sent, an absent one stops the call.
    if (!flag_neighborhood_id || !flag_name || !flag_value)
        return log_error("[set_client_user_flag] invalid arguments");
    send(clans_competitions_command_set_client_user_flag::create(*flag_neighborhood_id, *flag_name, *flag_value),
        std::move(complete_callback), std::move(error_callback));
}

void create_post_request(std::string_view command, const std::vector<std::pair<std::string, std::string>>& query,
    request_callbacks callbacks, bool place_request)
{
    const std::string& server = framework().backend_connection().game_server;
    // Without a server the caller hears of it through the same callback as for a failed request,
    // but before this function returns.
    if (server.empty()) {
        log_error("[create_post_request] no game server");
        call_if_set(callbacks.request_error_callback);
        return;
    }
    // Every value is encoded, so that none can change the request.
    std::string url = fmt::format("{}{}?command={}", server, request_path, percent_encode(command));
    // Keys are written as they stand, so callers must pass names that already fit a query. A value
    // such as a&b becomes a%26b and stays one argument.
    for (const auto& [key, value] : query)
        url += fmt::format("&{}={}", key, percent_encode(value));

    // Both closures below need the callbacks, and they outlive this function, so they share one
    // set that lives until the request is done with.
    auto shared = std::make_shared<request_callbacks>(std::move(callbacks));
    framework().http_service().download(url,
        {
            .async = true,
            .method = "POST",
            .complete_callback =
                [shared, place_request](
                    const vorn_net_param_scripting& reply) { on_reply(reply, *shared, place_request); },
            .error_calback =
                [shared](const vorn_net_param_scripting&) {
                    log_error("[create_post_request] the request failed");
                    call_if_set(shared->request_error_callback);
                },
        });
}

// `offset` is the number of rows already held, as text: "0" asks for the first page.
void send_get_top_request(std::string_view neighborhood_id, std::string_view cn_number, std::string_view cn_group,
    std::string_view offset, request_callbacks callbacks)
{
    create_post_request("get_top",
        {{"user_id", game().user_id}, {"iauth", framework().backend_connection().access_token},
            {"neighborhood_id", std::string(neighborhood_id)}, {"cn_number", std::string(cn_number)},
            {"cn_group", std::string(cn_group)}, {"offset", std::string(offset)}},
        std::move(callbacks), false);
}

// The final `true` lets a clan without a place end in `no_top_place_callback` instead of as an
// error.
void send_get_common_top_place_request(std::string_view neighborhood_id, request_callbacks callbacks)
{
    create_post_request("get_common_top_place",
        {{"user_id", game().user_id}, {"iauth", framework().backend_connection().access_token},
            {"neighborhood_id", std::string(neighborhood_id)}},
        std::move(callbacks), true);
}

void send_get_season_top_place_request(
    std::string_view neighborhood_id, std::string_view season_number, request_callbacks callbacks)
{
    create_post_request("get_season_top_place",
        {{"user_id", game().user_id}, {"iauth", framework().backend_connection().access_token},
            {"neighborhood_id", std::string(neighborhood_id)}, {"cn_season_number", std::string(season_number)}},
        std::move(callbacks), true);
}

// One name, made from the state and the revision, serves both as the local file's name and as the
// name asked of the server, so the two must not be built apart.
void get_common_top(const std::optional<std::string>& last_calculated_state,
    const std::optional<std::string>& file_revision, download_callbacks callbacks)
{
    const std::string name = clans_competitions_utils::get_common_top_file_name(last_calculated_state, file_revision);
    download_top(
        name, clans_competitions_utils::get_base_common_top_file_path(name), file_revision, std::move(callbacks));
}

void get_season_top(const std::optional<std::string>& last_calculated_state,
    const std::optional<std::string>& file_revision, download_callbacks callbacks)
{
    const std::string name = clans_competitions_utils::get_season_top_file_name(last_calculated_state, file_revision);
    download_top(
        name, clans_competitions_utils::get_base_seasons_top_file_path(name), file_revision, std::move(callbacks));
}

void download_file(const std::string& file_name, const std::optional<std::string>& file_revision,
    const std::string& file_path, callback complete_callback, callback error_calback)
{
    // The revision goes into the address, so it is checked before one is built. A missing revision
    // is allowed and handed on as missing.
    if (file_revision && !clans_competitions_utils::is_safe_revision(*file_revision)) {
        log_error("[download_file] refused the file revision of {}", file_name);
        call_if_set(error_calback);
        return;
    }
    const auto address = clans_competitions_utils::get_competition_net_path(file_name, file_revision);
    if (!address) {
        log_error("[download_file] no competition_top_server for {}", file_name);
        call_if_set(error_calback);
        return;
    }
    conlog("[clans_competitions] [clans_competitions_commands] [download_file] start {}", file_name);
    // Success brings no data, just a file at `file_path`; `complete_callback` has to read it from
    // there.
    framework().http_service().download_file({
        .net_path = *address,
        .file_path = file_path,
        .complete_callback =
            [file_name, on_complete = std::move(complete_callback)] {
                conlog("[clans_competitions] [clans_competitions_commands] [download_file] complete {}", file_name);
                call_if_set(on_complete);
            },
        .error_calback =
            [file_name, on_error = std::move(error_calback)] {
                log_error("[download_file] failed {}", file_name);
                call_if_set(on_error);
            },
    });
}

} // namespace city::clans_competitions::clans_competitions_commands
