#pragma once

#include "neighborhood/records/neighborhood_records.h"
#include "support/geometry.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {
struct rule_verdict;
class text_value;
struct vorn_net_param_scripting;
} // namespace city
namespace city::neighborhood {
struct search_params;
}

/// Every clan action that changes the game goes out through here as one command. A sender checks what it needs, builds
/// the command, hands it the caller's callbacks and schedules it; a missing value calls the error callback and sends
/// nothing.
namespace city::neighborhood::neighborhood_commands {

/// What taking an order needs: the order house, its slot, and the objects that give access to it.
struct get_order_params {
    std::optional<object_id> item_id;
    std::optional<std::string> klass;
    std::optional<std::int64_t> order_index;
    std::optional<std::int64_t> order_version;
    std::optional<std::string> item_ids; ///< Of the administration house only.
    std::optional<std::string> neighborhood_id;
};

/// What the creation's rules answer of founding this clan now, asked without sending anything.
rule_verdict ask_create_rules(const neighborhood_info& record);
void send_create_command(const neighborhood_info* record, callback on_complete = {}, callback on_error = {});
/// Only what the record has goes out, besides its id.
void send_change_command(const neighborhood_patch* record, callback on_complete = {}, callback on_error = {});
void send_join_command(std::string_view neighborhood_id, callback on_complete = {}, callback on_error = {});
void send_join_request_command(const neighborhood_info* record, callback on_complete = {}, callback on_error = {});
void send_leave_command(std::string_view neighborhood_id, callback on_complete = {}, callback on_error = {});
void send_kick_command(
    std::string_view neighborhood_id, std::string_view memeber_id, callback on_complete = {}, callback on_error = {});
void send_accept_kick_command(callback on_complete = {}, callback on_error = {});
void send_change_role_command(std::string_view neighborhood_id, std::string_view member_id, std::optional<int> role,
    callback on_complete = {}, callback on_error = {});
void send_invite_request_command(
    std::string_view neighborhood_id, std::string_view member_id, callback on_complete = {}, callback on_error = {});
void send_accept_join_request(
    std::string_view neighborhood_id, std::string_view member_id, callback on_complete = {}, callback on_error = {});
void send_reject_join_request(
    std::string_view neighborhood_id, std::string_view member_id, callback on_complete = {}, callback on_error = {});
void send_accept_request_command(
    std::string_view neighborhood_id, std::string_view member_id, callback on_complete = {}, callback on_error = {});
void send_reject_request_command(
    std::string_view neighborhood_id, std::string_view member_id, callback on_complete = {}, callback on_error = {});
void send_accept_invite_command(std::string_view neighborhood_id, callback on_complete = {}, callback on_error = {});
void send_reject_invite_command(std::string_view neighborhood_id, callback on_complete = {}, callback on_error = {});
/// An empty list sends nothing and calls nothing; a missing one calls the error callback.
void send_fetch_friends_command(std::string_view neighborhood_id, std::optional<std::string_view> friend_ids,
    callback on_complete = {}, callback on_error = {});
/// True when the command was scheduled. The timeout is in seconds and may have a fraction.
bool create_neighborhood_send_return_friend_request_cmd(std::string_view member_id, std::string_view neighborhood_id,
    double timeout, callback on_complete = {}, callback on_error = {});
void neighborhood_level_up_command(std::string_view own_neighborhood_id, std::optional<amount> own_neighborhood_exp,
    callback on_complete = {}, callback on_error = {});

void send_material_request_command(std::string_view neighborhood_id, std::optional<object_type_id> item_id, bool force,
    callback on_complete = {}, callback on_error = {});
void send_skip_material_cooldown(std::string_view neighborhood_id, callback on_complete = {}, callback on_error = {});
void send_commit_material_request_command(std::string_view neighborhood_id, std::optional<object_type_id> item_id,
    std::string_view member_id, callback on_complete = {}, callback on_error = {});
void send_neighborhood_commit_material_response_command(std::optional<object_type_id> item_id,
    std::string_view member_id, callback on_complete = {}, callback on_error = {});
/// The engine's own command that asks the player's friends for the material.
void send_neighborhood_ask_material_gift_command(
    std::optional<object_type_id> item_id, callback on_complete = {}, callback on_error = {});

void send_update_room_command(
    std::string_view neighborhood_id, millis command_commit_delay, callback on_complete = {}, callback on_error = {});
void neighborhood_item_create(std::string_view neighborhood_id, vector2 pos, std::string_view klass,
    std::string_view field_updated_at, callback on_complete = {}, callback on_error = {});
void neighborhood_item_apply_material(std::string_view neighborhood_id, object_id item_id, std::string_view klass,
    object_type_id material_id, amount quantity, callback on_complete = {}, callback on_error = {});
void neighborhood_item_apply_all_materials_with_barn(std::string_view neighborhood_id, object_id item_id,
    std::string_view klass, std::string_view m_ids, std::string_view m_quantities, callback on_complete = {},
    callback on_error = {});
void neighborhood_item_unlock_buildsite(std::string_view neighborhood_id, object_id item_id, std::string_view klass,
    callback on_complete = {}, callback on_error = {});
void neighborhood_item_send_skin_unlock_request(std::string_view neighborhood_id, object_id item_id,
    std::string_view klass, callback on_complete = {}, callback on_error = {});
void send_neighborhood_item_get_order(
    const get_order_params& params, callback on_complete = {}, callback on_error = {});
void send_neighborhood_item_port_get_order(
    const get_order_params& params, callback on_complete = {}, callback on_error = {});

// Commands without a caller in the game, kept for the server's sake.

void send_info_command(std::string_view neighborhood_id, callback on_complete = {}, callback on_error = {});
void send_ban_command(std::string_view neighborhood_id, std::string_view member_id, callback on_complete = {});
void send_unban_command(
    std::string_view neighborhood_id, std::string_view member_id, callback on_complete = {}, callback on_error = {});
void send_read_response(
    const std::vector<std::string>& response_ids, callback on_complete = {}, callback on_error = {});
void send_recreate_chat_room(std::string_view neighborhood_id, callback on_complete = {}, callback on_error = {});

// Requests to the game server's side services, which are not commands: the clan search, clan records, other players'
// profiles and the chat's server. The query's values are percent-encoded, and so is each field of a form body.

/// Gets the request back with the reply's text in `data`; null when a request completes without being sent.
using http_handler = std::function<void(const vorn_net_param_scripting* answer)>;

/// What the chat asks of its balancer.
struct chat_connection_params {
    std::optional<std::string> balancer_url;
    std::optional<std::string> neighborhood_id; ///< The own clan's.
    std::optional<std::string> user_id;         ///< The player's own.
};

/// Sends nothing and calls nothing without an HTTP service or a game server address.
void create_post_request(std::string_view url, std::optional<std::string> request_params, http_handler on_complete = {},
    http_handler on_error = {});
void create_get_request(std::string_view url, std::optional<std::string> request_params, http_handler on_complete = {},
    http_handler on_error = {});
/// The game server's address of that path, with a query of the pairs in the order given, each value percent-encoded.
std::string game_server_url(
    std::string_view path, std::initializer_list<std::pair<std::string_view, std::string_view>> query);
/// The body with "&name=value" appended, the value percent-encoded.
std::string add_post_request_param(std::string request_params, std::string_view name, const text_value& value);
/// The first clan of each friend who has one, in the friends list's order, each once, joined by ",".
std::string get_friends_neighborhood_ids();

/// A search without a name is not sent, nor is one while the clans are not ready; a friends-only search when no friend
/// has a clan completes at once without an answer.
void send_search_command(const search_params* params, http_handler on_complete = {}, http_handler on_error = {});
void send_get_info_command(
    std::optional<std::string_view> neighborhood_id, http_handler on_complete = {}, http_handler on_error = {});
/// The ids joined by ",".
void send_get_neighborhoods_infos_command(
    std::optional<std::string_view> neighborhood_ids, http_handler on_complete = {}, http_handler on_error = {});
/// The ids joined by ","; none, "" or "nil" sends nothing.
void send_get_users_info_command(
    std::optional<std::string_view> user_ids, http_handler on_complete = {}, http_handler on_error = {});
/// Whether the request went out: without one, nothing is called back.
bool get_chat_connection_data(
    const chat_connection_params& params, http_handler on_complete = {}, http_handler on_error = {});

} // namespace city::neighborhood::neighborhood_commands
