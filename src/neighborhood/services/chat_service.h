#pragma once

#include "engine/plugged_interface.h"
#include "neighborhood/records/chat_records.h"
#include "support/code_place.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace city::neighborhood {

class neighborhood_manager;

/// The clan chat, as the neighborhood manager drives it. Plugged in by the chat; without it every step that needs it
/// is skipped.
class chat_service : public plugged_interface<chat_service, "chat_service"> {
public:
    virtual ~chat_service() = default;

    virtual void init() = 0;
    virtual void update_chat_connection_data() = 0;
    virtual void connect_to_chat_server(neighborhood_manager& manager) = 0;
    virtual void send_idle_message() = 0;
    virtual void on_timer(millis tick) = 0;
    virtual void reset_chat() = 0;
    virtual void rebuild_input_messages() = 0;
    virtual void on_app_suspend() = 0;

    /// The next free material request, absolute server seconds; 0 for at once.
    virtual void try_update_next_material_request_time(std::string_view time) = 0;
    virtual double get_next_material_request_time() const = 0;
    virtual void set_next_material_request_time(double time) = 0;
    virtual millis get_next_material_request_left_msec() const = 0;

    virtual chat_message_list& get_common_messages() = 0;
    virtual chat_message_list& get_notification_messages() = 0;
    virtual chat_message_list& get_managment_messages() = 0;
    virtual int get_common_messages_count() const = 0;
    virtual int get_notification_messages_count() const = 0;
    virtual int get_managment_messages_count() const = 0;
    virtual int get_all_unread_message_count(bool is_member) const = 0;
    virtual void reset_unread_common_messages(bool keep_last_read_message_time) = 0;
    virtual void reset_unread_notification_messages(bool keep_last_read_message_time) = 0;
    virtual void reset_unread_managment_messages(bool keep_last_read_message_time) = 0;
    virtual void reset_unread_messages() = 0;
    virtual void reload_last_read_time_message() = 0;
    virtual const chat_message* get_last_received_message() const = 0;

    // What the waiting-for-material window remembers.
    virtual std::optional<object_type_id> get_material_id() const = 0;
    virtual std::optional<object_id> get_object_id() const = 0;
    virtual void set_material_id(object_type_id id) = 0;
    virtual void set_object_id(object_id id) = 0;
    virtual void clear_material_id() = 0;
    virtual void clear_object_id() = 0;

    virtual bool check_and_update_material_request_message(std::string_view user_id) = 0;
    /// The listed help request of that serial to change, kept by the journal; null when none is listed.
    virtual chat_message* write_help_request(std::uint64_t serial, code_place where = {}) = 0;
    virtual void send_local_help_request(object_type_id material, neighborhood_manager& manager) = 0;
    virtual void force_local_help_request(object_type_id material, neighborhood_manager& manager) = 0;
    virtual bool is_chat_joined() const = 0;
    virtual bool can_send_message() const = 0;
    virtual void remove_join_requests(std::string_view user_id) = 0;
    virtual bool send_message(std::string_view text, neighborhood_manager& manager) = 0;
    virtual bool send_notification_message(std::string_view text, neighborhood_manager& manager) = 0;
    virtual void send_cancel_unlock_skin(const chat_message& request, neighborhood_manager& manager) = 0;
    virtual void try_update_user_active(const chat_message& message, neighborhood_manager* manager) = 0;
    virtual void remove_request_skin_unlock_by_ulocked_skin(int x, int y) = 0;
};

/// The chat, or null while it is not part of the game.
chat_service* chat();

} // namespace city::neighborhood
