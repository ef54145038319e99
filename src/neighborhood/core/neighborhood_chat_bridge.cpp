// The clan chat's events and counters, and what the manager hears of the engine.

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/model/game.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/friends.h"
#include "engine/platform/requests.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/services/chat_service.h"
#include "neighborhood/services/quests_services.h"
#include "support/containers.h"

namespace city::neighborhood {

// The doors into the chat. Without the chat the lists are missing, the counts 0 and nothing is sent.

chat_message_list* neighborhood_manager::get_common_messages() const
{
    // The address taken is that of the list the service hands out by reference, so the caller
    // works on the chat's own list and not on a copy.
    chat_service* chat_manager = chat();
    return chat_manager ? &chat_manager->get_common_messages() : nullptr;
}

// True while the management list still shows a join request of this user that nobody has dealt
// with. Commands in flight are asked first and the list second: between sending an answer and its
// confirmation the request still stands in the list, and reading the list alone would offer it
// again.
bool neighborhood_manager::has_listed_join_request(std::string_view user_id) const
{
    // An accept or a reject of it that the server has not answered yet takes it away once confirmed.
    const auto names_the_requester = [user_id](const command_params& sent) { return sent.text("member_id") == user_id; };
    // Both commands carry the requester in "member_id", so one predicate serves for both, and a
    // pending answer of either kind is enough to hide the request. An answer pending for another
    // user does not match and changes nothing here.
    const command_processor& commands = framework().cmd_processor();
    if (commands.is_awaiting_answer("neighborhood_accept_join_request", names_the_requester)
        || commands.is_awaiting_answer("neighborhood_reject_join_request", names_the_requester))
        return false;
    // Null without the chat, which reads as no request listed.
    const chat_message_list* listed = get_managment_messages();
    // The list itself is captured next to the id, because whether a message is on its way out is
    // asked of the list and not of the message. A user may have other messages here, so type and
    // sender must both match.
    return listed && std::ranges::any_of(listed->messages, [listed, user_id](const chat_message& message) {
        return message.type == message_types::join_request && message.user_id == user_id && !listed->is_going(message);
    });
}

chat_message_list* neighborhood_manager::get_notification_messages() const
{
    chat_service* chat_manager = chat();
    return chat_manager ? &chat_manager->get_notification_messages() : nullptr;
}

chat_message_list* neighborhood_manager::get_managment_messages() const
{
    chat_service* chat_manager = chat();
    return chat_manager ? &chat_manager->get_managment_messages() : nullptr;
}

int neighborhood_manager::get_common_messages_count() const
{
    const chat_service* chat_manager = chat();
    return chat_manager ? chat_manager->get_common_messages_count() : 0;
}

int neighborhood_manager::get_notification_messages_count() const
{
    const chat_service* chat_manager = chat();
    return chat_manager ? chat_manager->get_notification_messages_count() : 0;
}

int neighborhood_manager::get_managment_messages_count() const
{
    const chat_service* chat_manager = chat();
    return chat_manager ? chat_manager->get_managment_messages_count() : 0;
}

// A missing chat gives an empty optional, not an id of 0, so callers can test for a value before
// they use the id.
std::optional<object_type_id> neighborhood_manager::get_material_id() const
{
    const chat_service* chat_manager = chat();
    return chat_manager ? chat_manager->get_material_id() : std::nullopt;
}

std::optional<object_id> neighborhood_manager::get_object_id() const
{
    const chat_service* chat_manager = chat();
    return chat_manager ? chat_manager->get_object_id() : std::nullopt;
}

// Const covers the manager's own members alone: chat() hands out a service that can be changed
// even from here, and the material id is cleared in that service. The other const methods of this
// file that clear, reset or set something in the chat work the same way.
void neighborhood_manager::clear_material_id() const
{
    if (chat_service* chat_manager = chat())
        chat_manager->clear_material_id();
}

void neighborhood_manager::clear_object_id() const
{
    if (chat_service* chat_manager = chat())
        chat_manager->clear_object_id();
}

bool neighborhood_manager::check_and_update_material_request_message(std::string_view user_id) const
{
    chat_service* chat_manager = chat();
    return chat_manager && chat_manager->check_and_update_material_request_message(user_id);
}

// Without the chat this is 0, the value of a wait that is over, so a 0 alone does not prove that a
// request can go out.
millis neighborhood_manager::get_next_material_request_left_msec() const
{
    const chat_service* chat_manager = chat();
    return chat_manager ? chat_manager->get_next_material_request_left_msec() : 0;
}

void neighborhood_manager::set_next_material_request_time(double time) const
{
    if (chat_service* chat_manager = chat())
        chat_manager->set_next_material_request_time(time);
}

const chat_message* neighborhood_manager::get_last_received_message() const
{
    const chat_service* chat_manager = chat();
    return chat_manager ? chat_manager->get_last_received_message() : nullptr;
}

bool neighborhood_manager::can_send_message() const
{
    const chat_service* chat_manager = chat();
    return chat_manager && chat_manager->can_send_message();
}

// Asks more than whether the service exists: the chat must also have been joined.
bool neighborhood_manager::is_smartfox_available() const
{
    const chat_service* chat_manager = chat();
    return chat_manager && chat_manager->is_chat_joined();
}

void neighborhood_manager::remove_join_requests(std::string_view user_id) const
{
    if (chat_service* chat_manager = chat())
        chat_manager->remove_join_requests(user_id);
}

// The service gets the manager itself along with the text, which is why this method is not const.
// False covers both a missing chat and a refusal by the service.
bool neighborhood_manager::send_message(std::string_view text)
{
    chat_service* chat_manager = chat();
    return chat_manager && chat_manager->send_message(text, *this);
}

bool neighborhood_manager::send_notification_message(std::string_view text)
{
    chat_service* chat_manager = chat();
    return chat_manager && chat_manager->send_notification_message(text, *this);
}

void neighborhood_manager::send_cancel_unlock_skin(const chat_message& request)
{
    if (chat_service* chat_manager = chat())
        chat_manager->send_cancel_unlock_skin(request, *this);
}

void neighborhood_manager::try_update_user_active(const chat_message& message)
{
    if (chat_service* chat_manager = chat())
        chat_manager->try_update_user_active(message, this);
}

void neighborhood_manager::on_app_suspend() const
{
    if (chat_service* chat_manager = chat())
        chat_manager->on_app_suspend();
}

void neighborhood_manager::reset_unread_common_messages() const
{
    if (chat_service* chat_manager = chat())
        chat_manager->reset_unread_common_messages(false);
}

void neighborhood_manager::reset_unread_notification_messages() const
{
    if (chat_service* chat_manager = chat())
        chat_manager->reset_unread_notification_messages(false);
}

void neighborhood_manager::reset_unread_managment_messages() const
{
    if (chat_service* chat_manager = chat())
        chat_manager->reset_unread_managment_messages(false);
}

// Each of the three looks the chat up and does nothing without it, so no check is needed here.
void neighborhood_manager::reset_messages() const
{
    reset_unread_common_messages();
    reset_unread_notification_messages();
    reset_unread_managment_messages();
}

// The flag handed to the service is true for a known plain member and false otherwise. An empty
// role, as when the player has no clan or the clan's record is not at hand, differs from member
// and so counts like a leader's.
int neighborhood_manager::get_all_unread_message_count() const
{
    // Plain members never see the join requests in the total.
    const bool is_member = get_my_role() == std::optional<int>(member);
    const chat_service* chat_manager = chat();
    return chat_manager ? chat_manager->get_all_unread_message_count(is_member) : 0;
}

void neighborhood_manager::reload_last_read_time_message() const
{
    if (chat_service* chat_manager = chat())
        chat_manager->reload_last_read_time_message();
}

// Empties the clan list in the profile of each friend that the map files under this clan. The map
// itself stays as it is; it is filled anew when notify_callback hears friends_ready.
void neighborhood_manager::remove_friends_neighborhood_info(std::string_view neighborhood_id) const
{
    // No entry means that no friend is known to be in the clan, so neither profiles nor windows
    // are touched.
    const auto* friends_in_clan = find_in(m_neighborhoods_friends_map, neighborhood_id);
    if (!friends_in_clan)
        return;
    // Collected with |= and not with a short-circuiting ||, which would stop calling the setter
    // after the first success and leave the remaining friends with the old clan.
    bool is_changed = false;
    for (const std::string& user_id : *friends_in_clan)
        is_changed |= framework().friends().set_game_friend_neighborhoods(user_id, {});
    // One refresh after the loop serves all the friends, and none is made if no profile took the
    // change.
    if (is_changed)
        update_friends_gui();
}

// At most one branch of the chain runs for an event, and the order slots are told afterwards. The
// manager's own state is therefore already up to date when they react.
void neighborhood_manager::notify_callback(const notification& event)
{
    if (event.is(city::events::friends_ready)) {
        // What the functions queue runs with the next analysis.
        for (const callback& queued : std::exchange(m_friends_update_functions, {}))
            queued();
        // Must come before the redraw below, which would otherwise count friends from the map of
        // the previous analysis.
        fill_neighborhoods_friends_map();
        // Each window that shows a clan counts the player's friends in it from that map, a clan's own window too.
        show_clans_changed();
    } else if (event.is(city::events::country_field_changed)) {
        // A changed field and a changed room both lead to the headquarters site and differ just in
        // the flag: false for the field, true for the room.
        init_headquarters_buildsite(false);
    } else if (event.is(city::events::country_room_changed)) {
        init_headquarters_buildsite(true);
    } else if (event.is(city::events::recieved_requests_changed)) {
        validate_requests();
    } else if (event.is(events::cached_emblem_changed)) {
        on_update_neighborhood_info();
    } else if (event.is(events::foreign_neighborhood_info_updated)) {
        on_foreign_neighborhood_info_updated();
    } else if (event.is(city::events::application_will_suspend)) {
        on_app_suspend();
    } else if (event.is(travel_failed)) {
        // The player stays in the room that he meant to leave: what came due on the way is built now.
        if (is_own_neighborhood_id(m_current_field_neighborhood_id).value_or(false) && game().is_own_field())
            on_update_building();
    }
    // Stands outside the chain on purpose of order: the slots hear every event that arrives here,
    // also those for which the manager has no branch.
    if (order_slots_service* slots = order_slots())
        slots->on_notify(event);
}

} // namespace city::neighborhood
