// The chat window's tabs: their buttons and tables, showing a tab, the inputs and their buttons, the stub of a player
// without a clan, the slide animations and the swipe that closes the panel.

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/strings.h"
#include "engine/ui/animation.h"
#include "engine/ui/hud.h"
#include "engine/ui/layouts.h"
#include "engine/ui/view_module.h"
#include "neighborhood/chat/chat_manager.h"
#include "neighborhood/chat_ui/city_chat.h"
#include "neighborhood/chat_ui/ui_chat_utils.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::neighborhood {
namespace {

using animation::event;
using animation::sequence;
using animation::translate;

constexpr std::string_view log_prefix = "[clans] [city_chat] ";
constexpr double slide_duration = 0.3;
constexpr double settle_duration = 0.05;
// The x offset where the slide-in stops for a moment before it settles back to 0. The slide-out
// has no such step.
constexpr double overshoot = -10;

// clang-format off
constexpr std::array<chat_tab_descriptor, 3> tab_descriptors = {{
    {chat_tab_ids::common_messages, "common_messages", "city_chat_common_messages_tab_content",
        "chat_icon_inset_chat_2", "chat_icon_inset_chat_1", "common_message_cell_", true, true, true, "edit_widget",
        "*CityNeighborhoodNoCommonMsg", "No message in chat"},
    {chat_tab_ids::notification_messages, "notification_messages", "city_chat_notification_messages_tab_content",
        "chat_icon_inset_mail_2", "chat_icon_inset_mail_1", "notification_message_cell_", false, false, false,
        "notification_edit_widget", "*CityNeighborhoodNoNotificationsMsg", "No new notifications"},
    {chat_tab_ids::managment_messages, "managment_messages", "city_chat_managment_messages_tab_content",
        "chat_icon_inset_notice_2", "chat_icon_inset_notice_1", "managment_message_cell_", false, false, false, "",
        "*CityNeighborhoodNoMenagementMsg", "No new incoming reaquests"},
}};
// clang-format on

bool is_headed_type(int type)
{
    using namespace message_types;
    // These types count twice in `init_common_message_time_label`: a message of one of them moves
    // `last_show_time_idx` to itself, and so does the message right after it.
    return type == request_skin_unlock || type == user_joined || type == user_left || type == user_role_changed ||
        type == level_up || type == skin_ulocked;
}

} // namespace

// Returns a pointer into `m_tabs`, so it stays good as long as the window does. An id that no tab
// has gives null, and so does each id before `init_tabs` has set the descriptors.
chat_tab* city_chat::tab_by_id(int tab_id)
{
    for (chat_tab& tab : m_tabs)
        if (tab.descriptor && tab.id() == tab_id)
            return &tab;
    return nullptr;
}

// The manager's live counter, which `reset_unread_messages` resets for the tab on show. The window
// keeps its own snapshot in `m_unread_message_map`, and the two differ once a tab has been opened.
int city_chat::get_tab_unread_counter_value(int tab_id) const
{
    switch (tab_id) {
    case chat_tab_ids::common_messages: return m_manager->get_common_messages_count();
    case chat_tab_ids::notification_messages: return m_manager->get_notification_messages_count();
    case chat_tab_ids::managment_messages: return m_manager->get_managment_messages_count();
    default: return 0;
    }
}

// The list belongs to the manager and may be null, so callers check it before use. An unknown id
// gives null too.
chat_message_list* city_chat::get_tab_messages_data(int tab_id) const
{
    switch (tab_id) {
    case chat_tab_ids::common_messages: return m_manager->get_common_messages();
    case chat_tab_ids::notification_messages: return m_manager->get_notification_messages();
    case chat_tab_ids::managment_messages: return m_manager->get_managment_messages();
    default: return nullptr;
    }
}

// Builds the layout into `parent` at the window's scale and returns that same `parent`, not a new
// widget, so calls can be chained.
widget city_chat::build_from_resource(std::string_view resource_name, const widget& parent) const
{
    framework().json_ui_manager().build_from_resource_font_scale(resource_name, parent, m_scale);
    return parent;
}

// Building the tabs.

void city_chat::init_tabs()
{
    // Descriptors come first, even if the layout lacks the content area, because `tab_by_id` and
    // `chat_tab::id` read them. The order of `tab_descriptors` decides which button a tab gets:
    // the first entry goes with `tab1`.
    for (std::size_t index = 0; index < m_tabs.size(); ++index)
        m_tabs[index].descriptor = &tab_descriptors[index];
    const widget content_area = find_child("tab_content_widget");
    if (!content_area)
        return;
    // The swipe area is optional. With it, the tabs' contents become its children and move with
    // the swipe; without it they hang directly on the window's view and the panel has no swipe.
    const widget swipe = find_child("scroll_back_dlg");
    m_scroll_back_dlg = swipe ? swipe_area_widget(swipe) : swipe_area_widget();
    const widget container = swipe ? swipe : view();
    for (int position = 1; position <= std::ssize(m_tabs); ++position)
        init_tab(position, m_tabs[static_cast<std::size_t>(position - 1)], content_area, container);
    if (!m_scroll_back_dlg)
        return;
    m_scroll_back_dlg.set_delegate(
        {.handle_touch = [this](const touch_event& touch, bool) { handle_swipe_touch(touch); },
            .on_scroll_complete = [this] { on_swipe_complete(); }});
    // These parts are taken into the swipe area as well, so that they travel with the contents.
    // They are raised in the order listed, after the contents have been created.
    for (const std::string_view tag : {"tab_content_background_widget", "tabs", "clans_info_widget"})
        if (const widget moved = find_child(tag))
            moved.set_parent(swipe).raise();
}

// Sets up one tab: its button and badge, its hidden content and its table. Without a `tabN` button
// it stops early and leaves the content and table empty, which is why other methods test them
// before use.
void city_chat::init_tab(int position, chat_tab& tab, const widget& content_area, const widget& container)
{
    const widget button = find_child(fmt::format("tab{}", position));
    if (!button)
        return;
    const chat_tab_descriptor& descriptor = *tab.descriptor;
    build_from_resource("city_chat_tab", button);
    button.set_tag(fmt::format("tab{}", position));
    tab.tab_widget = button;
    const int unread = get_tab_unread_counter_value(tab.id());
    set_counter(tab, unread);
    // A snapshot of the unread count, taken before the manager's counter is reset; `create_cell`
    // needs it to place the separator. The index is the tab id less one, so the ids must run from
    // 1 to 3.
    m_unread_message_map[static_cast<std::size_t>(tab.id() - 1)] = unread;
    // Capturing `tab` by reference works because the tabs are elements of a member array and never
    // move.
    button.set_action([this, &tab] {
        if (m_active_tab == &tab)
            return;
        // Must run before `m_active_tab` changes, as it cleans up whichever tab is active at that
        // moment.
        leave_tab();
        m_active_tab = &tab;
        update_content();
        vrblog(
            "neighborhood", "{}send_statistics window neighborhood_chat {} \"\" 0", log_prefix, tab.descriptor->name);
    });

    // The area widget only lends its rectangle; the content is a separate child of the container.
    // It stays hidden until `update_tabs` shows the active tab.
    tab.content = container.create_child(content_area.rect());
    build_from_resource(descriptor.tab_resource_name, tab.content);
    tab.content.set_tag(descriptor.tab_resource_name).set_rect(content_area.rect()).hide();
    tab.item_table = list_widget(tab.content.child("item_table"));
    tab.item_table.set_table_options({.using_custom_cell_size = true,
        .using_scroll_to_top_on_cell_create = false,
        .draw_cell_from_bottom = descriptor.draw_cell_from_bottom,
        .set_scroll_area_without_scroll_pos = descriptor.set_scroll_area_without_scroll_pos,
        .reverce_create_cell = descriptor.reverce_create_cell});
    tab.item_table_rect = tab.item_table.rect();

    if (!descriptor.input_container.empty()) {
        const widget input = tab.content.child(descriptor.input_container);
        tab.edit_widget_rect = input.rect();
        set_no_messages_caption(tab);
        // A plain member gets no notification input, and the table takes over its space. With an
        // input 50 high, a table at y 60 and 400 high moves to y 10 and becomes 450 high. The
        // stored rectangle must follow, or the keyboard code would work from the old one.
        if (tab.id() == chat_tab_ids::notification_messages && m_manager->get_my_role() == member) {
            input.hide();
            rectangle rect = tab.item_table.rect();
            rect.height += input.rect().height;
            rect.y -= input.rect().height;
            tab.item_table.set_rect(rect);
            tab.item_table_rect = rect;
        }
    } else {
        // The tab without an input is the one with the join requests, and its button is shown only
        // to those above `member`.
        set_no_messages_caption(tab);
        button.set_visible(m_manager->get_my_role() != member);
    }
}

// Chooses what an empty tab says. The tab's own text appears only while messages can be sent.
// Otherwise a lost connection is tested before an offline chat, and the server text also serves
// when neither is reported or there is no chat manager.
void city_chat::set_no_messages_caption(const chat_tab& tab) const
{
    if (!tab.content)
        return;
    std::string caption;
    if (m_manager->can_send_message())
        caption = tr(tab.descriptor->no_messages_key, tab.descriptor->no_messages_default);
    else if (ui_utils::is_internet_connection_lost())
        caption = tr("*CityNeighborhoodChatDisconnect", "Server is temporarily unavailable");
    else if (const chat_manager* chat = get_chat_manager(); chat && chat->is_chat_offline())
        caption = tr("*CityNeighborhoodChatTemporarilyUnavailable", "Chat is temporarily unavailable");
    else
        caption = tr("*CityNeighborhoodChatDisconnect", "Server is temporarily unavailable");
    tab.content.find_child("no_messages_label").set_caption(caption);
}

// A count of 0 hides the badge and leaves its old text in place, which is harmless as the text is
// set again before the next show.
void city_chat::set_counter(const chat_tab& tab, int count) const
{
    const widget badge = tab.tab_widget.find_child("counter_bg");
    badge.set_visible(count > 0);
    if (count > 0)
        badge.find_child("counter_label").set_caption(to_text(count));
}

// The tab bar and the active tab.

void city_chat::update_tabs()
{
    for (chat_tab& tab : m_tabs) {
        if (!tab.descriptor)
            continue;
        const bool is_active = m_active_tab == &tab;
        const widget active_image = tab.tab_widget.find_child("active_tab");
        const widget inactive_image = tab.tab_widget.find_child("unactive_tab");
        active_image.set_texture_name(ui_utils::get_texture_name(tab.descriptor->active_tab_image))
            .set_visible(is_active);
        inactive_image.set_texture_name(ui_utils::get_texture_name(tab.descriptor->unactive_tab_image))
            .set_visible(!is_active);
        // Read again from the manager, so a tab whose counter `update_content` has just reset
        // loses its badge here.
        set_counter(tab, get_tab_unread_counter_value(tab.id()));
        tab.content.set_visible(is_active);
        check_no_msg_label_visibility(tab.id());
    }
    // Once for the whole window, after the loop has settled which content is visible.
    update_message_time();
}

// The label needs both an empty or absent list and an unread count of 0. With 2 unread messages
// and a list still empty it stays hidden.
void city_chat::check_no_msg_label_visibility(int tab_id)
{
    const chat_tab* tab = tab_by_id(tab_id);
    if (!tab || !tab->content)
        return;
    const chat_message_list* list = get_tab_messages_data(tab_id);
    const bool is_empty = !list || list->messages.empty();
    tab->content.find_child("no_messages_label").set_visible(get_tab_unread_counter_value(tab_id) == 0 && is_empty);
}

// Brings the window in line with `m_active_tab`. The cells are built or added first, then the
// manager's unread counter is reset, and only then are the HUD label and the badges refreshed, so
// that they can show the new counts.
void city_chat::update_content()
{
    if (m_active_tab && m_active_tab->item_table)
        activate(*m_active_tab);
    reset_unread_messages();
    framework().hud().update_chat_counter_label();
    update_tabs();
    wire_buttons();
    // Comes last because the stub hides the very widgets that `update_tabs` has just shown.
    update_additional_widgets();
}

void city_chat::activate(chat_tab& tab)
{
    const list_widget& table = tab.item_table;
    // The delegate is set once, on the first showing. Its callbacks keep only the tab id and fetch
    // the list anew on each call, so they hold no pointer to a list that might be replaced.
    if (!tab.has_delegate) {
        tab.has_delegate = true;
        const int tab_id = tab.id();
        table.set_delegate({.get_cell_count =
                                [this, tab_id] {
                                    const chat_message_list* list = get_tab_messages_data(tab_id);
                                    return list ? static_cast<int>(list->messages.size()) : 0;
                                },
            .create_cell =
                [this, tab_id](const widget&, int index, const rectangle& rect) {
                    chat_tab* owner = tab_by_id(tab_id);
                    return owner ? create_cell(*owner, index, rect) : widget();
                }});
    }
    // An empty table is filled from the whole list, unread messages included. The return keeps
    // those messages from being added a second time below.
    if (table.cell_count() == 0) {
        table.update_content();
        return;
    }
    // The messages that arrived while the tab was not shown.
    if (m_unread_message_map[static_cast<std::size_t>(tab.id() - 1)] > 0)
        table.add_cell();
}

// Builds one cell for the table's delegate. It returns no widget if the window is no longer valid,
// the cell can't be created or the list is absent; an index past the end gives a bare cell without
// content or tag.
widget city_chat::create_cell(chat_tab& tab, int index, const rectangle& rect)
{
    if (!m_is_valid)
        return {};
    const widget cell = framework().json_ui_manager().create_widget(tab.item_table, "lumo_widget", rect);
    if (!cell)
        return {};
    chat_message_list* list = get_tab_messages_data(tab.id());
    if (!list)
        return {};
    if (index >= std::ssize(list->messages))
        return cell;
    chat_message& message = list->messages[static_cast<std::size_t>(index)];
    const int unread = m_unread_message_map[static_cast<std::size_t>(tab.id() - 1)];
    const int count = static_cast<int>(list->messages.size());
    // Marks the first unread message, the unread ones being the last in the list. With 10 messages
    // and 3 unread, index 7 matches, as 10 - 7 = 3. If more are unread than the list holds, no
    // cell gets the separator.
    const bool separator = unread > 0 && count - index == unread;
    switch (tab.id()) {
    case chat_tab_ids::common_messages: m_chat_utils->build_common_message(cell, message, separator, index); break;
    case chat_tab_ids::notification_messages: m_chat_utils->build_notification_message(cell, message, separator); break;
    default: m_chat_utils->build_managment_message(cell, message, separator); break;
    }
    // The tag carries the list index, as in `common_message_cell_4`, so it is right only while the
    // message keeps its place; a removal shifts the ones after it.
    cell.set_tag(fmt::format("{}{}", tab.descriptor->message_tag_prefix, index));
    // Takes the rectangle before scaling; the cell reaches its final size only at the end.
    if (m_is_valid)
        scroll_new_message(tab.id(), cell.rect());
    // Remembered so that `leave_tab` can take the separator out without searching the table.
    if (separator)
        tab.has_unread_separator_cell = cell;
    // The children and the cell's own rectangle are scaled separately, and both are needed. At a
    // scale of 1.5 a cell at y 100 and 40 high ends at y 150 and 60 high.
    scale_child(cell, m_scale);
    cell.set_rect(scaled(cell.rect(), m_scale));
    return cell;
}

// Touches only the tab on show, so the other tabs keep their unread counts until they are opened.
void city_chat::reset_unread_messages() const
{
    if (!m_active_tab)
        return;
    switch (m_active_tab->id()) {
    case chat_tab_ids::common_messages: m_manager->reset_unread_common_messages(); break;
    case chat_tab_ids::notification_messages: m_manager->reset_unread_notification_messages(); break;
    default: m_manager->reset_unread_managment_messages(); break;
    }
}

// Runs on every content update, because whether messages can be sent may have changed. An inactive
// button still answers a press: it runs the connection check with no action to follow.
void city_chat::wire_buttons()
{
    const bool can_send = m_manager->can_send_message();
    const auto check = [this] { connection_check_then({}); };
    m_enter_button.set_action([this] { chat_enter_button_action(); }).set_unactive_action(check).set_active(can_send);
    m_ask_help_button
        .set_action([this] {
            m_message_edit.show_keyboard(false);
            chat_ask_help_button_action();
        })
        .set_unactive_action(check);
    // This button is only switched off here. When sending is possible its state is left alone,
    // unlike the two enter buttons, which are set both ways.
    if (!can_send)
        m_ask_help_button.set_active(false);
    m_notification_enter_button.set_action([this] { notification_enter_button_action(); })
        .set_unactive_action(check)
        .set_active(can_send);
    m_chat_hide_button.set_action([this] { hide(); });
}

// Cleans up the active tab before another takes its place: its messages now count as read, the
// separator goes, and the keyboard is put away. Without an active tab it does nothing.
void city_chat::leave_tab()
{
    chat_tab* tab = m_active_tab;
    if (!tab)
        return;
    // From now on cells built for this tab get no separator, and `activate` adds none until new
    // messages are counted.
    m_unread_message_map[static_cast<std::size_t>(tab->id() - 1)] = 0;
    if (const widget cell = tab->has_unread_separator_cell) {
        if (const widget separator = cell.find_child("chat_unread_separator_bg")) {
            // The height is reduced while the separator can still be measured: a cell of 90 with a
            // separator of 20 becomes 70. The layout update then closes the gap in the table.
            cell.set_height(cell.rect().height - separator.rect().height);
            separator.destroy();
            tab->item_table.update_layout();
        }
    }
    if (tab->id() == chat_tab_ids::common_messages)
        hide_input_keyboard(m_message_edit);
    else if (tab->id() == chat_tab_ids::notification_messages)
        hide_input_keyboard(m_notification_edit);
    // `hide_input_keyboard` keeps the window's handler from running, so the keyboard's animations
    // and the moved widgets are put back here, at once and without a slide.
    m_keyboard.animation_reset();
    m_keyboard.leave_tab_animation_reset();
    m_keyboard.chat_keyboard_hide_without_animation();
}

void city_chat::hide_input_keyboard(const edit_widget& input)
{
    // The window's own keyboard handler stays out of it, as the keyboard goes for another reason.
    input.set_keyboard_hide({});
    input.show_keyboard(false);
    // Set again so that later hides, such as the player closing the keyboard, animate the panel as
    // usual.
    input.set_keyboard_hide([this] { m_keyboard.chat_keyboard_hide(); });
}

// The stub of a player without a clan.

void city_chat::update_additional_widgets()
{
    if (!m_manager->has_own_neighborhood())
        show_stub();
}

// Replaces the whole panel with two offers, to create a clan or to find one. Each button closes
// the chat after opening its window.
void city_chat::show_stub()
{
    // The content isn't a child of `tab_content_widget`, so hiding that widget below wouldn't hide
    // it.
    if (m_active_tab)
        m_active_tab->content.hide();
    for (const std::string_view tag :
        {"tab_content_widget", "tabs", "clans_info_widget", "tab_content_background_widget"})
        find_child(tag).hide();
    const widget stub = child("stub_widget").show();
    stub.child("stub_label").set_caption(tr("*CityNeighborhoodChatStubLabel", "Find the clan or create your own"));
    const widget create = stub.child("create_clan_button");
    create.child("create_clan_button_label").set_caption(tr("*CityNeighborhoodChatCreateClanButtonLabel", "Create"));
    create.set_action([this] { open_create_clan(); });
    const widget find = stub.child("find_clan_button");
    find.child("find_clan_button_label").set_caption(tr("*CityNeighborhoodChatFindClanButtonLabel", "Find"));
    find.set_action([this] { open_find_clan(); });
}

void city_chat::open_create_clan()
{
    const window created = create_dialog(ui_neighborhood_create_dlg,
        ui_neighborhood_create_params{.m_param_dlg_edit_mode = false, .m_neighborhood_manager = m_manager});
    // The chat stays open if the dialog can't be created, so the player is not left without either
    // window.
    if (!created) {
        vrblog("neighborhood", "{}failed to create ui_neighborhood_create_dlg dialog", log_prefix);
        return;
    }
    created.do_modal();
    hide();
}

void city_chat::open_find_clan()
{
    neighborhood_utils::show_ui_neighborhood_dlg(get_ui_neighborhood_tab_ids(*m_manager).search);
    hide();
}

// Input.

void city_chat::connection_check_then(const callback& action) const
{
    if (chat_connection_check(*m_manager))
        call_if_set(action);
}

// The connection is checked first, even for an empty text. An empty text then sends nothing and
// just closes the keyboard.
void city_chat::chat_enter_button_action()
{
    if (!chat_connection_check(*m_manager))
        return;
    if (m_message_edit.caption().empty()) {
        hide_keyboard();
        return;
    }
    send_message();
}

void city_chat::send_message()
{
    // The input is cleared only if the manager accepts the message; a refused text stays for
    // another try.
    if (m_manager->send_message(m_message_edit.caption()))
        m_message_edit.set_text("");
}

void city_chat::notification_enter_button_action()
{
    if (chat_connection_check(*m_manager))
        send_notification_message();
}

void city_chat::send_notification_message()
{
    if (m_manager->send_notification_message(m_notification_edit.caption()))
        m_notification_edit.set_text("");
}

void city_chat::chat_ask_help_button_action() const
{
    if (!chat_connection_check(*m_manager))
        return;
    // With no time left, 0 or less, the player can ask at once; with 5000 ms left the waiting
    // dialog opens instead.
    const std::string_view name =
        m_manager->get_next_material_request_left_msec() <= 0 ? city_chat_ask_material : city_chat_waiting_ask_material;
    create_dialog(name).do_modal();
}

// The slide animations and the swipe.

void city_chat::animate_in() const
{
    const rectangle rect = host().rect();
    host().set_anchor({rect.width / 2, rect.height / 2});
    // The panel slides in, overshoots and settles; nothing waits for its end.
    host().add_animator(sequence({translate({rect.x, 0}, {overshoot, 0}, slide_duration),
        translate({overshoot, 0}, {0, 0}, settle_duration), event(guard([this] {
            if (m_is_valid)
                end_animate_in();
        }))}));
}

// Slides the panel from its place to the host's x offset and closes the window from the event at
// the end. Validity is checked at that point because the window may have ended during the slide.
void city_chat::animate_out() const
{
    const rectangle rect = host().rect();
    host().set_anchor({rect.width / 2, rect.height / 2});
    host().add_animator(sequence({translate({0, 0}, {rect.x, 0}, slide_duration), event(guard([this] {
                                      if (m_is_valid)
                                          end_animate_out();
                                  }))}));
}

void city_chat::end_animate_out() const
{
    close();
}

// Decides on release whether the panel closes or springs back. Only a gesture that began in the
// strip as wide as the hide button counts: with a width of 60, a press at x 40 does and one at x
// 80 doesn't.
void city_chat::handle_swipe_touch(const touch_event& touch)
{
    const double hide_width = m_chat_hide_button.rect().width;
    // Touches come in screen coordinates; the strip is measured from the swipe area's own corner.
    const vector2 point = touch.point - vector2(m_scroll_back_dlg.screen_rect());
    if (touch.action == touch_action_press) {
        m_scroll_back_dlg.set_scroll_area(
            point.x > hide_width ? m_scroll_back_dlg.rect() : m_scroll_back_dlg_area_rect);
        m_press_touch_point = point;
        return;
    }
    if (touch.action != touch_action_release || !m_press_touch_point || m_press_touch_point->x >= hide_width)
        return;
    m_scroll_back_dlg.set_animation_scroll(true);
    // Too short a drag returns to the start. With a start delta of 30, a scroll of -20 goes back
    // to 0, while -45 runs on until the panel is a full width away.
    if (std::abs(m_scroll_back_dlg.scroll_pos().x) < m_scroll_back_dlg.scroll_start_delta()) {
        m_scroll_back_dlg.animated_scroll({0, 0});
        return;
    }
    m_scroll_back_dlg.animated_scroll({-m_scroll_back_dlg.rect().width, 0});
    m_close_child_dlg = true;
}

// Called at the end of either scroll. The flag is read and cleared in one step, so springing back
// only turns the animation off, while a closing swipe saves the draft and then ends the dialog.
void city_chat::on_swipe_complete()
{
    m_scroll_back_dlg.set_animation_scroll(false);
    if (!std::exchange(m_close_child_dlg, false))
        return;
    if (m_is_valid)
        save_message();
    host().delay_destroy_dialog();
}

// The time flags of the common messages.

void city_chat::init_common_message_time_label()
{
    // The helper compares each message with those it has seen before, so its memory must be
    // cleared before a new pass, and the list must be walked in order.
    m_chat_utils->reset_last_build_message_time();
    chat_message_list* list = m_manager->get_common_messages();
    if (!list)
        return;
    for (std::size_t position = 0; position < list->messages.size(); ++position) {
        chat_message& message = list->messages[position];
        // The helper works in whole seconds: a `created_at` of 12999 ms becomes 12. Its answer is
        // stored in the manager's own message, as `message` is a reference.
        const bool shown = m_chat_utils->update_last_build_message_time_by_user_id(
            message.user_id, static_cast<std::int64_t>(std::floor(message.created_at / ms_per_second)));
        message.show_time = shown;
        const bool after_headed = position > 0 && is_headed_type(list->messages[position - 1].type);
        // Each match overwrites the last, so the final one wins, counted from 1: matches at
        // positions 0 and 3 leave 4. Without a match the earlier value stays.
        if (shown || is_headed_type(message.type) || after_headed)
            last_show_time_idx = static_cast<int>(position) + 1;
    }
}

} // namespace city::neighborhood
