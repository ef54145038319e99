// The chat window's life: opening, scale, the chat manager's entry points about the connection and the clan, the
// timers, the drafts and closing.

#include "neighborhood/chat_ui/city_chat.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/http.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/hud.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "neighborhood/chat/chat_manager.h"
#include "neighborhood/chat_ui/ui_chat_utils.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/services/emblem_service.h"

namespace city::neighborhood {
namespace {

constexpr std::string_view log_prefix = "[clans] [city_chat] ";
constexpr millis ask_help_period = 500;
constexpr millis time_label_period = 30 * ms_per_second;
constexpr double small_scale_factor = 0.95;

// Without a clans config the limit is 0, and is_valid_edit_text then accepts no text at all.
int clans_message_max_length()
{
    const clans_config* config = get_clans_config();
    return config ? config->message_max_length : 0;
}

// The server's config name is part of the group, so drafts written on one server do not appear on
// another.
std::string drafts_group()
{
    return fmt::format("NEIGHBORHOOD_{}", framework().backend_connection().server_config_name_safe());
}

} // namespace

// Opening.

void city_chat::on_init_dialog()
{
    if (!init())
        close();
}

// Fails before any content is loaded if there is no neighborhood manager, and on_init_dialog then
// closes the window. The order matters: find_controls must come before init_inputs,
// init_invite_button and load_saved_message, which use the widgets it finds. m_is_valid is not set
// here but in on_post_init_dialog, so the guarded entry points do nothing while the window is
// being built.
bool city_chat::init()
{
    m_manager = neighborhood_utils::get_neighborhood_manager();
    if (!m_manager)
        return false;
    m_active_tab = &m_tabs[0];
    m_chat_utils = &get_ui_chat_utils();
    m_chat_utils->init(host(), m_manager);
    host().set_theme_flags(theme_flag_none);
    load_content(city_chat_tag);
    compute_scale();

    init_common_message_time_label();
    init_tabs();
    set_no_messages_caption(m_tabs[1]);
    set_no_messages_caption(m_tabs[2]);
    find_controls();
    update_content();
    animate_in();
    init_inputs();
    init_own_neighborhood_widgets();
    init_invite_button();
    load_saved_message();
    get_players_info();
    if (m_scroll_back_dlg)
        m_scroll_back_dlg_area_rect = m_scroll_back_dlg.scroll_area();
    return true;
}

void city_chat::compute_scale()
{
    const double window_height = host().rect().height;
    if (window_height <= 0)
        return;
    m_scale = desktop().rect().height / window_height;
    const double width = host().rect().width;
    // The shift makes up for the width that scaling takes away, so the right edge stays put: a
    // width of 400 at a ratio of 0.9 moves by 40. It is taken from the raw ratio, before the
    // adjustment below.
    m_translate_x = width - width * m_scale;
    if (m_scale < 1.0)
        m_scale = m_scale / (m_scale * small_scale_factor);
}

void city_chat::find_controls()
{
    m_message_edit = edit_widget(child("message_edit"));
    m_enter_button = child("enter_button");
    m_ask_help_button = find_child("ask_help_button");
    m_notification_edit = edit_widget(child("notification_edit"));
    m_notification_enter_button = find_child("notification_enter_button");
    m_invite_friend_button = child("invite_friend_button");
    m_chat_hide_button = find_child("chat_hide_button");
}

void city_chat::init_inputs()
{
    const int max_length = clans_message_max_length();
    // Both inputs share one keyboard animation, which works on whichever tab is active when the
    // keyboard reports. The flag only decides which text handler hears about changes.
    const auto setup = [this, max_length](const edit_widget& input, callback on_enter, bool is_common) {
        input.set_max_length(max_length);
        input.set_enter_pressed(std::move(on_enter));
        input.set_keyboard_show([this] { m_keyboard.chat_keyboard_show(); });
        input.set_keyboard_hide([this] { m_keyboard.chat_keyboard_hide(); });
        input.set_text_changed_callback([this, is_common](const std::string& text) {
            if (is_common)
                on_message_text_change(text);
            else
                on_notification_text_change(text);
        });
    };
    // Enter in the common input is ignored while a keyboard rise is under way, since
    // chat_keyboard_show disarms it until the rise completes, is taken over by a hide or is reset.
    // The notification input has no such wait.
    setup(m_message_edit, [this] {
        if (m_keyboard.is_enter_key_armed())
            chat_enter_button_action();
    }, true);
    setup(m_notification_edit, [this] { notification_enter_button_action(); }, false);
    set_input_placeholders(m_manager->can_send_message());
}

void city_chat::set_input_placeholders(bool can_send) const
{
    const std::string text = can_send ? tr("*CityNeighborhoodChatEnterMessage", "Enter message")
                                      : tr("*CityNeighborhoodChatNetworkUnavailable", "Network not available!");
    m_message_edit.set_placeholder(text);
    m_notification_edit.set_placeholder(text);
}

// Which header is shown depends on the version lock. While version 2 is locked, the plain name
// label and the emblem are used and the method stops there. Otherwise the capital button and a
// second name label are shown as well.
void city_chat::init_own_neighborhood_widgets()
{
    const neighborhood_info own = m_manager->get_own_neighborhood();
    const bool locked_2 = m_manager->get_neighborhoods_locked_by_version_2();
    if (m_manager->has_own_neighborhood()) {
        child("neighborhood_name_label").set_caption(own.name);
        m_clan_info_button = find_child("clan_info_button");
        m_clan_info_button.set_action([this] {
            hide_input_keyboard(m_message_edit);
            neighborhood_utils::show_ui_neighborhood_dlg(get_ui_neighborhood_tab_ids(*m_manager).view_and_edit_users);
            hide();
        });
        if (locked_2)
            build_emplem();
    }
    if (locked_2) {
        child("neighborhood_name_label").show();
        return;
    }
    // The id is copied out because the button's action outlives the local clan record.
    const std::string id = own.id;
    find_child("clan_capital_button").show().set_action([this, id] { m_manager->enter_neighborhood_room(id); });
    find_child("neighborhood_name_label_neighborhood_2").show().set_caption(own.name);
}

// The button is active only while the clan has a free place. When inactive it still answers a
// press, with the message that the clan is full. user_joined_left keeps this state current while
// the window is open.
void city_chat::init_invite_button()
{
    m_invite_friend_button.child("invite_friend_button_label")
        .set_caption(tr("*CityNeighborhoodChatInviteFriend", "Invite friend"));
    const neighborhood_info own = m_manager->get_own_neighborhood();
    m_invite_friend_button.set_active(m_manager->has_neighborhood_free_space(&own));
    m_invite_friend_button.set_unactive_action(
        [] { neighborhood_utils::show_neighborhood_is_full_msgbox({.over_non_modals = true}); });
    m_invite_friend_button.set_action([] { neighborhood_utils::show_neighborhood_invite_friends_dlg(); });
}

// Does nothing without a clan. The service may be absent, in which case the emblem widget is shown
// but not filled.
void city_chat::build_emplem() const
{
    if (!m_manager->has_own_neighborhood())
        return;
    const widget target = find_child("neighborhood_emblem_widget");
    target.show();
    if (emblem_model_service* emblems = emblem_model())
        emblems->build_widget(target, m_manager->get_own_neighborhood().emblem, "neighborhood_emblem_widget");
}

void city_chat::on_post_init_dialog()
{
    play_sound();
    m_is_valid = true;
    resize();
}

// Applies the scale worked out in compute_scale to the window, its children, its fonts and the
// recorded rectangles. It multiplies the values already there, so it must run once for each
// opening: a second call would scale the recorded rectangles again.
void city_chat::resize()
{
    const rectangle before = host().rect();
    const double screen_height = desktop().rect().height;
    // chat_keyboard_animation multiplies the keyboard's height by this factor to get the distance
    // to move in window units. A window 600 high at scale 1.2 on a screen 720 high gives 1. A
    // screen height of zero also falls back to 1.
    m_screen_scale = screen_height > 0 ? before.height * m_scale / screen_height : 1;
    host().set_translate({m_translate_x, 0});
    scale_child(host(), m_scale);
    host().set_width(before.width * m_scale).set_height(before.height * m_scale);
    // What was recorded in layout units follows the scale, so that every rectangle is in window units.
    for (chat_tab& tab : m_tabs) {
        tab.item_table_rect = scaled(tab.item_table_rect, m_scale);
        tab.edit_widget_rect = scaled(tab.edit_widget_rect, m_scale);
    }
    // The window's fonts follow its scale.
    scale_fonts(host(), m_scale);
    if (m_scroll_back_dlg) {
        rectangle area = m_scroll_back_dlg.scroll_area();
        area.x *= m_scale;
        area.width *= m_scale;
        area.height *= m_scale;
        m_scroll_back_dlg.set_scroll_area(area);
        m_scroll_back_dlg_area_rect = area;
    }
}

// Keeps the window against the desktop's right edge: 1280 wide with a window of 400 puts it at x
// 880. Only x changes.
void city_chat::on_device_changed()
{
    const rectangle rect = host().rect();
    host().set_position({desktop().rect().width - rect.width, rect.y});
}

// The chat manager's reports about the connection.

bool city_chat::can_process_chat_client_event() const
{
    return host() && m_is_valid;
}

void city_chat::on_chat_join_completed()
{
    if (!m_is_valid)
        return;
    m_enter_button.set_active(true);
    enable_chat_controls(true);
}

void city_chat::enable_chat_controls(bool enabled) const
{
    m_message_edit.set_disabled(!enabled);
}

// Turns off what needs the server and tells the player so in the placeholders and the empty tabs.
// The inputs themselves stay enabled, so a draft can still be written. set_online_dialog is the
// counterpart.
void city_chat::set_offline_dialog()
{
    if (!m_is_valid)
        return;
    m_enter_button.set_active(false);
    m_ask_help_button.set_active(false);
    m_notification_enter_button.set_active(false);
    for (const chat_ask_material_entry& entry : ask_material_vector)
        entry.button.set_active(false);
    set_input_placeholders(false);
    set_all_no_messages_captions(false);
    m_flag_update_content = true;
}

void city_chat::set_online_dialog()
{
    if (!host()) {
        warnlog("Warning! Invalid chat_dialog dialog");
        return;
    }
    if (!m_is_valid)
        return;
    m_enter_button.set_active(true);
    m_ask_help_button.set_active(true);
    m_notification_enter_button.set_active(true);
    // The give buttons are not simply switched back on as the others are; their state is worked
    // out again for each request.
    set_give_material_button();
    set_input_placeholders(true);
    set_all_no_messages_captions(true);
}

void city_chat::set_all_no_messages_captions(bool online)
{
    for (const chat_tab& tab : m_tabs) {
        const chat_message_list* list = get_tab_messages_data(tab.id());
        // A tab that has messages keeps its caption untouched. A tab without a list counts as
        // empty and gets the new caption.
        if (!tab.content || (list && !list->messages.empty()))
            continue;
        const widget label = tab.content.find_child("no_messages_label");
        label.set_caption(online ? tr(tab.descriptor->no_messages_key, tab.descriptor->no_messages_default)
                                 : tr("*CityNeighborhoodChatDisconnect", "Server is temporarily unavailable"));
    }
}

// Membership and roles.

void city_chat::user_joined()
{
    if (m_is_valid)
        user_joined_left();
}

void city_chat::user_left()
{
    if (m_is_valid)
        user_joined_left();
}

// Joining and leaving share this path because the free place is asked of the manager anew, not
// counted up or down. The accept buttons and the invite button follow the same answer, so a full
// clan blocks both ways in.
void city_chat::user_joined_left()
{
    const neighborhood_info own = m_manager->get_own_neighborhood();
    const bool has_place = m_manager->has_neighborhood_free_space(&own);
    for (auto button = accept_button_vector.rbegin(); button != accept_button_vector.rend(); ++button)
        button->set_active(has_place);
    set_no_messages_caption(m_tabs[2]);
    m_invite_friend_button.set_active(has_place);
}

void city_chat::update_dialog()
{
    if (m_is_valid)
        change_role();
}

// Runs on any role update, even one that changes nothing here. Both branches test whether the
// notification input is visible before changing rectangles, so a repeated update does not grow or
// shrink the table twice.
void city_chat::change_role()
{
    chat_tab& notifications = m_tabs[1];
    if (m_manager->get_my_role() == member)
        demote_to_member(notifications);
    else
        promote_from_member(notifications);
    apply_skin_unlock_buttons();
}

void city_chat::demote_to_member(chat_tab& notifications)
{
    m_tabs[2].tab_widget.hide();
    const widget input = notifications.content.find_child("notification_edit_widget");
    const list_widget table = notifications.item_table;
    if (input.visible()) {
        const double height = input.rect().height;
        input.hide();
        // The table takes over the input's strip by growing downwards: y 60 and height 440 with an
        // input 60 high become y 0 and height 500. The recorded rectangle changes too, because the
        // keyboard animation takes its resting place from it.
        notifications.item_table_rect.height += height;
        notifications.item_table_rect.y -= height;
        table.set_rect(notifications.item_table_rect);
        input.set_rect(notifications.edit_widget_rect);
        table.update_layout();
    }
    // The keyboard may be up or moving when the role is lost. It is closed first, and then the
    // resets drop any fall that this started. Zeroing keyboard_height makes the next show count as
    // a fresh rise.
    if (m_active_tab == &notifications) {
        hide_input_keyboard(m_notification_edit);
        set_y("item_table", notifications.item_table_rect.y);
        set_cy("item_table", notifications.item_table_rect.height);
        m_keyboard.animation_reset();
        m_keyboard.leave_tab_animation_reset();
        check_no_msg_label_visibility(notifications.id());
        notifications.keyboard_height = 0;
        table.update_layout();
    }
    // The management tab has just been hidden, so a player standing on it is moved to the common
    // tab. The old tab is left before m_active_tab changes.
    if (m_active_tab == &m_tabs[2]) {
        leave_tab();
        m_active_tab = &m_tabs[0];
        update_content();
    }
}

// The reverse of demote_to_member: the table gives the strip back to the input. Moving from one
// higher role to another also comes here, finds the input visible and stops.
void city_chat::promote_from_member(chat_tab& notifications)
{
    m_tabs[2].tab_widget.show();
    const widget input = notifications.content.find_child("notification_edit_widget");
    if (input.visible())
        return;
    input.show();
    const double height = notifications.edit_widget_rect.height;
    notifications.item_table_rect.height -= height;
    notifications.item_table_rect.y += height;
    notifications.item_table.set_rect(notifications.item_table_rect);
    notifications.item_table.update_layout();
    notifications.item_table.update_content();
}

// A player who may unlock, or who sent the request, gets the right-hand show button together with
// cancel. Others get the middle show button alone, so the two layouts are never visible together.
void city_chat::apply_skin_unlock_buttons() const
{
    const bool may_unlock = m_manager->self_can_unlock_buildsites();
    for (const chat_skin_unlock_request_entry& entry : request_skin_unlock_vector) {
        const bool may_answer = may_unlock || entry.owner_id == own_user_id();
        entry.show_button_right.set_visible(may_answer);
        entry.cancel_button.set_visible(may_answer);
        entry.show_button_middle.set_visible(!may_answer);
    }
}

void city_chat::on_update_message_time_by_user_id(std::string_view new_user_id, std::string_view old_user_id)
{
    if (m_is_valid)
        m_chat_utils->move_user(new_user_id, old_user_id);
}

// Events and timers.

void city_chat::notify_callback(const notification& event)
{
    // A device change is handled before the validity check, so the window is repositioned even
    // while it is still being built or is closing.
    if (event.is(city::events::device_info_changed)) {
        on_device_changed();
        return;
    }
    if (!m_is_valid) {
        vrblog("neighborhood", "{}notify_callback invalid chat_dialog", log_prefix);
        return;
    }
    if (event.is(events::update_neighborhood_info) && m_manager->get_neighborhoods_locked_by_version_2()) {
        build_emplem();
        return;
    }
    if (!event.is(events::on_neighborhood_changed))
        return;
    // The own clan has changed under the open window.
    const bool has_clan = m_manager->has_own_neighborhood();
    if (!has_clan && m_active_tab == &m_tabs[2]) {
        framework().scene_view().activate_tool(vorn_tool_type::multi);
        return;
    }
    // With the clan gone, its unsent text goes too. save_message stores whatever the input holds,
    // so the emptied input also replaces the stored draft at closing.
    if (!has_clan)
        m_message_edit.set_text("");
    update_content();
    child("neighborhood_name_label").set_caption(has_clan ? m_manager->get_own_neighborhood().name : "");
}

void city_chat::on_timer(millis tick)
{
    if (!m_is_valid)
        return;
    // The animation needs every tick to move smoothly. The other refreshes are spaced out: after
    // one at tick 10000, the help button and the request panel wait until a tick later than 10500,
    // and the message times wait 30 seconds.
    m_keyboard.animation_timer(tick);
    if (tick > m_next_ask_help_refresh) {
        m_next_ask_help_refresh = tick + ask_help_period;
        update_ask_help_button();
        update_ask_material_widget();
    }
    if (tick > m_next_time_refresh) {
        m_next_time_refresh = tick + time_label_period;
        update_message_time();
    }
}

// Drafts.

void city_chat::save_message() const
{
    preference_store& preferences = framework().preferences();
    const std::string group = drafts_group();
    if (m_message_edit)
        preferences.set_string(group, "MSG_DRAFT", m_message_edit.caption());
    if (m_notification_edit)
        preferences.set_string(group, "NOTIFICATION_MSG_DRAFT", m_notification_edit.caption());
}

// Without a clan both inputs start empty whatever is stored, so a draft from a former clan is not
// offered.
void city_chat::load_saved_message() const
{
    const preference_store& preferences = framework().preferences();
    const std::string group = drafts_group();
    const bool has_clan = m_manager->has_own_neighborhood();
    m_message_edit.set_text(has_clan ? preferences.get_string(group, "MSG_DRAFT", "") : "");
    m_notification_edit.set_text(has_clan ? preferences.get_string(group, "NOTIFICATION_MSG_DRAFT", "") : "");
}

// Closing.

void city_chat::play_sound() const
{
    city_play_chat();
}

// Starts the slide-out but does not close the window itself; end_chat_dialog does that. The
// exchange lets the animation start only once, while a repeated call still saves the drafts and
// plays the sound.
void city_chat::hide()
{
    framework().hud().update_chat_counter_label();
    if (m_is_valid) {
        save_message();
        if (!std::exchange(m_out_animation_started, true))
            animate_out();
    }
    play_sound();
}

void city_chat::end_chat_dialog()
{
    framework().hud().update_chat_counter_label();
    save_message();
    close();
}

// Clears m_is_valid first, so late timers and manager calls are ignored. Each tab keeps only its
// descriptor, which init needs again, and the registries are emptied so that no handles to this
// window's widgets remain in them. With m_active_tab null, set_y and set_cy do nothing.
void city_chat::end_dialog()
{
    m_is_valid = false;
    for (chat_tab& tab : m_tabs)
        tab = {.descriptor = tab.descriptor};
    m_unread_message_map = {};
    m_active_tab = nullptr;
    owner_ask_material_data = {};
    ask_material_vector.clear();
    accept_button_vector.clear();
    request_skin_unlock_vector.clear();
    set_unique_user_id.clear();
}

// Geometry.

void city_chat::set_y(std::string_view name, double value) const
{
    if (!m_active_tab)
        return;
    if (const widget found = m_active_tab->content.find_child(name)) {
        rectangle rect = found.rect();
        rect.y = value;
        found.set_rect(rect);
    }
}

void city_chat::set_cy(std::string_view name, double value) const
{
    if (!m_active_tab)
        return;
    m_active_tab->content.find_child(name).set_height(value);
}

city_chat::ui_neighborhood_tab_id_record city_chat::get_ui_neighborhood_tab_ids(const neighborhood_manager& manager)
{
    // The clan window has no levels tab while the second version of the clans is locked.
    if (manager.get_neighborhoods_locked_by_version_2())
        return {.search = 2, .view_and_edit_users = 3, .starter = 4};
    return {.levels = ui_neighborhood_tab_ids::levels,
        .search = ui_neighborhood_tab_ids::search,
        .view_and_edit_users = ui_neighborhood_tab_ids::view_and_edit_users,
        .starter = ui_neighborhood_tab_ids::starter};
}

// The limit is inclusive: with a maximum of 100, a size of 100 passes and 101 does not. The size
// is counted in bytes, so a character stored in two bytes uses up two. Missing and empty texts are
// refused.
bool city_chat::is_valid_edit_text(const std::optional<std::string>& text)
{
    const int most = clans_message_max_length();
    return text && !text->empty() && std::ssize(*text) <= most;
}

} // namespace city::neighborhood
