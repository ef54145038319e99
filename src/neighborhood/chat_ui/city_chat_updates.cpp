// The open chat window keeps step with the chat's lists: new messages, removals, help requests, profiles and time
// labels.

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/strings.h"
#include "engine/ui/hud.h"
#include "neighborhood/chat_ui/city_chat.h"
#include "neighborhood/chat_ui/ui_chat_utils.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "support/text.h"

namespace city::neighborhood {
namespace {

constexpr std::string_view log_prefix = "[clans] [city_chat] ";
constexpr std::int64_t sec_in_min = 60;

// Rounds down instead of cutting toward zero: 1999 ms gives 1 s, and a negative time such as -1 ms
// gives -1 s rather than 0.
std::int64_t whole_seconds(double milliseconds)
{
    return static_cast<std::int64_t>(std::floor(milliseconds / ms_per_second));
}

bool is_own(const chat_message& message)
{
    return message.user_id == own_user_id();
}

/// The listed record that the chat manager reports: the window writes its decisions into the list itself.
chat_message* find_listed(std::initializer_list<chat_message_list*> lists, const chat_message& reported)
{
    // A nonzero serial identifies the record by itself, while serial 0 falls back to comparing the
    // whole record. Each list is searched from its newest end, and the first list with a match
    // wins. The returned pointer leads into the list's own storage, so it must not be kept across
    // an insertion or an erase.
    for (chat_message_list* list : lists) {
        if (!list)
            continue;
        for (auto listed = list->messages.rbegin(); listed != list->messages.rend(); ++listed)
            if (reported.serial != 0 ? listed->serial == reported.serial : *listed == reported)
                return &*listed;
    }
    return nullptr;
}

/// Where the record waiting for removal stands now: the window itself may have removed others since it was marked.
int pending_position(const chat_message_list& list)
{
    // Positions count from 1 and 0 means that nothing is pending. Without a serial the stored
    // index is taken as it stands.
    if (list.delete_idx_message <= 0 || list.delete_serial == 0)
        return list.delete_idx_message;
    // The serial outlives shifts in the list: if message 5 was marked and message 2 has gone
    // since, the record is found at offset 3 and the result is 4. If the record itself has gone,
    // the result is 0, which remove_message quietly ignores.
    const auto found = std::ranges::find_if(
        list.messages, [serial = list.delete_serial](const chat_message& each) { return each.serial == serial; });
    return found == list.messages.end() ? 0 : static_cast<int>(found - list.messages.begin()) + 1;
}

// Both fields are reset together, because pending_position accepts a positive index without a
// serial and would then point at whatever message stands there now.
void clear_pending_removal(chat_message_list& list)
{
    list.delete_idx_message = 0;
    list.delete_serial = 0;
}

} // namespace

// A message arrives.

void city_chat::on_message_received(const chat_message& message)
{
    if (!can_process_chat_client_event() || !m_active_tab || !m_active_tab->item_table)
        return;
    update_additional_widgets();
    // Marked rows leave before the new cell is added, so the positions of the existing cells are
    // settled first.
    apply_pending_deletions();
    // update_previous_time_label skips the position held here. Positions start at 1, so -1 makes
    // it skip none.
    last_show_time_idx = -1;
    // Either the whole table is refreshed or a single cell is appended, so one message does not go
    // through both paths.
    if (m_flag_update_content) {
        init_common_message_time_label();
        m_active_tab->item_table.update_content();
        m_flag_update_content = false;
    } else {
        append_message_cell(message);
    }
    // append_message_cell reads the unread count of the active tab, so the reset has to come after
    // it.
    reset_unread_messages();
    framework().hud().update_chat_counter_label();
    refresh_tab_badges();
}

// Goes through all three lists and not just the open tab, since a removal can be pending in a tab
// that is not on view.
void city_chat::apply_pending_deletions()
{
    for (const int tab_id :
        {chat_tab_ids::common_messages, chat_tab_ids::notification_messages, chat_tab_ids::managment_messages}) {
        chat_message_list* list = get_tab_messages_data(tab_id);
        if (!list || list->delete_idx_message <= 0)
            continue;
        // The position must be worked out before the marks are cleared, because it is derived from
        // them.
        const int index = pending_position(*list);
        clear_pending_removal(*list);
        remove_message(tab_id, index);
    }
}

// Adds one cell to the active tab's table and leaves two notes for later: m_add_cell_visible and
// new_message_counter tell scroll_new_message how to move the view, and show_time in the listed
// record tells update_message_time whether to maintain the label.
void city_chat::append_message_cell(const chat_message& message)
{
    const list_widget& table = m_active_tab->item_table;
    m_add_cell_visible = true;
    const std::vector<widget> cells = table.get_cells();
    // Another user's message on the common tab must not pull the reader away from older messages.
    // With a last row 80 high, a scroll offset of 80 or more clears the flag, while 79 keeps it
    // set. Own messages, other tabs and an empty table keep it set.
    if (!is_own(message) && m_active_tab->id() == chat_tab_ids::common_messages && !cells.empty()
        && cells.back().rect().height <= table.scroll_pos().y)
        m_add_cell_visible = false;

    // The answer is stored before add_cell, so the record is already complete when its cell
    // appears.
    const bool show_time = m_chat_utils->update_last_build_message_time_by_user_id(
        message.user_id, whole_seconds(message.created_at));
    chat_message* listed = find_listed({m_manager->get_common_messages(), m_manager->get_notification_messages(),
                                           m_manager->get_managment_messages()},
        message);
    if (listed)
        listed->show_time = show_time;
    table.add_cell();
    // Each counted cell allows one scroll_new_message call to act; with no unread messages the
    // counter stays put and the view is left alone.
    if (get_tab_unread_counter_value(m_active_tab->id()) > 0)
        ++m_active_tab->new_message_counter;
}

void city_chat::refresh_tab_badges()
{
    for (const chat_tab& tab : m_tabs) {
        if (!tab.descriptor)
            continue;
        if (const widget button = find_child(fmt::format("tab{}", tab.id()))) {
            const int count = get_tab_unread_counter_value(tab.id());
            if (count > 0) {
                const widget badge = button.find_child("counter_bg").show();
                badge.find_child("counter_label").set_caption(to_text(count));
            }
            // Tab ids start at 1 and this container at 0, so tab 1 uses slot 0.
            m_unread_message_map[static_cast<std::size_t>(tab.id() - 1)] = count;
        }
        check_no_msg_label_visibility(tab.id());
    }
}

// Moves the view for one newly added cell, whose size comes in as rect, and uses up one unit of
// new_message_counter. Calls for a tab that is not active, or with the counter at zero, change
// nothing.
void city_chat::scroll_new_message(int tab_id, const rectangle& rect)
{
    if (!m_active_tab || m_active_tab->id() != tab_id || m_active_tab->new_message_counter <= 0)
        return;
    const list_widget& table = m_active_tab->item_table;
    const double height = rect.height;
    if (m_add_cell_visible) {
        // Jumping to an offset of one row height first gives the animation a distance to cover, so
        // the new row slides in on the way to offset 0.
        table.set_scroll_pos_validate({0, height}, false);
        table.animated_scroll({0, 0});
    } else {
        // The rows in view stay where they are.
        table.set_scroll_pos_validate({0, table.scroll_pos().y + height}, false);
    }
    --m_active_tab->new_message_counter;
}

// Removals.

void city_chat::remove_message(int tab_id, int index)
{
    // Takes a position counted from 1 and keeps messages, cells and cell tags in step. Position 0
    // means nothing to do. References and pointers to messages held by a caller must not be used
    // after this call, because the list is erased from.
    chat_tab* tab = tab_by_id(tab_id);
    chat_message_list* list = get_tab_messages_data(tab_id);
    if (index == 0 || !tab || !tab->item_table || !list)
        return;
    const list_widget& table = tab->item_table;
    // Zero has already returned, so this catches negative positions and those past the end. The
    // table is refreshed from the list instead of removing a cell that has no matching message.
    if (index < 1 || index > std::ssize(list->messages)) {
        errlog("{}remove_message: tab {} has no message {} of {}", log_prefix, tab_id, index, list->messages.size());
        table.update_content();
        return;
    }
    if (tab_id == chat_tab_ids::common_messages) {
        // Both steps need the message that is about to go: the header is copied from its cell to
        // the next one, and its sender's id is read from the record. They have to run before the
        // erase.
        take_over_header(table, *list, index);
        m_chat_utils->swap_last_current_last_build_message_time(list->messages[static_cast<std::size_t>(index - 1)].user_id);
    }
    list->messages.erase(list->messages.begin() + (index - 1));
    check_no_msg_label_visibility(tab_id);
    // Cells count from 0: removing position 3 drops messages[2] and cell 2, and the cell that
    // follows then takes tag number 2.
    table.remove_cell(index - 1);
    retag_cells(*tab, *list);
}

// Keeps a sender's group readable when its first message goes: the name, time and picture or tail
// move to the next cell. It relies on cells and messages standing in the same order, and on the
// message still being in the list.
void city_chat::take_over_header(const list_widget& table, const chat_message_list& list, int index) const
{
    const std::vector<widget> cells = table.get_cells();
    // Since index counts from 1, it is also the zero-based place of the next row. When the last
    // message is removed there is no next row and nothing to hand over.
    if (index >= std::ssize(list.messages) || index >= std::ssize(cells))
        return;
    const widget removed = cells[static_cast<std::size_t>(index - 1)];
    const widget next = cells[static_cast<std::size_t>(index)];
    const chat_message& removed_message = list.messages[static_cast<std::size_t>(index - 1)];
    const chat_message& next_message = list.messages[static_cast<std::size_t>(index)];
    const widget removed_time = removed.find_child("time_label");
    const widget next_time = next.find_child("time_label");
    // A handover is needed only if the removed cell showed the time, the next one does not, and
    // both have the same sender. A next cell with its own time label already has a header.
    if (next_message.user_id != removed_message.user_id || next_time.visible() || !removed_time.visible())
        return;
    // The next message of the same sender heads the group now.
    const widget name = next.find_child("user_name_label");
    // The cell grows by the gap and the name label. A cell of 60 with a gap of 10 and a name 20
    // high becomes 90, and the name is placed at y = 70; the time label is aligned to the same
    // edge using its own height.
    const double height = next.rect().height + get_one_time_message_distance() + name.rect().height;
    next.set_height(height);
    name.set_position({name.rect().x, height - name.rect().height}).show();
    next_time.show().set_caption(removed_time.caption());
    next_time.set_position({next_time.rect().x, height - next_time.rect().height});
    if (is_own(next_message)) {
        next.find_child("owner_chat_bubble_tail").show();
    } else {
        next.find_child("person_image").show();
        next.find_child("chat_bubble_tail").show();
    }
}

// Tags carry the zero-based position, and message_cell finds cells by them. Without renumbering
// after a removal, later lookups would miss or hit the wrong row. The loop stops at the shorter of
// the two sequences, as a message may not have its cell yet.
void city_chat::retag_cells(const chat_tab& tab, const chat_message_list& list) const
{
    const std::vector<widget> cells = tab.item_table.get_cells();
    for (std::size_t position = 0; position < cells.size() && position < list.messages.size(); ++position)
        cells[position].set_tag(fmt::format("{}{}", tab.descriptor->message_tag_prefix, position));
}

void city_chat::set_counter_unread_message_label(int tab_id)
{
    const int count = get_tab_unread_counter_value(tab_id);
    const widget badge = find_child(fmt::format("tab{}", tab_id)).find_child("counter_bg");
    if (count > 0)
        badge.find_child("counter_label").set_caption(to_text(count));
    else
        badge.hide();
    m_unread_message_map[static_cast<std::size_t>(tab_id - 1)] = count;
}

void city_chat::remove_expired_message(int tab_id)
{
    if (!m_is_valid)
        return;
    chat_message_list* list = get_tab_messages_data(tab_id);
    if (!list)
        return;
    const int index = pending_position(*list);
    clear_pending_removal(*list);
    // Position 0 makes this a no-op, so the counter below is still brought up to date when nothing
    // was pending.
    remove_message(tab_id, index);
    set_counter_unread_message_label(tab_id);
}

// Drops the window's references to the widgets of a help request that is going away. An own
// request releases the timer widget, which stops update_ask_material_widget; another user's
// request leaves ask_material_vector, so set_give_material_button no longer touches its button.
// Call it while the message is still in the list.
void city_chat::forget_help_request(const chat_message& message)
{
    if (message.type != message_types::help_request)
        return;
    if (is_own(message)) {
        owner_ask_material_data.ask_material_widget = {};
        return;
    }
    if (message.rmid)
        remove_help_request_vector_elem(*message.rmid);
}

void city_chat::on_material_request_removed()
{
    if (!m_is_valid)
        return;
    chat_message_list* list = get_tab_messages_data(chat_tab_ids::common_messages);
    if (!list)
        return;
    const int index = pending_position(*list);
    // The range is checked here as well because the message is read before remove_message gets to
    // check the position. An index out of range is simply forgotten.
    if (index > 0 && index <= std::ssize(list->messages)) {
        forget_help_request(list->messages[static_cast<std::size_t>(index - 1)]);
        clear_pending_removal(*list);
        remove_message(chat_tab_ids::common_messages, index);
    }
    clear_pending_removal(*list);
    set_counter_unread_message_label(chat_tab_ids::common_messages);
}

void city_chat::on_help_request_listed_again()
{
    if (!m_is_valid)
        return;
    chat_tab* tab = tab_by_id(chat_tab_ids::common_messages);
    // An empty table has no cells to refresh, and in that case the unread label is left as it is
    // too.
    if (!tab || !tab->item_table || tab->item_table.cell_count() == 0)
        return;
    init_common_message_time_label();
    tab->item_table.update_content();
    set_counter_unread_message_label(chat_tab_ids::common_messages);
}

void city_chat::on_join_request_removed()
{
    if (!m_is_valid)
        return;
    chat_message_list* list = get_tab_messages_data(chat_tab_ids::managment_messages);
    if (!list)
        return;
    const int index = pending_position(*list);
    clear_pending_removal(*list);
    remove_message(chat_tab_ids::managment_messages, index);
    set_counter_unread_message_label(chat_tab_ids::managment_messages);
}

void city_chat::on_join_requests_changed()
{
    if (!m_is_valid)
        return;
    update_managment_messages();
    set_counter_unread_message_label(chat_tab_ids::managment_messages);
}

void city_chat::remove_help_request_vector_elem(std::int64_t rmid)
{
    if (!m_is_valid)
        return;
    const auto found =
        std::ranges::find_if(ask_material_vector, [rmid](const chat_ask_material_entry& entry) { return entry.rmid == rmid; });
    if (found != ask_material_vector.end())
        ask_material_vector.erase(found);
}

void city_chat::on_remove_request_skin_unlock(chat_cell_position position)
{
    if (!m_is_valid)
        return;
    const chat_message_list* list = get_tab_messages_data(chat_tab_ids::common_messages);
    if (!list)
        return;
    for (std::size_t index = 0; index < list->messages.size(); ++index) {
        const chat_message& message = list->messages[index];
        if (message.type != message_types::request_skin_unlock || message.position_x != position.x
            || message.position_y != position.y)
            continue;
        // remove_message counts from 1, hence the added one. The message reference is dead
        // afterwards and the list is shorter, so the method ends after this first match instead of
        // continuing the loop.
        remove_message(chat_tab_ids::common_messages, static_cast<int>(index) + 1);
        const auto entry = std::ranges::find_if(request_skin_unlock_vector, [&](const chat_skin_unlock_request_entry& each) {
            return each.position_x == position.x && each.position_y == position.y;
        });
        if (entry != request_skin_unlock_vector.end())
            request_skin_unlock_vector.erase(entry);
        return;
    }
}

void city_chat::update_managment_messages()
{
    chat_tab& tab = m_tabs[2];
    // Emptied before the refresh: clearing afterwards would also throw away any entries added
    // while the table updates.
    accept_button_vector.clear();
    tab.item_table.update_content();
    check_no_msg_label_visibility(chat_tab_ids::managment_messages);
}

void city_chat::follow_join_requests() const
{
    const chat_tab& tab = m_tabs[2];
    const chat_message_list* list = get_tab_messages_data(chat_tab_ids::managment_messages);
    if (!m_is_valid || !tab.item_table || !list)
        return;
    const std::vector<widget> cells = tab.item_table.get_cells();
    // Cells and messages are paired by order, without tags, up to the shorter of the two; only
    // join requests have their buttons updated.
    for (std::size_t index = 0; index < cells.size() && index < list->messages.size(); ++index)
        if (const chat_message& message = list->messages[index]; message.type == message_types::join_request)
            m_chat_utils->set_join_request_buttons(cells[index], message.user_id);
}

// Help requests.

void city_chat::on_help_message_received(const chat_message& message)
{
    if (!m_is_valid || !message.rmid)
        return;
    // A request at 3 of 5 has its progress redrawn, while one at 5 of 5 is finished and its
    // message is removed.
    if (message.current == message.count)
        on_help_message_received_complete(*message.rmid);
    else
        on_help_message_received(*message.rmid);
}

// Turns a position counted from 1 into the zero-based tag, so position 1 looks for number 0. The
// tab must have a descriptor. Callers test the result, because a message can be without a cell.
widget city_chat::message_cell(const chat_tab& tab, int position) const
{
    return tab.item_table.find_child(fmt::format("{}{}", tab.descriptor->message_tag_prefix, position - 1));
}

void city_chat::set_help_progress(const widget& panel, const chat_message& message, bool with_storage) const
{
    show_help_progress(panel, message);
    if (with_storage && message.item_id)
        panel.find_child("you_have_material_label").set_caption(you_have_text(*message.item_id));
}

void city_chat::on_help_message_received(std::int64_t rmid)
{
    // Done ahead of the list check, so the give buttons follow the barn even when there is no list
    // to search.
    set_give_material_button();
    const chat_message_list* list = get_tab_messages_data(chat_tab_ids::common_messages);
    if (!list)
        return;
    for (int position = 1; position <= std::ssize(list->messages); ++position) {
        const chat_message& message = list->messages[static_cast<std::size_t>(position - 1)];
        const widget cell = message_cell(m_tabs[0], position);
        if (message.rmid != rmid || !cell)
            continue;
        const bool own = is_own(message);
        // Own requests use a different panel and do not get the line about the player's own stock,
        // hence the negated flag.
        if (const widget panel = cell.find_child(own ? "owner_ask_material_bg" : "ask_material_bg"))
            set_help_progress(panel, message, !own);
        return;
    }
}

void city_chat::on_help_message_received_complete(std::int64_t rmid)
{
    set_give_material_button();
    const chat_message_list* list = get_tab_messages_data(chat_tab_ids::common_messages);
    if (!list)
        return;
    // Walking backwards keeps unvisited positions valid: with matches at 4 and 2, removing 4
    // shifts only the rows after it, and 2 is still where it was.
    for (int position = std::ssize(list->messages); position >= 1; --position) {
        const chat_message& message = list->messages[static_cast<std::size_t>(position - 1)];
        if (message.rmid != rmid)
            continue;
        // Must precede the removal, which destroys the record that message refers to.
        forget_help_request(message);
        remove_message(chat_tab_ids::common_messages, position);
    }
}

void city_chat::on_give_material_update(object_type_id item_id, std::string_view user_id)
{
    if (!m_is_valid)
        return;
    const chat_message_list* list = get_tab_messages_data(chat_tab_ids::common_messages);
    if (!list)
        return;
    for (int position = 1; position <= std::ssize(list->messages); ++position) {
        const chat_message& message = list->messages[static_cast<std::size_t>(position - 1)];
        if (message.type != message_types::help_request || message.user_id != user_id || message.item_id != item_id)
            continue;
        if (const widget panel = message_cell(m_tabs[0], position).find_child("ask_material_bg")) {
            // The stock text is left out here because set_give_material_button rewrites it for the
            // listed requests right after. The loop goes on, so several requests by one user for
            // the same item are all updated.
            set_help_progress(panel, message, false);
            set_give_material_button();
        }
    }
}

void city_chat::set_give_material_button() const
{
    for (const chat_ask_material_entry& entry : ask_material_vector) {
        // Entries without a button or an item are passed over; for the rest, one item in the barn
        // is enough to enable giving.
        if (!entry.button || entry.item_id == 0)
            continue;
        const amount in_barn = framework().game().get_barn_items_count_by_type_id(entry.item_id);
        entry.button.set_active(in_barn > 0);
        entry.you_have_material_label.set_caption(you_have_text(entry.item_id));
    }
}

void city_chat::update_ask_material_widget()
{
    if (m_active_tab != &m_tabs[0] || !owner_ask_material_data.ask_material_widget)
        return;
    // The conversion to double comes first so that fractions survive: 1500 ms gives 1.5 s, not 1.
    double left = static_cast<double>(m_manager->get_next_material_request_left_msec()) / ms_per_second;
    if (left <= 0) {
        left = 0;
        const chat_message_list* list = get_tab_messages_data(chat_tab_ids::common_messages);
        for (int position = 1; list && position <= std::ssize(list->messages); ++position) {
            const chat_message& message = list->messages[static_cast<std::size_t>(position - 1)];
            if (message.type == message_types::help_request && is_own(message)) {
                // Once the wait is over the own request goes. The handle is released before its
                // cell is removed, and the method returns at once because both the message
                // reference and the timer label's cell are gone.
                owner_ask_material_data.ask_material_widget = {};
                remove_message(chat_tab_ids::common_messages, position);
                return;
            }
        }
    }
    const std::string shown = neighborhood_utils::message_time_to_str(left);
    // An empty text would blank the timer, so "0" stands in for it.
    owner_ask_material_data.timer_label.set_caption(shown.empty() ? "0" : shown);
}

void city_chat::update_ask_help_button() const
{
    if (!m_ask_help_button)
        return;
    if (!m_manager->can_send_message()) {
        // While sending is not possible, the lock on the help button is left in its last state.
        m_enter_button.set_active(false);
        return;
    }
    m_enter_button.set_active(true);
    m_ask_help_button.find_child("lock_ask_help").set_visible(m_manager->get_next_material_request_left_msec() > 0);
}

// Senders' names and avatars.

void city_chat::get_players_info()
{
    std::vector<std::string> ids;
    const auto add = [&ids](const std::string& id) {
        // Empty ids are dropped and repeats are listed once, in order of first appearance: a, b, a
        // gives a, b. Common messages also contribute the user id stored in decision, when there
        // is one.
        if (!id.empty() && std::ranges::find(ids, id) == ids.end())
            ids.push_back(id);
    };
    if (const chat_message_list* common = get_tab_messages_data(chat_tab_ids::common_messages))
        for (const chat_message& message : common->messages) {
            add(message.user_id);
            if (message.decision)
                add(*message.decision);
        }
    for (const int tab_id : {chat_tab_ids::notification_messages, chat_tab_ids::managment_messages})
        if (const chat_message_list* list = get_tab_messages_data(tab_id))
            for (const chat_message& message : list->messages)
                add(message.user_id);
    set_unique_user_id = {ids.begin(), ids.end()};
    update_players_info(ids);
}

void city_chat::update_players_info(const std::vector<std::string>& unique_user_ids)
{
    if (!m_manager)
        return;
    if (unique_user_ids.empty())
        return;
    const window own = host();
    // The callback holds the window handle and not this, since the reply may come after the window
    // has closed. The chat object is looked up again at that moment, and if there is none only a
    // warning is logged.
    m_manager->get_players_array_info(unique_user_ids, [own](const name_map<const player_info*>&) {
        if (city_chat* open = own.scripting_object<city_chat>())
            open->update_user_info_widget();
        else
            warnlog("Warning! Invalid chat_dialog dialog");
    });
}

void city_chat::update_user_info_widget()
{
    if (!host()) {
        warnlog("Warning! Invalid chat_dialog dialog");
        return;
    }
    for (const chat_tab& tab : m_tabs) {
        // A tab without a descriptor gets a null list, which skips the loop and so keeps
        // message_cell from reading the missing descriptor.
        const chat_message_list* list = tab.descriptor ? get_tab_messages_data(tab.id()) : nullptr;
        for (int position = 1; list && position <= std::ssize(list->messages); ++position) {
            const chat_message& message = list->messages[static_cast<std::size_t>(position - 1)];
            const widget cell = message_cell(tab, position);
            if (!cell)
                continue;
            // These notices on the common tab keep the text and picture they already have.
            if (tab.id() == chat_tab_ids::common_messages
                && (message.type == message_types::level_up || message.type == message_types::skin_ulocked
                    || (message.type == message_types::user_joined && is_own(message))))
                continue;
            set_user_info_widget(cell, message.user_id);
        }
    }
}

void city_chat::update_join_user_info_widget(std::string_view user_id)
{
    if (!host()) {
        warnlog("Warning! Invalid chat_dialog dialog");
        return;
    }
    const chat_message_list* list = get_tab_messages_data(chat_tab_ids::common_messages);
    // Searches from the newest message and updates only the first one by this user that has a
    // cell; a missing list starts the loop at 0, so it does not run.
    for (int position = list ? static_cast<int>(list->messages.size()) : 0; position >= 1; --position) {
        const chat_message& message = list->messages[static_cast<std::size_t>(position - 1)];
        const widget cell = message_cell(m_tabs[0], position);
        if (message.user_id != user_id || !cell)
            continue;
        set_user_info_widget(cell, user_id);
        return;
    }
}

void city_chat::set_user_info_widget(const widget& cell, std::string_view user_id) const
{
    // Own cells are left untouched, so callers need not filter them out.
    if (user_id == own_user_id())
        return;
    const player_info profile = m_manager->get_player_info(user_id);
    cell.find_child("user_name_label").set_caption(neighborhood_utils::get_player_info_name(&profile));
    show_avatar(cell.find_child("person_image"), profile.avatar_url);
}

// Time labels.

void city_chat::update_message_time()
{
    if (!m_active_tab || !m_active_tab->descriptor)
        return;
    const chat_message_list* list = get_tab_messages_data(m_active_tab->id());
    const std::string now = tr("*CityTimeNow", "now");
    const bool is_common = m_active_tab->id() == chat_tab_ids::common_messages;
    for (int position = 1; list && position <= std::ssize(list->messages); ++position) {
        const chat_message& message = list->messages[static_cast<std::size_t>(position - 1)];
        const widget label = message_cell(*m_active_tab, position).find_child("time_label");
        // Only labels on view are refreshed. On the common tab the message must also have been
        // marked by show_time, and an unset mark counts as false.
        if (!label || !label.visible() || (is_common && !message.show_time.value_or(false)))
            continue;
        const std::string text = perform_time(static_cast<double>(message_age(message)));
        // When the computed text is just the word for now, the label keeps its current caption.
        if (text != now)
            label.set_caption(text);
    }
}

// Refreshes the visible labels of the active tab from newest to oldest, and stops early once a
// label of a minute or more turns out to be current.
void city_chat::update_previous_time_label()
{
    if (!m_active_tab || !m_active_tab->descriptor)
        return;
    const chat_message_list* list = get_tab_messages_data(m_active_tab->id());
    for (int position = list ? static_cast<int>(list->messages.size()) : 0; position >= 1; --position) {
        if (position == last_show_time_idx)
            continue;
        const chat_message& message = list->messages[static_cast<std::size_t>(position - 1)];
        const widget label = message_cell(*m_active_tab, position).find_child("time_label");
        if (!label || !label.visible())
            continue;
        const std::int64_t age = message_age(message);
        std::string text;
        bool may_stop = false;
        if (age < sec_in_min) {
            const std::int64_t step = ui_chat_utils::interval_set_new_message;
            // Ages above one step are rounded down to a multiple of it, which keeps the label from
            // changing every second. With a step of 10, for instance, 37 shows as 30, while 7
            // stays 7.
            const std::int64_t shown = age > step ? age - age % step : age;
            text = fmt::format("{}{}", shown, tr("*TimerSec", "s"));
        } else {
            text = neighborhood_utils::message_time_to_short_str(static_cast<double>(age));
            may_stop = true;
        }
        text = add_left_word(text);
        // Compared only after the extra word is added, as the caption contains it. An unchanged
        // coarse label ends the pass, with the older ones taken to be current as well; labels
        // counting seconds never end it.
        if (may_stop && label.caption() == text)
            return;
        label.set_caption(text);
    }
}

} // namespace city::neighborhood
