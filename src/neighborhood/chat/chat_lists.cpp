// The chat's three lists: their unread counts and last-read times, removals while the window is open, capacities,
// and the player's own lines and notices.

#include "core/city_utils.h"
#include "engine/clock.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/chat_client.h"
#include "engine/platform/checksums.h"
#include "engine/platform/http.h"
#include "engine/platform/preferences.h"
#include "engine/ui/hud.h"
#include "neighborhood/chat/censure_filter.h"
#include "neighborhood/chat/chat_list_search.h"
#include "neighborhood/chat/chat_manager.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "support/text.h"

#include <cmath>

namespace city::neighborhood {
namespace {

using chat_list_search::count_out;

// Each list keeps its read time under its own key. The spelling, odd or not, is part of what
// players have stored: under a changed key the saved time would no longer be found.
constexpr std::string_view last_read_common_key = "last_read_common_message_time";
constexpr std::string_view last_read_notification_key = "last_read_notification_message_time";
constexpr std::string_view last_read_managment_key = "last_read_managment_message_time";

// The server's config name is part of the group, so read times stored against one server are not
// taken for those of another.
std::string preferences_group()
{
    return "neighborhood_" + framework().backend_connection().server_config_name_safe();
}

/// A stored time that is no time in milliseconds (unreadable, or beyond any the game counts) reads as 0.
double read_last_read_time(std::string_view key)
{
    const std::string stored = framework().preferences().get_string(preferences_group(), key, "");
    const std::optional<double> time = to_number(stored);
    // A NaN fails this comparison too and ends as 0. The bound also matters later, when the time
    // is cast to a 64-bit integer for storing.
    if (time && std::abs(*time) <= static_cast<double>(largest_quantity))
        return *time;
    // A key that was never stored is no error, so it gives 0 without a log line.
    if (!stored.empty())
        errlog("[chat_manager] unreadable {} '{}'", key, stored);
    return 0;
}

void update_chat_counter()
{
    framework().hud().update_chat_counter_label();
}

int position_of(const chat_message_list& list, std::uint64_t serial)
{
    // Gives 0 once the record has left the list, which is how a pending removal learns that
    // nothing is left to do.
    return chat_list_search::find_oldest(
        list, [serial](const chat_message& listed) { return listed.serial == serial; });
}

/// The first record that is not a help request; 1 when all are.
int first_not_help_request(const chat_message_list& list)
{
    // Help requests are passed over: for help, help, text the answer is 3. An empty list also
    // gives 1, so a caller must know that there is a record before it erases at that position.
    const int position = chat_list_search::find_oldest(
        list, [](const chat_message& listed) { return listed.type != message_types::help_request; });
    return position == 0 ? 1 : position;
}

} // namespace

// Types not named here, help requests among them, fall to the common list.
chat_message_list& chat_manager::list_of_type(int type)
{
    switch (type) {
    case message_types::notification:
    case message_types::unique_emblem_element:
    case message_types::governor_changed: return m_notification_messages;
    case message_types::join_request:
    case message_types::join_request_removed: return m_managment_messages;
    default: return m_common_messages;
    }
}

// The list is recognised by its address, so it has to be one of this object's own three; a copy
// would be taken for the common one.
int chat_manager::tab_of(const chat_message_list& list, const chat_window_entries& window) const
{
    const chat_tab_id_record tabs = window.get_tab_ids();
    if (&list == &m_notification_messages)
        return tabs.notification_messages;
    if (&list == &m_managment_messages)
        return tabs.managment_messages;
    return tabs.common_messages;
}

// A pending removal names its record: the position follows the record as the list changes, a second one carries out
// the first, and one that the window has left behind is carried out here.

void chat_manager::sync_pending_removal(chat_message_list& list)
{
    if (list.delete_serial == 0)
        return;
    // A serial whose index is already 0 counts as done, even if a record with that serial is still
    // listed.
    const int position = list.delete_idx_message == 0 ? 0 : position_of(list, list.delete_serial);
    if (position == 0) {
        // The window has acted on it, or the record is gone.
        list.delete_serial = 0;
        list.delete_idx_message = 0;
        return;
    }
    if (find_chat_window()) {
        // With the window open the removal stays its job, and the index is just aimed anew: a
        // record marked at 5 is at 4 once an older one has gone.
        list.delete_idx_message = position;
        return;
    }
    // The unread count is not touched here; remove_listed has counted its record out before
    // marking it.
    list.messages.erase(list.messages.begin() + (position - 1));
    list.delete_serial = 0;
    list.delete_idx_message = 0;
    update_chat_counter();
}

void chat_manager::sync_pending_removals()
{
    for (chat_message_list* list : {&m_common_messages, &m_notification_messages, &m_managment_messages})
        sync_pending_removal(*list);
}

// A list holds one pending removal at a time. With no window open, the mark is carried out before
// this returns.
void chat_manager::mark_for_removal(chat_message_list& list, int position)
{
    if (position < 1 || position > static_cast<int>(list.messages.size()))
        return;
    chat_message& record = list.messages[position - 1];
    // The removal is tracked by serial and 0 means none is pending, so a record without one gets
    // it first.
    if (record.serial == 0)
        record.serial = next_serial();
    // Copied out before the sync below: an erase there shifts the vector, and `record` would then
    // refer to another message.
    const std::uint64_t serial = record.serial;
    sync_pending_removal(list);
    if (list.delete_serial != 0 && list.delete_serial != serial)
        if (chat_window_entries* window = find_chat_window()) {
            // Another record is still waiting. The window takes that one away first, and the sync
            // after it clears the old mark, so that the new one does not overwrite a removal not
            // yet done.
            window->remove_expired_message(tab_of(list, *window));
            sync_pending_removal(list);
        }
    list.delete_serial = serial;
    // Looked up again, since the steps above may have moved the record: marked at 4 with an
    // earlier removal at 2 carried out, it is now at 3.
    list.delete_idx_message = position_of(list, serial);
    sync_pending_removal(list);
}

void chat_manager::remove_listed(chat_message_list& list, int position)
{
    if (position < 1 || position > static_cast<int>(list.messages.size()))
        return;
    // Already waiting for the window: it was counted out then.
    if (list.is_going(list.messages[position - 1]))
        return;
    // Must come before the erase, because the rule measures from the list's present size. With 10
    // records and 3 unread, position 8 takes the count to 2, while position 7 leaves it at 3.
    count_out(list, position);
    if (find_chat_window()) {
        mark_for_removal(list, position);
        return;
    }
    update_chat_counter();
    list.messages.erase(list.messages.begin() + (position - 1));
    // The erase may have shifted a record that was still marked. With no window open, this sync
    // carries that removal out as well.
    sync_pending_removal(list);
}

// Takes away at most one record a call. The arriving type, not the list, decides both the capacity
// and which record goes: the oldest for a notification, otherwise the oldest that is not a help
// request.
void chat_manager::apply_incoming_capacity(chat_message_list& list, int arriving_type)
{
    const bool is_notification = arriving_type == message_types::notification;
    const int capacity = is_notification ? get_max_notification_message_count() : get_max_message_count();
    if (static_cast<int>(list.messages.size()) > capacity) {
        const int position = is_notification ? 1 : first_not_help_request(list);
        // The journal has to keep the requester's join requests while the record is still listed;
        // after the removal there would be nothing to restore on a refusal.
        keep_join_requests_at(list, position);
        if (find_chat_window()) {
            mark_for_removal(list, position);
        } else {
            list.messages.erase(list.messages.begin() + (position - 1));
            sync_pending_removal(list);
        }
    }
    // Checked apart from the size, and lowered by one at most: with a capacity of 50, a count of
    // 51 becomes 50.
    if (list.unread_message_count > capacity)
        --list.unread_message_count;
}

// Unlike the incoming rule, this leaves the unread count as it stands.
void chat_manager::apply_local_capacity(chat_message_list& list, int capacity)
{
    if (static_cast<int>(list.messages.size()) <= capacity)
        return;
    // Marked only: the window carries it out with the next message, or the chat once the window is gone.
    mark_for_removal(list, &list == &m_notification_messages ? 1 : first_not_help_request(list));
}

int chat_manager::get_max_message_count() const
{
    // Without a clans config the capacity is 0, so a single record already puts a list over it.
    const clans_config* config = get_clans_config();
    return config ? config->view_last_messages : 0;
}

int chat_manager::get_max_notification_message_count() const
{
    const clans_config* config = get_clans_config();
    return config ? config->view_last_letters : 0;
}

int chat_manager::get_all_unread_message_count(bool is_member) const
{
    int count = get_common_messages_count() + get_notification_messages_count();
    if (!is_member)
        count += get_managment_messages_count();
    return count;
}

void chat_manager::store_last_read_time(const chat_message_list& list) const
{
    const std::string_view key = &list == &m_common_messages ? last_read_common_key
        : &list == &m_notification_messages                  ? last_read_notification_key
                                                             : last_read_managment_key;
    // Stored as whole milliseconds; the cast drops any fraction, and the text reads back through
    // read_last_read_time.
    framework().preferences().set_string(
        preferences_group(), key, std::to_string(static_cast<std::int64_t>(list.last_read_message_time)));
}

void chat_manager::move_read_mark(chat_message_list& list, double server_time)
{
    // The mark moves forward only. A message as old as the last one, or older, changes nothing and
    // writes nothing to the preferences.
    if (server_time <= list.last_message_time)
        return;
    list.last_message_time = server_time;
    list.last_read_message_time = server_time;
    store_last_read_time(list);
}

void chat_manager::reset_unread(chat_message_list& list, bool keep_last_read_message_time)
{
    // Read beneath the commands in flight: a request that a refusal lists again counts as read when it was.
    framework().cmd_processor().land_outside("the chat read", [this, &list, keep_last_read_message_time] {
        list.unread_message_count = 0;
        // By default everything up to the newest message counts as read. When the time is kept,
        // the count still drops to 0 and the old time is stored again.
        if (!keep_last_read_message_time)
            list.last_read_message_time = list.last_message_time;
        store_last_read_time(list);
    });
}

void chat_manager::reset_unread_common_messages(bool keep_last_read_message_time)
{
    reset_unread(m_common_messages, keep_last_read_message_time);
}

void chat_manager::reset_unread_notification_messages(bool keep_last_read_message_time)
{
    reset_unread(m_notification_messages, keep_last_read_message_time);
}

void chat_manager::reset_unread_managment_messages(bool keep_last_read_message_time)
{
    reset_unread(m_managment_messages, keep_last_read_message_time);
}

void chat_manager::reset_unread_messages()
{
    // Passing true clears the three counts but leaves the last-read times where they were.
    reset_unread_common_messages(true);
    reset_unread_notification_messages(true);
    reset_unread_managment_messages(true);
}

// Pending removals go with their records. Unread counts and read times stay, so a caller that
// wants them cleared has to reset them separately.
void chat_manager::clean_messages()
{
    for (chat_message_list* list : {&m_common_messages, &m_notification_messages, &m_managment_messages}) {
        list->messages.clear();
        list->delete_idx_message = 0;
        list->delete_serial = 0;
    }
}

void chat_manager::reload_last_read_time_message()
{
    const std::pair<chat_message_list*, std::string_view> lists[] = {{&m_common_messages, last_read_common_key},
        {&m_notification_messages, last_read_notification_key}, {&m_managment_messages, last_read_managment_key}};
    for (const auto& [list, key] : lists) {
        list->last_read_message_time = read_last_read_time(key);
        // Both times start equal, so move_read_mark ignores messages up to the stored time and
        // reacts to later ones.
        list->last_message_time = list->last_read_message_time;
    }
}

void chat_manager::rebuild_input_messages()
{
    // The chat keeps no list beside its three, which count their unread records as messages arrive: a new state
    // changes none of them.
}

const chat_message* chat_manager::get_last_received_message() const
{
    // Points into the member itself, so the pointer should not be held across the next message,
    // which replaces the value. The player's own listed lines count here too.
    return m_last_received_message ? &*m_last_received_message : nullptr;
}

bool chat_manager::send_message(std::string_view text, neighborhood_manager& manager)
{
    return send_and_list(text, message_types::text, manager);
}

bool chat_manager::send_notification_message(std::string_view text, neighborhood_manager& manager)
{
    return send_and_list(text, message_types::notification, manager);
}

// True means that nothing went wrong, not that something was sent: text of blanks gives true and
// lists nothing. Empty text, or a chat not joined, gives false.
bool chat_manager::send_and_list(std::string_view text, int type, neighborhood_manager& manager)
{
    if (text.empty())
        return false;
    // Filtered once, before both uses, so that the player's own list shows the same censored words
    // that the others receive.
    const std::string filtered = censure_filter::censure(text);
    const bool is_sent = send_message_impl(filtered, type);
    // Blanks alone went nowhere, and are not listed either.
    if (!is_sent || city_utils::trim(filtered).empty())
        return is_sent;
    if (type == message_types::notification)
        send_local_notification_message(filtered, manager);
    else
        send_local_common_message(filtered, manager);
    return true;
}

bool chat_manager::send_message_impl(std::string_view text, int type)
{
    const std::string trimmed = city_utils::trim(text);
    // Blanks alone: nothing to say, and nothing goes out.
    if (trimmed.empty())
        return true;
    // Tested after the blank check, so blanks succeed even while the chat is not joined.
    if (!can_send_message()) {
        errlog("join chat required");
        return false;
    }
    chat_client_adapter& client = framework().chat_client();
    chat_extension_params params = client.create_extension_params();
    // The text is encoded after trimming; the type and the room go as plain integers, with room 0
    // when none is set.
    params.add_string(extension_messages::KEY_MESSAGE, m_use_data_encoding ? base64_encode(trimmed) : trimmed)
        .add_integer(extension_messages::KEY_CHAT_MESSAGE_TYPE, type)
        .add_integer(extension_messages::ROOM_ID, m_room_id.value_or(0));
    client.send_extension_request(message_ids::SendMsgId, &params);
    m_last_connection_activity_time = static_cast<double>(framework().clock().tick());
    return true;
}

void chat_manager::list_locally(chat_message_list& list, chat_message record)
{
    // Earlier removals are settled before the list grows, so the capacity check does not count
    // records that were due to go.
    sync_pending_removals();
    record.serial = next_serial();
    // Raised together with the append, which keeps the unread records the last ones in the list,
    // as count_out expects.
    ++list.unread_message_count;
    list.messages.push_back(record);
    // Runs after the append, so the list is not empty and the new line counts towards the
    // capacity.
    apply_local_capacity(
        list, &list == &m_notification_messages ? get_max_notification_message_count() : get_max_message_count());
    // Taken from the local copy, since the capacity step may have shifted or erased the listed
    // one.
    m_last_received_message = record;
    // The window is told last, when the list, any removal mark and the last received message
    // already agree.
    if (chat_window_entries* window = find_chat_window())
        window->on_message_received(record);
}

void chat_manager::send_local_common_message(std::string_view text, neighborhood_manager&)
{
    list_locally(m_common_messages, create_local_text_message(message_types::text, text));
}

void chat_manager::send_local_notification_message(std::string_view text, neighborhood_manager&)
{
    list_locally(m_notification_messages, create_local_text_message(message_types::notification, text));
}

} // namespace city::neighborhood
