// The chat's requests with a lifetime: the members' help requests and the player's cooldown, join requests and
// skin-unlock requests, how they end, and the once-a-second passes that take the expired ones away.

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/platform/chat_client.h"
#include "engine/ui/hud.h"
#include "engine/ui/windows.h"
#include "neighborhood/chat/chat_list_search.h"
#include "neighborhood/chat/chat_manager.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/records/neighborhood_dialogs.h"
#include "support/text.h"

#include <cmath>

namespace city::neighborhood {
namespace {

using chat_list_search::count_out;
using chat_list_search::find_newest;
using chat_list_search::find_oldest;

bool is_own_help_request(const chat_message& message)
{
    return message.type == message_types::help_request && message.user_id == game().user_id;
}

// Compares optionals, so a message without a position matches only when the coordinates asked for
// are absent too; plain integers never match it.
bool is_skin_request_at(const chat_message& message, std::optional<int> x, std::optional<int> y)
{
    return message.type == message_types::request_skin_unlock && message.position_x == x && message.position_y == y;
}

/// A time in seconds whose milliseconds fit what the game counts; anything else is no time at all, and means none.
double checked_request_time(double seconds)
{
    // The bound is checked in seconds because get_next_material_request_left_msec multiplies by
    // 1000 later. NaN and the infinities fail here as well; a negative time passes and simply
    // counts as long over.
    if (std::isfinite(seconds) && std::abs(seconds) <= static_cast<double>(largest_quantity / ms_per_second))
        return seconds;
    errlog("next material request time {} is not a time; taken as none", seconds);
    return 0;
}

} // namespace

// An empty or unreadable text leaves the stored time as it was. A number that reads but is out of
// range replaces it with 0, which ends the cooldown.
void chat_manager::try_update_next_material_request_time(std::string_view time)
{
    if (time.empty())
        return;
    if (const std::optional<double> seconds = to_number(time))
        m_next_material_request_time.set(checked_request_time(*seconds));
}

void chat_manager::set_next_material_request_time(double time)
{
    m_next_material_request_time.set(checked_request_time(time));
}

// The stored time is in seconds and the server clock in milliseconds. With 100 stored and the
// clock at 97500, 2500 is left; a time already past, or 0 for none, gives 0 and never a negative
// wait.
millis chat_manager::get_next_material_request_left_msec() const
{
    const double left = *m_next_material_request_time * 1000 - static_cast<double>(game().get_server_time_msec());
    return left > 0 ? static_cast<millis>(left) : 0;
}

// The list searches answer with a position counted from 1, and 0 means not found. The rest of this
// code relies on that and subtracts 1 to index the messages.
bool chat_manager::need_add_local_ask_material_message() const
{
    return find_oldest(m_common_messages, is_own_help_request) == 0;
}

// Lists the player's request before the server has answered. It does nothing while one of his own
// is still listed, so repeated calls do not pile up duplicates.
void chat_manager::send_local_help_request(object_type_id material, neighborhood_manager& /*manager*/)
{
    if (!need_add_local_ask_material_message())
        return;
    chat_message record = create_local_text_message(message_types::help_request, "");
    record.item_id = material;
    list_locally(m_common_messages, std::move(record));
}

// Replaces the player's newest listed request with a fresh one. The old one must go first, because
// send_local_help_request adds nothing while it finds an own request in the list.
void chat_manager::force_local_help_request(object_type_id material, neighborhood_manager& manager)
{
    sync_pending_removals();
    if (const int position = find_newest(m_common_messages, is_own_help_request)) {
        chat_message_list& list = m_common_messages;
        // The unread count is settled here while the position still holds, so take_off_listed is
        // told 0 and does not subtract a second time.
        count_out(list, position);
        take_off_listed(list, position, 0);
    }
    send_local_help_request(material, manager);
    is_force_local_help_request = true;
}

// Takes the message at a valid position, counted from 1, off the list and lowers the unread count
// by counted, stopping at 0. With a chat window the message is only marked, so that its cell and
// its record go together; without one it is erased directly.
void chat_manager::take_off_listed(chat_message_list& list, int position, int counted)
{
    list.unread_message_count = std::max(0, list.unread_message_count - counted);
    if (chat_window_entries* window = find_chat_window()) {
        // The window takes the request away with its cell, as a withdrawn one.
        mark_for_removal(list, position);
        // The window is told after the mark is set and before the pending removal is synced, so it
        // can still find the message it has to take away.
        window->on_material_request_removed();
        sync_pending_removal(list);
    } else {
        list.messages.erase(list.messages.begin() + (position - 1));
        sync_pending_removal(list);
    }
}

// Called for a request that is about to be listed, so that undoing its arrival takes it off again.
// While no changes are being kept there is nothing to undo, and the notes of earlier arrivals are
// dropped too.
void chat_manager::note_help_request_arriving(const chat_message& request)
{
    if (!framework().cmd_processor().is_keeping_changes()) {
        // With nothing unanswered its arrival is final, and so is every earlier one.
        m_brought_in.clear();
        return;
    }
    // The entry stands only for the length of the touch. For a request not yet listed,
    // take_help_request then answers with listed false instead of nullopt, and that is the state
    // from before its arrival.
    m_taken_away.insert_or_assign(request.serial, taken_away{request, 0});
    m_help_requests.touch(request.serial);
    m_taken_away.erase(request.serial);
}

void chat_manager::keep_help_requests_before_reset()
{
    if (!framework().cmd_processor().is_keeping_changes())
        return;
    // Each help request is kept as it is listed, so that a refusal beneath the reset lists it again and a gift run
    // again over the refusal still finds it.
    for (chat_message& listed : m_common_messages.messages) {
        if (listed.type != message_types::help_request)
            continue;
        // A serial of 0 means none was given yet. Lookups go by serial, so requests left at 0
        // could not be told apart.
        if (listed.serial == 0)
            listed.serial = next_serial();
        m_help_requests.touch(listed.serial);
        // The copy carries a counted_out of 0, so a request put back from it does not raise the
        // unread count.
        m_taken_away.insert_or_assign(listed.serial, taken_away{listed, 0});
    }
}

// Counts one gift towards the user's newest help request and tells whether it was taken. With 4 of
// 5 given, the first call makes it 5 and returns true, and the next returns false. Absent numbers
// read as 0.
bool chat_manager::check_and_update_material_request_message(std::string_view user_id)
{
    const int position = find_newest(m_common_messages, [user_id](const chat_message& listed) {
        return listed.type == message_types::help_request && listed.user_id == user_id;
    });
    if (position == 0)
        return false;
    const chat_message& request = m_common_messages.messages[position - 1];
    if (request.current.value_or(0) >= request.count.value_or(0))
        return false;
    // The pointer cannot be null here, as the request was just found in the same list. Going
    // through write_help_request matters: it touches the journal before the number changes.
    chat_message& given = *write_help_request(request.serial);
    given.current = given.current.value_or(0) + 1;
    return true;
}

// The way to a listed help request that is about to be changed. It returns null, and touches
// nothing, when the serial is not listed. The pointer goes into the list, so it must not be kept
// across an insert or an erase.
chat_message* chat_manager::write_help_request(std::uint64_t serial, code_place where)
{
    const int position = find_newest(m_common_messages, [serial](const chat_message& listed) {
        return listed.type == message_types::help_request && listed.serial == serial;
    });
    if (position == 0)
        return nullptr;
    m_help_requests.touch(serial, where);
    return &m_common_messages.messages[position - 1];
}

// Describes a request for a later put_help_request: listed with its timers, taken away, or nullopt
// when the serial is unknown. The list is searched first because m_taken_away may also hold a copy
// of a request that is still listed, as keep_help_requests_before_reset leaves it.
std::optional<help_request_state> chat_manager::take_help_request(std::uint64_t serial) const
{
    const auto timed_of = [this](const chat_message& request) {
        std::vector<help_request_entry> timed;
        std::ranges::copy_if(m_help_request_vector, std::back_inserter(timed),
            [&request](const help_request_entry& entry) { return entry.rmid == request.rmid; });
        return timed;
    };
    const int position = find_newest(m_common_messages, [serial](const chat_message& listed) {
        return listed.type == message_types::help_request && listed.serial == serial;
    });
    if (position > 0) {
        const chat_message& listed = m_common_messages.messages[position - 1];
        return help_request_state{.user_id = listed.user_id,
            .current = listed.current,
            .expire_at = listed.expire_at,
            .listed = true,
            .timed = timed_of(listed)};
    }
    // Taken away, it has no timers of its own: those of its id belong to the same request listed anew since.
    if (const auto away = m_taken_away.find(serial); away != m_taken_away.end()) {
        const chat_message& request = away->second.request;
        return help_request_state{
            .user_id = request.user_id, .current = request.current, .expire_at = request.expire_at, .listed = false};
    }
    return std::nullopt;
}

// Brings a request back to a kept state. Depending on where it is now and where it was then, it is
// listed again, taken off, or overwritten in place. Nothing happens when it is unlisted in both,
// or when no copy of it was kept.
void chat_manager::put_help_request(std::uint64_t serial, help_request_state state)
{
    chat_message_list& list = m_common_messages;
    int position = find_newest(list, [serial](const chat_message& listed) {
        return listed.type == message_types::help_request && listed.serial == serial;
    });
    if (position == 0 && state.listed) {
        // Taken away by a progress that is taken back: listed again in its place, as it was counted.
        const auto away = m_taken_away.find(serial);
        if (away == m_taken_away.end())
            return;
        // The list is ordered by server_time, and upper_bound puts the request after those of the
        // same time: among 10, 20, 20, 30 a request of 20 goes to index 3, which is position 4.
        const auto place =
            std::ranges::upper_bound(list.messages, away->second.request.server_time, {}, &chat_message::server_time);
        // Worked out before the insert, which may invalidate the iterator.
        position = static_cast<int>(place - list.messages.begin()) + 1;
        list.messages.insert(place, away->second.request);
        list.unread_message_count += away->second.counted_out;
        m_taken_away.erase(away);
        // A drawn window has no cell for it: a removal played again takes the cell in its place.
        if (chat_window_entries* window = find_chat_window())
            window->on_help_request_listed_again();
    }
    if (position == 0)
        return;
    // The timers go first, since their rmid is read from the record that take_off_listed may
    // erase.
    if (!state.listed) {
        // Listed beneath a refusal since it was kept: it goes again, with what it counted.
        std::erase_if(m_help_request_vector,
            [&](const help_request_entry& entry) { return entry.rmid == list.messages[position - 1].rmid; });
        const auto brought = m_brought_in.find(serial);
        int counted = 0;
        // An arrival noted in m_brought_in says how much it added to the unread count, and that
        // much is taken back. Without a note the count stays. The note is used up, so it cannot be
        // subtracted twice.
        if (brought != m_brought_in.end()) {
            counted = brought->second;
            m_brought_in.erase(brought);
        }
        take_off_listed(list, position, counted);
        return;
    }
    chat_message& request = list.messages[position - 1];
    request.user_id = std::move(state.user_id);
    request.current = state.current;
    request.expire_at = state.expire_at;
    // Timers of this rmid added since the state was kept are dropped before the kept ones return;
    // otherwise the request would end up with both sets.
    std::erase_if(
        m_help_request_vector, [&request](const help_request_entry& entry) { return entry.rmid == request.rmid; });
    std::ranges::move(state.timed, std::back_inserter(m_help_request_vector));
}

void chat_manager::show_help_requests_changed()
{
    follow_headquarters_bubble();
    chat_manager* chat = get_chat_manager();
    chat_window_entries* window = find_chat_window();
    if (!chat || !window)
        return;
    // Requests without an rmid and those already filled are passed over. One with 2 of 5 given is
    // sent to the window, one with 5 of 5 is not.
    for (const chat_message& listed : chat->m_common_messages.messages)
        if (listed.type == message_types::help_request && listed.rmid && listed.current != listed.count)
            window->on_help_message_received(listed);
}

// A position outside the list is ignored. The rmid is copied out first because remove_listed may
// take the record away, and every timer with that id goes with it.
void chat_manager::remove_help_request(int position)
{
    if (position < 1 || position > static_cast<int>(m_common_messages.messages.size()))
        return;
    const std::optional<std::int64_t> rmid = m_common_messages.messages[position - 1].rmid;
    std::erase_if(m_help_request_vector, [&rmid](const help_request_entry& entry) { return entry.rmid == rmid; });
    remove_listed(m_common_messages, position);
}

// The user id is copied into a string for the step handed to the command processor, so the step
// does not depend on the caller's text.
void chat_manager::remove_join_requests(std::string_view user_id)
{
    // They go beneath the commands in flight: an accept sent before they went still finds its request when a refusal
    // beneath it has it run again.
    framework().cmd_processor().land_outside("a requester's join requests", [this, user = std::string(user_id)] {
        sync_pending_removals();
        // The serials are gathered before anything is removed, because each removal shifts the
        // positions behind it while a serial keeps naming the same request.
        for (const std::uint64_t serial : join_request_serials(user))
            take_away_join_request(serial);
    });
}

void chat_manager::drop_join_requests(std::string_view user_id)
{
    // A rejection takes them away at once and leaves the unread count as it stands.
    framework().cmd_processor().land_outside("a rejected requester's join requests", [this, user = std::string(user_id)] {
        for (const std::uint64_t serial : join_request_serials(user))
            take_away_join_request(serial, {}, false);
        // Without counting out, take_away_join_request never reaches its callback, so the window
        // is told here, once for all of them.
        if (chat_window_entries* window = find_chat_window())
            window->on_join_requests_changed();
    });
}

// Takes away only the user's newest request, as the serials come newest first: with requests at
// positions 2 and 5, the one at 5 goes and the one at 2 stays. Unlike the removals above, this
// runs directly and not through land_outside.
void chat_manager::settle_join_request(const std::string& user_id)
{
    const std::vector<std::uint64_t> serials = join_request_serials(user_id);
    if (serials.empty())
        return;
    take_away_join_request(serials.front(), [] {
        if (chat_window_entries* window = find_chat_window())
            window->on_join_request_removed();
    });
}

// Ends at most one join request per call, the newest expired one; further ones wait for the next
// passes. One already on its way out is skipped so that it is not ended twice.
void chat_manager::remove_expired_join_request()
{
    sync_pending_removal(m_managment_messages);
    const int position = find_newest(m_managment_messages, [this](const chat_message& listed) {
        return !m_managment_messages.is_going(listed) && is_expired(listed.expire_at.value_or(0));
    });
    if (position == 0)
        return;
    chat_message& expired = m_managment_messages.messages[position - 1];
    // The step finds the request by serial, since its position may have changed by the time the
    // step runs. Hence it needs a serial now.
    if (expired.serial == 0)
        expired.serial = next_serial();
    // Its end lands beneath the commands in flight: an accept sent before it ended still finds the request when a
    // refusal beneath it has it run again.
    framework().cmd_processor().land_outside("an expired join request", [this, serial = expired.serial] {
        take_away_join_request(serial, [] {
            if (chat_window_entries* window = find_chat_window())
                window->on_join_request_removed();
        });
    });
}

// Gives the serials of the user's join requests, newest first, and hands one to each request that
// has none. That is why it is not const.
std::vector<std::uint64_t> chat_manager::join_request_serials(std::string_view user_id)
{
    std::vector<std::uint64_t> serials;
    // Counting down from the size and indexing one below keeps the unsigned index from wrapping,
    // also on an empty list.
    for (std::size_t index = m_managment_messages.messages.size(); index > 0; --index) {
        chat_message& listed = m_managment_messages.messages[index - 1];
        if (listed.type != message_types::join_request || listed.user_id != user_id)
            continue;
        if (listed.serial == 0)
            listed.serial = next_serial();
        serials.push_back(listed.serial);
    }
    return serials;
}

// Notes the join requests of the user behind this position before one of them changes. Other
// lists, positions out of range and other message types are ignored, so callers need not check
// first.
void chat_manager::keep_join_requests_at(const chat_message_list& list, int position)
{
    if (&list != &m_managment_messages || position < 1 || position > static_cast<int>(list.messages.size()))
        return;
    const std::string user_id = list.messages[position - 1].user_id;
    if (list.messages[position - 1].type != message_types::join_request)
        return;
    // Every request of his has its serial before the journal takes them.
    join_request_serials(user_id);
    m_join_requests.touch(user_id);
}

// The common way out for a join request. Counting out goes through remove_listed and then runs the
// callback; otherwise the message is erased directly, the unread count stays and the callback is
// not run. A serial that is no longer listed makes it a no-op.
void chat_manager::take_away_join_request(std::uint64_t serial, const callback& window_follows, bool counts_out)
{
    chat_message_list& list = m_managment_messages;
    const auto position_now = [&list, serial] {
        return find_oldest(list, [serial](const chat_message& listed) { return listed.serial == serial; });
    };
    const int position = position_now();
    // Gone already, or on its way out with the window.
    if (position == 0 || (list.delete_serial != 0 && list.delete_serial == serial))
        return;
    // Must come before either removal, while the request can still be read from the list.
    keep_join_requests_at(list, position);
    if (!counts_out) {
        list.messages.erase(list.messages.begin() + (position - 1));
        sync_pending_removal(list);
        return;
    }
    remove_listed(list, position_now());
    if (window_follows)
        window_follows();
}

std::optional<join_request_state> chat_manager::take_join_requests(const std::string& user_id) const
{
    const chat_message_list& list = m_managment_messages;
    const int size = static_cast<int>(list.messages.size());
    join_request_state state;
    for (int position = 1; position <= size; ++position) {
        const chat_message& listed = list.messages[position - 1];
        if (listed.type != message_types::join_request || listed.user_id != user_id)
            continue;
        if (list.is_going(listed))
            continue;
        // The unread messages are the last ones of the list. With 10 messages and 3 unread, 10 - 3
        // is 7, so positions 8 to 10 count as unread.
        state.listed.push_back({.request = listed, .unread = size - list.unread_message_count < position});
    }
    return state;
}

// Makes the user's join requests match the kept state: those not in it leave, those in it are
// restored by serial. Requests of other users are not touched, though the shared unread count
// follows.
void chat_manager::put_join_requests(const std::string& user_id, join_request_state state)
{
    chat_message_list& list = m_managment_messages;
    sync_pending_removal(list);
    const auto kept = [&state](std::uint64_t serial) {
        return std::ranges::any_of(
            state.listed, [serial](const listed_join_request& each) { return each.request.serial == serial; });
    };
    // Those listed since go again, with what they counted.
    for (const std::uint64_t serial : join_request_serials(user_id)) {
        if (kept(serial) || list.delete_serial == serial)
            continue;
        // Looked up anew for each serial, as the erase below shifts the later positions. count_out
        // needs the position before the message is gone.
        const int position = find_oldest(list, [serial](const chat_message& listed) { return listed.serial == serial; });
        count_out(list, position);
        list.messages.erase(list.messages.begin() + (position - 1));
    }
    // Those that went come back in their place, counted as they were; one that was renamed since takes its id back.
    for (listed_join_request& each : state.listed) {
        // The serial and the time are read first because the request is moved into the list below.
        const std::uint64_t serial = each.request.serial;
        const double sent_at = each.request.server_time;
        const bool was_going = list.delete_serial != 0 && list.delete_serial == serial;
        // Calls off the pending removal; otherwise the sync at the end would take away the request
        // just restored.
        if (was_going) {
            list.delete_serial = 0;
            list.delete_idx_message = 0;
        }
        if (const auto found = std::ranges::find(list.messages, serial, &chat_message::serial);
            found != list.messages.end()) {
            *found = std::move(each.request);
            // A request that never left is still counted, and counting it again would double it.
            // One that was on its way out goes on to the count below.
            if (!was_going)
                continue;
        } else {
            const auto place =
                std::ranges::upper_bound(list.messages, each.request.server_time, {}, &chat_message::server_time);
            list.messages.insert(place, std::move(each.request));
        }
        // Counted again only where the list has not been read past it since.
        if (each.unread && sent_at > list.last_read_message_time)
            list.unread_message_count = std::min(list.unread_message_count + 1, static_cast<int>(list.messages.size()));
    }
    sync_pending_removal(list);
}

void chat_manager::show_join_requests_changed()
{
    if (chat_window_entries* window = find_chat_window())
        window->on_join_requests_changed();
    framework().hud().update_chat_counter_label();
}

// Ends at most one help request per call. The player's own ends with his cooldown, whatever its
// expire_at says; those of others end by their expire_at.
void chat_manager::remove_expired_help_request()
{
    const bool is_cooldown_over = get_next_material_request_left_msec() == 0;
    const auto ended = std::ranges::find_if(m_help_request_vector, [&](const help_request_entry& entry) {
        return entry.user_id == game().user_id ? is_cooldown_over : is_expired(entry.expire_at);
    });
    if (ended == m_help_request_vector.end())
        return;
    // Its end lands beneath the commands in flight: a gift sent before it ended still finds the request when a
    // refusal beneath it has it run again.
    framework().cmd_processor().land_outside("an ended help request", [this, rmid = ended->rmid] {
        const int position = find_oldest(m_common_messages, [&rmid](const chat_message& listed) {
            return listed.type == message_types::help_request && listed.rmid == rmid;
        });
        // A timer whose request is no longer listed is dropped here. Left in place, it would be
        // the first one found on each pass and keep the later ones from ending.
        if (position == 0) {
            std::erase_if(
                m_help_request_vector, [&rmid](const help_request_entry& entry) { return entry.rmid == rmid; });
            return;
        }
        chat_message& found = m_common_messages.messages[position - 1];
        if (found.serial == 0)
            found.serial = next_serial();
        take_away_help_request(found.serial, [this, rmid] {
            if (chat_window_entries* window = find_chat_window()) {
                window->remove_expired_message(window->get_tab_ids().common_messages);
                window->remove_help_request_vector_elem(rmid.value_or(0));
                sync_pending_removal(m_common_messages);
            }
        });
    });
}

// Removes the oldest skin request listed at this spot. With reset_object the object on the field,
// and the building window if it is open, also drop their request; this is for requests that ran
// out, not for skins that were unlocked.
void chat_manager::remove_listed_skin_unlock(int x, int y, bool reset_object)
{
    const int position =
        find_oldest(m_common_messages, [x, y](const chat_message& listed) { return is_skin_request_at(listed, x, y); });
    if (position == 0)
        return;
    if (reset_object)
        if (game_object* object = field().object_by_position({static_cast<double>(x), static_cast<double>(y)})) {
            if (neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager())
                manager->reset_request_on_unlock_skin(object);
            if (auto* room = framework().windows().find_module<room_building_window>(city_clans_metro_style_dlg))
                room->try_reset_request_on_unlock_skin(*object);
        }
    remove_listed(m_common_messages, position);
    if (chat_window_entries* window = find_chat_window()) {
        window->remove_expired_message(window->get_tab_ids().common_messages);
        sync_pending_removal(m_common_messages);
    }
}

void chat_manager::remove_expired_request_skin_unlock()
{
    const auto ended = std::ranges::find_if(
        m_request_skin_unlock_vector, [this](const skin_unlock_entry& entry) { return is_expired(entry.expire_at); });
    if (ended == m_request_skin_unlock_vector.end())
        return;
    // Copied before the erase, which invalidates the iterator. An entry lacking a coordinate only
    // loses its timer, as there is no spot to search for.
    const skin_unlock_entry entry = *ended;
    m_request_skin_unlock_vector.erase(ended);
    if (entry.x && entry.y)
        remove_listed_skin_unlock(*entry.x, *entry.y, true);
}

// Used once the skin is unlocked: the timer and the listed request go, and the object is left
// alone. Where no timer exists for the spot, the list is not searched.
void chat_manager::remove_request_skin_unlock_by_ulocked_skin(int x, int y)
{
    const auto found = std::ranges::find_if(
        m_request_skin_unlock_vector, [x, y](const skin_unlock_entry& entry) { return entry.x == x && entry.y == y; });
    if (found == m_request_skin_unlock_vector.end())
        return;
    m_request_skin_unlock_vector.erase(found);
    remove_listed_skin_unlock(x, y, false);
}

// Takes away the newest earlier request for the same spot as the message. An open window does the
// removal from the list itself; otherwise the list, the unread count and the counter label are
// brought up to date here.
void chat_manager::remove_old_request_skin_unlock(const chat_message& message)
{
    const auto newest = std::ranges::find_if(m_request_skin_unlock_vector.rbegin(), m_request_skin_unlock_vector.rend(),
        [&](const skin_unlock_entry& entry) { return entry.x == message.position_x && entry.y == message.position_y; });
    if (newest == m_request_skin_unlock_vector.rend())
        return;
    // A reverse iterator's base is one past its element, so it is advanced once before converting.
    // For index 1 of 3, base would give 2, and this gives 1.
    m_request_skin_unlock_vector.erase(std::next(newest).base());
    if (chat_window_entries* window = find_chat_window()) {
        window->on_remove_request_skin_unlock({message.position_x.value_or(0), message.position_y.value_or(0)});
        sync_pending_removal(m_common_messages);
        return;
    }
    const int position = find_newest(m_common_messages,
        [&](const chat_message& listed) { return is_skin_request_at(listed, message.position_x, message.position_y); });
    if (position == 0)
        return;
    chat_message_list& list = m_common_messages;
    // Counted out before the label is updated, so it shows the new number, and before the erase,
    // while the position still names this message.
    count_out(list, position);
    framework().hud().update_chat_counter_label();
    list.messages.erase(list.messages.begin() + (position - 1));
    sync_pending_removal(list);
}

// Sends the request's own fields again with an expiry of -1, which create_message reads as an
// expire_at of 0 while keeping the -1 beside it. Nothing is sent unless the manager can send
// messages.
void chat_manager::send_cancel_unlock_skin(const chat_message& request, neighborhood_manager& manager)
{
    if (!manager.can_send_message()) {
        errlog("join chat required");
        return;
    }
    namespace key = extension_messages;
    chat_client_adapter& client = framework().chat_client();
    chat_extension_params params = client.create_extension_params();
    params.add_integer(key::POS_X, request.position_x.value_or(0))
        .add_integer(key::GAME_ROOM_ID, request.game_room_id.value_or(0))
        .add_long(key::TIME, static_cast<std::int64_t>(request.server_time))
        .add_integer(key::POS_Y, request.position_y.value_or(0))
        .add_long(key::EXPIRE_AT, -1)
        .add_integer(key::ROOM_ID, request.room_id.value_or(0))
        .add_integer(key::KEY_CHAT_MESSAGE_TYPE, request.type)
        .add_string(key::USER_NAME, request.user_id)
        .add_integer(key::ITEM_ID, request.item_id.value_or(0))
        .add_string(key::KEY_NEIGHBORHOOD_ID, request.neighborhood_id.value_or(""));
    client.send_extension_request(message_ids::SendMsgId, &params);
}

void chat_manager::on_timer(millis tick)
{
    // A removal that a closed window left behind is carried out here.
    sync_pending_removals();
    // Pending removals are synced on each call, but the passes below run about once a second: a
    // run at 5000 sets the counter to 6000, a tick of 6000 is still turned away and 6001 runs.
    if (tick <= m_timer_counter)
        return;
    m_timer_counter = tick + 1000;
    remove_expired_join_request();
    remove_expired_help_request();
    remove_expired_request_skin_unlock();
}

} // namespace city::neighborhood
