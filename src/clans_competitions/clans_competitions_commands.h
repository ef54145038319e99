#pragma once

#include "support/json.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The senders of the clan competition commands, and the requests and downloads of the tops.
namespace city::clans_competitions::clans_competitions_commands {

/// Each sender logs and sends nothing when a required argument is missing; the callbacks are the only answer.
void take_rewards(
    const std::optional<std::string>& cn_numbers_string, callback complete_callback = {}, callback error_callback = {});
void take_rewards_for_season(const std::optional<std::string>& cn_season_number,
    const std::optional<std::string>& reward_indexes_string, const std::optional<std::string>& neighborhood_id,
    callback complete_callback = {}, callback error_callback = {});
void take_extra_rewards_for_competition(
    const std::optional<std::string>& cn_number, callback complete_callback = {}, callback error_callback = {});
void set_client_user_flag(const std::optional<std::string>& flag_neighborhood_id,
    const std::optional<std::string>& flag_name, const std::optional<std::string>& flag_value,
    callback complete_callback = {}, callback error_callback = {});

/// How a request ends. `update_data_callback` gets the parsed reply of a success, and of "No top place" before
/// `no_top_place_callback`; an error reply reaches `error_callback`; `request_error_callback` hears of a request
/// that got no answer or could not be sent at all.
struct request_callbacks {
    std::function<void(json_view reply)> update_data_callback;
    callback request_error_callback;
    callback error_callback;
    callback no_top_place_callback;
};

void send_get_top_request(std::string_view neighborhood_id, std::string_view cn_number, std::string_view cn_group,
    std::string_view offset, request_callbacks callbacks);
void send_get_common_top_place_request(std::string_view neighborhood_id, request_callbacks callbacks);
void send_get_season_top_place_request(
    std::string_view neighborhood_id, std::string_view season_number, request_callbacks callbacks);
/// One POST to the game server, every argument in the query.
void create_post_request(std::string_view command, const std::vector<std::pair<std::string, std::string>>& query,
    request_callbacks callbacks, bool place_request);

/// The text of a downloaded top file, or `error_callback`.
struct download_callbacks {
    std::function<void(const std::string& text)> update_data_callback;
    callback error_callback;
};

void get_common_top(const std::optional<std::string>& last_calculated_state,
    const std::optional<std::string>& file_revision, download_callbacks callbacks);
void get_season_top(const std::optional<std::string>& last_calculated_state,
    const std::optional<std::string>& file_revision, download_callbacks callbacks);
void download_file(const std::string& file_name, const std::optional<std::string>& file_revision,
    const std::string& file_path, callback complete_callback, callback error_calback);

} // namespace city::clans_competitions::clans_competitions_commands
