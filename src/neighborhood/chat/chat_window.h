#pragma once

#include "neighborhood/records/chat_records.h"

#include <cstdint>
#include <string_view>

/// What the chat manager calls on the open chat window, found on the desktop by its tag. The window implements it.
namespace city::neighborhood {

constexpr std::string_view city_chat_tag = "city_chat";

/// The window's tabs, each over one of the chat's lists.
namespace chat_tab_ids {
constexpr int common_messages = 1;
constexpr int notification_messages = 2;
constexpr int managment_messages = 3;
} // namespace chat_tab_ids

struct chat_tab_id_record {
    int common_messages = chat_tab_ids::common_messages;
    int notification_messages = chat_tab_ids::notification_messages;
    int managment_messages = chat_tab_ids::managment_messages;
};

/// A cell of the clan room's field.
struct chat_cell_position {
    int x = 0;
    int y = 0;

    bool operator==(const chat_cell_position&) const = default;
};

/// The entry points of the chat window. Each does nothing while the window is not valid, except `get_tab_ids` and
/// `hide`.
class chat_window_entries {
public:
    virtual ~chat_window_entries() = default;

    /// Carries out the lists' pending removals, then adds the message to the active table.
    virtual void on_message_received(const chat_message& message) = 0;
    /// A help request's progress arrived.
    virtual void on_help_message_received(const chat_message& message) = 0;
    /// The common list's pending removal is a withdrawn help request.
    virtual void on_material_request_removed() = 0;
    /// A help request taken away is listed again in its place: the common tab draws its cells anew.
    virtual void on_help_request_listed_again() = 0;
    /// The management list's pending removal is a settled or expired join request.
    virtual void on_join_request_removed() = 0;
    /// The management list changed beneath the window (a join request listed again): its tab draws its cells anew.
    virtual void on_join_requests_changed() = 0;
    /// Carries out the pending removal of that tab's list.
    virtual void remove_expired_message(int tab_id) = 0;
    virtual void remove_help_request_vector_elem(std::int64_t rmid) = 0;
    /// A new request or a cancel arrived for a cell that has one listed.
    virtual void on_remove_request_skin_unlock(chat_cell_position position) = 0;
    virtual void on_give_material_update(object_type_id item_id, std::string_view user_id) = 0;
    virtual void on_chat_join_completed() = 0;
    virtual void on_chat_connection_lost() = 0;
    virtual void set_offline_dialog() = 0;
    virtual void set_online_dialog() = 0;
    virtual void user_joined() = 0;
    virtual void user_left() = 0;
    /// The player's own role changed.
    virtual void update_dialog() = 0;
    /// Closes the window with its slide-out.
    virtual void hide() = 0;
    virtual void on_update_message_time_by_user_id(std::string_view new_user_id, std::string_view old_user_id) = 0;
    virtual chat_tab_id_record get_tab_ids() const = 0;
};

} // namespace city::neighborhood
