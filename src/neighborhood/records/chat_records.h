#pragma once

#include "support/types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The clan chat's messages, as its lists hold them and the clan layer reads them.
namespace city::neighborhood {

/// The message type codes of the chat's wire. Codes 12 to 19, 28 and 29 are not assigned.
namespace message_types {
constexpr int unknown = -1;
constexpr int text = 0;
constexpr int notification = 1;
constexpr int help_request = 2;
constexpr int user_joined = 3;
constexpr int user_left = 4;
constexpr int join_request = 5;
constexpr int invite_request = 6;
constexpr int user_role_changed = 7;
constexpr int room_changed = 8;
constexpr int material_request_removed = 9;
constexpr int join_request_removed = 10;
/// No message: the bound below which types are listed.
constexpr int is_message_visible = 11;
constexpr int room_field_update = 20;
constexpr int clan_exp_updated = 21;
constexpr int level_up = 22;
constexpr int skin_ulocked = 23;
constexpr int request_skin_unlock = 24;
constexpr int migration = 25;
constexpr int unique_emblem_element = 26;
constexpr int governor_changed = 27;
constexpr int chest_bank_progress_changed = 30;
/// No message: codes from here up are dropped.
constexpr int count_message_type = 31;
} // namespace message_types

/// One message of the clan chat: received, or the player's own added locally. The window may change it in place.
struct chat_message {
    std::string user_id; ///< The message's subject: sender, requester, member who joined, left or changed role.
    std::string text;
    int type = message_types::unknown;
    double server_time = 0;     ///< Milliseconds on the server's clock; lists are ordered by it.
    double created_at = 0;      ///< Milliseconds on the local clock.
    std::optional<int> count;   ///< Help request: units wanted.
    std::optional<int> current; ///< Help request: units given so far.
    std::optional<object_type_id> item_id;
    std::optional<std::int64_t> rmid;                 ///< A help request's id, once the server has echoed it.
    std::optional<std::string> decision;              ///< Who acted on the subject: giver, accepting or kicking member.
    std::optional<bool> offline;                      ///< Replayed from the room's history after a join.
    std::optional<double> expire_at;                  ///< Milliseconds on the local clock; 0 for none.
    std::optional<double> message_expire_server_time; ///< The wire's expiry as received: 0, -1 or a time.
    std::optional<std::int64_t> population;
    std::optional<int> level;
    std::optional<int> role;
    std::optional<int> old_role;
    std::optional<std::string> description;
    std::optional<int> min_level;
    std::optional<std::string> country;
    std::optional<std::string> emblem; ///< JSON text.
    std::optional<int> access_type;
    std::optional<std::string> updated_time;
    std::optional<amount> neighborhood_exp;
    std::optional<int> neighborhood_level;
    std::optional<int> position_x;
    std::optional<int> position_y;
    std::optional<int> game_room_id;
    std::optional<std::string> neighborhood_id;
    std::optional<int> room_id;
    std::optional<std::string> from_user_id;
    std::optional<int> chest_bank_number;
    std::optional<int> chest_bank_points;
    /// Whether the window's cell shows the sender and the time; undecided until a cell is built.
    std::optional<bool> show_time;
    /// The chat's own number of a listed record, so that a pending removal names it; 0 before it is listed.
    std::uint64_t serial = 0;

    bool operator==(const chat_message&) const = default;
};

/// One of the chat's three lists: common, notifications and management.
struct chat_message_list {
    std::vector<chat_message> messages; ///< Oldest first.
    double last_read_message_time = 0;  ///< Later messages count as unread when they arrive.
    int unread_message_count = 0;       ///< The last ones of the list.
    double last_message_time = 0;       ///< The latest `server_time` seen.
    int delete_idx_message = 0;         ///< From 1: a record that the open window is to remove; 0 for none.
    /// The `serial` of that record: the chat keeps `delete_idx_message` on it while the list changes.
    std::uint64_t delete_serial = 0;

    /// Whether the record is the one waiting for the open window to remove it: on its way out, it is offered no more.
    bool is_going(const chat_message& message) const { return delete_serial != 0 && message.serial == delete_serial; }
};

} // namespace city::neighborhood
