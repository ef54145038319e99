#pragma once

#include "engine/ui/window.h"
#include "neighborhood/records/chat_records.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace city {
class engine;
}

namespace city::neighborhood {

class city_chat;
class neighborhood_manager;

/// When a sender's messages were last shown with a header, in whole seconds; 0 for none.
struct sender_grouping {
    std::int64_t last = 0;
    std::int64_t current = 0;
};

/// The builders of the chat window's message cells: common messages with their requests, clan events, notifications
/// and join requests. One lives as long as the game; the window binds itself to it whenever it opens, and the
/// builders call back into that window.
class ui_chat_utils {
public:
    /// Seconds within which a sender's messages share one header.
    static constexpr int interval_set_new_message = 10;

    void init(const window& chat_dialog, neighborhood_manager* manager);

    void build_common_message(const widget& cell, chat_message& message, bool has_unread_separator, int index);
    void build_notification_message(const widget& cell, chat_message& message, bool has_unread_separator);
    void build_managment_message(const widget& cell, const chat_message& message, bool has_unread_separator);
    void set_chat_message_text(const widget& cell, const chat_message& message, bool show_time);
    void set_chat_system_message(const widget& cell, const chat_message& message);

    /// True when the message opens a new group of its sender.
    bool update_last_build_message_time_by_user_id(std::string_view user_id, std::int64_t seconds);
    void reset_last_build_message_time();
    void swap_last_current_last_build_message_time(std::string_view user_id);
    /// An account moved: its grouping goes with it.
    void move_user(std::string_view new_user_id, std::string_view old_user_id);
    const std::map<std::string, sender_grouping, std::less<>>& last_build_message_time_by_user_id() const
    {
        return m_last_build_message_time_by_user_id;
    }

    // The actions of the cells' buttons.

    /// True when the give command was scheduled.
    bool give_material_button_action(const chat_message& message);
    void unlock_skin_show_button_cb(const chat_message& message, bool show_metro_style = false);
    void show_object_by_pos(vector2 position, bool show_metro_style) const;
    void show_neighborhood_edit_emblem() const;
    void accept_button(std::string_view user_id);
    void reject_button(std::string_view user_id);
    /// A join request's cell offers its accept and reject while the management tab lists the request: one on its way
    /// out, or whose answer is on its way, keeps its cell with both disabled.
    void set_join_request_buttons(const widget& cell, std::string_view user_id) const;

private:
    city_chat* chat() const;
    widget load(const widget& cell, std::string_view layout) const;
    void add_unread_separator(const widget& cell, bool has_unread_separator) const;
    std::string display_name(std::string_view user_id) const;

    // Clan events.
    void set_decision_line(const widget& cell, const chat_message& message, bool is_own_join) const;
    void request_joined_profile(const chat_message& message);

    // Attachments.
    double set_attachment(const widget& cell, const chat_message& message, bool is_own);
    double set_help_request(const widget& cell, const chat_message& message, bool is_own);
    double set_skin_unlocked(const widget& cell, const chat_message& message);
    double set_skin_unlock_request(const widget& cell, const chat_message& message, bool is_own);
    double set_unique_emblem_element(const widget& cell, const chat_message& message) const;
    std::string building_name(const chat_message& message) const;
    void give_pressed_while_inactive(const chat_message& message) const;

    // Join requests.
    /// The open window's join request cells, once an answer of the player's has gone out, come back or been taken.
    void follow_join_requests() const;
    void join_request_success_cb(const std::string& user_id);
    void reject_request_success_cb(const std::string& user_id);

    window m_chat_dialog;
    neighborhood_manager* m_manager = nullptr;
    std::map<std::string, sender_grouping, std::less<>> m_last_build_message_time_by_user_id;
};

ui_chat_utils& get_ui_chat_utils();

/// The age of a message under its sender: "now" for less than a minute, else the largest unit "left".
std::string perform_time(double seconds);
std::string add_left_word(std::string_view text);
/// Whole seconds since the message was made, at least 1.
std::int64_t message_age(const chat_message& message);

// Distances of the cells' layouts, by device.
double get_widget_distance();
double get_insight_widget_distance();
double get_one_time_message_distance();
double get_system_low_message_high();

// What the cells and the window both write.

/// The progress bar and label of a help request's panel.
void show_help_progress(const widget& panel, const chat_message& message);
/// "you have x" and the storage's count of the material.
std::string you_have_text(object_type_id material);
/// The placeholder avatar, then the profile's picture when it is a web address.
void show_avatar(const widget& image, const std::optional<std::string>& avatar_url);

/// Plays the chat window's sound, once it is downloaded.
bool city_play_chat();

/// Shows why the chat cannot act now: no internet, the chat offline, or its room not joined. True when it can.
bool chat_connection_check(const neighborhood_manager& manager);

/// The player's own user id.
const std::string& own_user_id();

void register_ui_chat_utils(engine& host);

} // namespace city::neighborhood
