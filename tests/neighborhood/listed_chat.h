/*
 * Stands in for the chat service in tests, with three public message lists that a test fills
 * directly and the unread counts read from them. Most of the sending and updating calls do nothing
 * or report success, while connecting and idle messages are counted. Two things behave as game
 * state and are tied to the journal: the time of the next help request, and changes to a listed
 * help request. Code that changes a request must therefore get it through write_help_request and
 * not straight from the list.
 */
#pragma once

#include "engine/model/game.h"
#include "engine/model/kept_record.h"
#include "neighborhood/services/chat_service.h"
#include "support/text.h"

namespace city::neighborhood {

/// A chat whose lists hold what a test puts there.
class listed_chat final : public chat_service {
public:
    void init() override {}
    void update_chat_connection_data() override {}
    void connect_to_chat_server(neighborhood_manager&) override { ++connect_calls; }
    void send_idle_message() override { ++idle_calls; }
    void on_timer(millis) override {}
    void reset_chat() override {}
    void rebuild_input_messages() override {}
    void on_app_suspend() override {}
    void try_update_next_material_request_time(std::string_view) override {}
    double get_next_material_request_time() const override { return *next_request_time; }
    void set_next_material_request_time(double time) override { next_request_time.set(time); }
    // The stored time is in seconds and the answer in milliseconds. With a next time of 1000 s and
    // a server time of 940000 ms, 60000 are left. A time already past gives 0, never a negative
    // wait.
    millis get_next_material_request_left_msec() const override
    {
        return std::max<millis>(0, to_whole(*next_request_time * 1000) - game().get_server_time_msec());
    }
    chat_message_list& get_common_messages() override { return common; }
    chat_message_list& get_notification_messages() override { return notifications; }
    chat_message_list& get_managment_messages() override { return management; }
    int get_common_messages_count() const override { return common.unread_message_count; }
    int get_notification_messages_count() const override { return notifications.unread_message_count; }
    int get_managment_messages_count() const override { return management.unread_message_count; }
    // Management messages count for those who are not plain members. With 3 common, 2 notification
    // and 4 management messages unread, the answer is 5 for a member and 9 otherwise.
    int get_all_unread_message_count(bool is_member) const override
    {
        return common.unread_message_count + notifications.unread_message_count +
            (is_member ? 0 : management.unread_message_count);
    }
    // The flag is ignored here and in the two resets below: the count goes to zero either way.
    void reset_unread_common_messages(bool) override { common.unread_message_count = 0; }
    void reset_unread_notification_messages(bool) override { notifications.unread_message_count = 0; }
    void reset_unread_managment_messages(bool) override { management.unread_message_count = 0; }
    void reset_unread_messages() override {}
    void reload_last_read_time_message() override {}
    // Null even when the lists hold messages, so a test cannot use this to see what it has listed.
    const chat_message* get_last_received_message() const override { return nullptr; }
    std::optional<object_type_id> get_material_id() const override { return {}; }
    std::optional<object_id> get_object_id() const override { return {}; }
    void set_material_id(object_type_id) override {}
    void set_object_id(object_id) override {}
    void clear_material_id() override {}
    void clear_object_id() override {}
    // Counts one more gift towards the user's help request. The search runs from the end of the
    // list, so the last request listed for that user decides, and earlier ones are not tried when
    // it is full. Returns whether a gift was counted.
    bool check_and_update_material_request_message(std::string_view user_id) override
    {
        for (auto message = common.messages.rbegin(); message != common.messages.rend(); ++message)
            if (message->type == message_types::help_request && message->user_id == user_id) {
                // Missing figures count as 0, so a request without a count is already full. With 2
                // of 3 given, this call makes it 3 and returns true, and the next one returns
                // false.
                if (message->current.value_or(0) >= message->count.value_or(0))
                    return false;
                // Fetched again through write_help_request so that the journal hears of the change
                // before it is made. The result is not null, because a message with this serial
                // was just found in the same list.
                chat_message& given = *write_help_request(message->serial, {});
                given.current = given.current.value_or(0) + 1;
                return true;
            }
        return false;
    }
    // Gives the listed request for writing, or null when there is none. The journal is touched
    // before the pointer is handed out, so call this before the change and not after it.
    chat_message* write_help_request(std::uint64_t serial, code_place where) override
    {
        chat_message* found = listed(serial);
        if (found)
            help_requests.touch(serial, where);
        return found;
    }
    void send_local_help_request(object_type_id, neighborhood_manager&) override {}
    void force_local_help_request(object_type_id, neighborhood_manager&) override {}
    // The chat counts as joined and ready from the start, so code that waits for a connection goes
    // straight on.
    bool is_chat_joined() const override { return true; }
    bool can_send_message() const override { return true; }
    void remove_join_requests(std::string_view) override {}
    // Reports success without listing the message, so a test that needs it in a list must put it
    // there.
    bool send_message(std::string_view, neighborhood_manager&) override { return true; }
    bool send_notification_message(std::string_view, neighborhood_manager&) override { return true; }
    void send_cancel_unlock_skin(const chat_message&, neighborhood_manager&) override {}
    void try_update_user_active(const chat_message&, neighborhood_manager*) override {}
    void remove_request_skin_unlock_by_ulocked_skin(int, int) override {}

    /// The listed help request of that serial; null without one.
    chat_message* listed(std::uint64_t serial)
    {
        // The pointer leads into the list itself, so a write through it changes the listed message
        // and not a copy.
        const auto found = std::ranges::find(common.messages, serial, &chat_message::serial);
        return found == common.messages.end() ? nullptr : &*found;
    }
    /// Each help request, kept by the journal as the chat keeps it.
    kept_in_place<std::uint64_t, chat_message> help_requests{"help requests", unless_brought_anew{},
        {.take = [this](std::uint64_t serial) -> std::optional<chat_message> {
             // Takes a full copy, so later writes to the listed request do not reach the kept one.
             // A serial that is not listed gives nothing to keep.
             const chat_message* found = listed(serial);
             return found ? std::optional(*found) : std::nullopt;
         },
            .put =
                [this](std::uint64_t serial, chat_message request) {
                    // A request that has left the list meanwhile is not added again.
                    if (chat_message* found = listed(serial))
                        *found = std::move(request);
                }}};
    /// Kept as the chat keeps it.
    kept_record<double> next_request_time{"the next help request's time", unless_brought_anew{}};
    /// How often the manager asked to connect and to send the idle message.
    int connect_calls = 0;
    int idle_calls = 0;
    // Public so that tests can add messages and set unread counts without going through the
    // service.
    chat_message_list common;
    chat_message_list notifications;
    chat_message_list management;
};

} // namespace city::neighborhood
