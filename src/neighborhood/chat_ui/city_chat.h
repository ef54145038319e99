#pragma once

#include "engine/ui/dialog.h"
#include "engine/ui/edit.h"
#include "engine/ui/list.h"
#include "engine/ui/swipe_area.h"
#include "neighborhood/chat/chat_window.h"
#include "neighborhood/chat_ui/chat_keyboard_animation.h"
#include "neighborhood/chat_ui/chat_registries.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class engine;
}

namespace city::neighborhood {

class neighborhood_manager;
class ui_chat_utils;

/// One of the window's three tabs: what never changes.
struct chat_tab_descriptor {
    int id = 0;
    std::string_view name;
    std::string_view tab_resource_name; ///< The content's layout, and its tag.
    std::string_view active_tab_image;
    std::string_view unactive_tab_image;
    std::string_view message_tag_prefix;
    bool draw_cell_from_bottom = false;
    bool set_scroll_area_without_scroll_pos = false;
    bool reverce_create_cell = false;
    std::string_view input_container; ///< Empty: the tab has no input.
    std::string_view no_messages_key;
    std::string_view no_messages_default;
};

/// One of the window's three tabs while it is open.
struct chat_tab {
    const chat_tab_descriptor* descriptor = nullptr;
    widget tab_widget;
    widget content; ///< The tab's content, tagged with its layout's name.
    list_widget item_table;
    int new_message_counter = 0; ///< Cells still to be scrolled in.
    /// In scaled window units, as the keyboard moves them.
    rectangle edit_widget_rect;
    rectangle item_table_rect;
    double keyboard_height = 0;
    /// The cell that carries the unread separator.
    widget has_unread_separator_cell;
    bool has_delegate = false;

    int id() const { return descriptor->id; }
};

/// The clan chat: a side panel of three tabs over the chat's three lists (the common chat, the leaders' notifications
/// and the join requests), opened by the HUD's chat button. The chat manager reaches it through its entry points;
/// the cell builders fill its registries as they build cells.
class city_chat final : public dialog, public chat_window_entries {
public:
    // The chat manager's entry points.

    void on_message_received(const chat_message& message) override;
    void on_help_message_received(const chat_message& message) override;
    void on_material_request_removed() override;
    void on_help_request_listed_again() override;
    void on_join_request_removed() override;
    void on_join_requests_changed() override;
    void remove_expired_message(int tab_id) override;
    void remove_help_request_vector_elem(std::int64_t rmid) override;
    void on_remove_request_skin_unlock(chat_cell_position position) override;
    void on_give_material_update(object_type_id item_id, std::string_view user_id) override;
    void on_chat_join_completed() override;
    void on_chat_connection_lost() override {}
    void set_offline_dialog() override;
    void set_online_dialog() override;
    void user_joined() override;
    void user_left() override;
    void update_dialog() override;
    void hide() override;
    void on_update_message_time_by_user_id(std::string_view new_user_id, std::string_view old_user_id) override;
    chat_tab_id_record get_tab_ids() const override { return {}; }
    void update_players_info(const std::vector<std::string>& unique_user_ids);

    // What the cell builders use.

    widget build_from_resource(std::string_view resource_name, const widget& parent) const;
    void update_previous_time_label();
    void update_join_user_info_widget(std::string_view user_id);
    void update_managment_messages();
    /// Each join request cell offers its answers as the management tab lists its request
    /// (`ui_chat_utils::set_join_request_buttons`).
    void follow_join_requests() const;
    /// Ends the window at once, keeping the drafts.
    void end_chat_dialog();
    double scale() const { return m_scale; }
    bool is_valid() const { return m_is_valid; }

    int last_show_time_idx = -1; ///< From 1: the common message that the time refresh leaves out; -1 for none.
    std::set<std::string, std::less<>> set_unique_user_id;
    chat_owner_ask_material_data owner_ask_material_data;
    std::vector<chat_ask_material_entry> ask_material_vector;
    std::vector<widget> accept_button_vector;
    std::vector<chat_skin_unlock_request_entry> request_skin_unlock_vector;

    // Tabs and geometry, as the keyboard code moves them.

    chat_tab* active_tab() { return m_active_tab; }
    /// The widget anywhere in the active tab's content.
    void set_y(std::string_view name, double value) const;
    void set_cy(std::string_view name, double value) const;
    double screen_scale() const { return m_screen_scale; }
    void check_no_msg_label_visibility(int tab_id);
    void chat_enter_button_action();
    edit_widget message_edit() const { return m_message_edit; }

    int get_tab_count() const { return static_cast<int>(m_tabs.size()); }

    /// The tab ids of the clan window, which follow the clans' version.
    struct ui_neighborhood_tab_id_record {
        int create_and_edit_neighborhood = 1;
        std::optional<int> levels;
        int search = 0;
        int view_and_edit_users = 0;
        int starter = 0;
    };
    static ui_neighborhood_tab_id_record get_ui_neighborhood_tab_ids(const neighborhood_manager& manager);
    /// A text that the chat may send.
    static bool is_valid_edit_text(const std::optional<std::string>& text);

private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    /// The chat has its own sound in place of the standard ones.
    void on_show_play_sound() override {}
    void on_close_play_sound() override {}
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;
    void end_dialog() override;

    // Opening and geometry.
    bool init();
    void compute_scale();
    void resize();
    void find_controls();
    void init_inputs();
    void init_own_neighborhood_widgets();
    void init_invite_button();
    void build_emplem() const;
    void on_device_changed();

    // Tabs, content and input.
    void init_tabs();
    void init_tab(int position, chat_tab& tab, const widget& content_area, const widget& container);
    void update_tabs();
    void update_content();
    void update_additional_widgets();
    void leave_tab();
    void activate(chat_tab& tab);
    chat_tab* tab_by_id(int tab_id);
    int get_tab_unread_counter_value(int tab_id) const;
    chat_message_list* get_tab_messages_data(int tab_id) const;
    void set_no_messages_caption(const chat_tab& tab) const;
    void set_counter(const chat_tab& tab, int count) const;
    widget create_cell(chat_tab& tab, int index, const rectangle& rect);
    void reset_unread_messages() const;
    void init_common_message_time_label();
    void wire_buttons();
    void connection_check_then(const callback& action) const;
    void send_message();
    void send_notification_message();
    void notification_enter_button_action();
    void chat_ask_help_button_action() const;
    void show_stub();
    void open_create_clan();
    void open_find_clan();
    void hide_input_keyboard(const edit_widget& input);
    void scroll_new_message(int tab_id, const rectangle& rect);

    // Animations and the swipe.
    void animate_in() const;
    void animate_out() const;
    void end_animate_in() const {}
    void end_animate_out() const;
    void enable_chat_controls(bool enabled) const;
    /// No control of the window follows the text being typed.
    void on_message_text_change(const std::string& /*text*/) const {}
    void on_notification_text_change(const std::string& /*text*/) const {}
    void handle_swipe_touch(const touch_event& touch);
    void on_swipe_complete();

    // Live updates.
    bool can_process_chat_client_event() const;
    void apply_pending_deletions();
    void append_message_cell(const chat_message& message);
    void refresh_tab_badges();
    void set_counter_unread_message_label(int tab_id);
    void remove_message(int tab_id, int index);
    void take_over_header(const list_widget& table, const chat_message_list& list, int index) const;
    void retag_cells(const chat_tab& tab, const chat_message_list& list) const;
    void forget_help_request(const chat_message& message);
    void user_joined_left();
    void change_role();
    void demote_to_member(chat_tab& notifications);
    void promote_from_member(chat_tab& notifications);
    void apply_skin_unlock_buttons() const;
    void set_input_placeholders(bool can_send) const;
    void set_all_no_messages_captions(bool online);

    // What is inside the cells.
    void on_help_message_received(std::int64_t rmid);
    void on_help_message_received_complete(std::int64_t rmid);
    void set_help_progress(const widget& panel, const chat_message& message, bool with_storage) const;
    void set_give_material_button() const;
    void update_ask_material_widget();
    void update_ask_help_button() const;
    void get_players_info();
    void update_user_info_widget();
    void set_user_info_widget(const widget& cell, std::string_view user_id) const;
    void update_message_time();
    widget message_cell(const chat_tab& tab, int position) const;

    // Drafts and closing.
    void save_message() const;
    void load_saved_message() const;
    void play_sound() const;

    neighborhood_manager* m_manager = nullptr;
    ui_chat_utils* m_chat_utils = nullptr;
    bool m_is_valid = false;
    double m_scale = 1;
    double m_translate_x = 0;
    double m_screen_scale = 1;
    rectangle m_scroll_back_dlg_area_rect;
    bool m_flag_update_content = false;
    bool m_add_cell_visible = true;
    bool m_out_animation_started = false;
    bool m_close_child_dlg = false; ///< The swipe's scroll ends with the window.
    std::optional<vector2> m_press_touch_point;

    std::array<chat_tab, 3> m_tabs;
    chat_tab* m_active_tab = nullptr;
    std::array<int, 3> m_unread_message_map{};

    edit_widget m_message_edit;
    widget m_enter_button;
    widget m_ask_help_button;
    edit_widget m_notification_edit;
    widget m_notification_enter_button;
    widget m_invite_friend_button;
    widget m_chat_hide_button;
    widget m_clan_info_button;
    swipe_area_widget m_scroll_back_dlg;

    millis m_next_ask_help_refresh = 0;
    millis m_next_time_refresh = 0;
    chat_keyboard_animation m_keyboard{*this};

    friend class chat_keyboard_animation;
};

/// The rectangle with every side and place times the scale.
inline rectangle scaled(const rectangle& rect, double scale)
{
    return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

/// The chat window, its cell builders and the windows that ask the clan for a material.
void register_chat_ui(engine& host);

} // namespace city::neighborhood
