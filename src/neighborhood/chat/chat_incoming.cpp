// What each message from the chat server does: to the clan's members and settings on every member's device, to the
// player's storage through gifts, and to the three lists.

#include "core/string_extensions.h"
#include "engine/clock.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/model/object_factory.h"
#include "engine/notifications.h"
#include "engine/platform/chat_client.h"
#include "engine/platform/friends.h"
#include "engine/platform/requests.h"
#include "engine/ui/hud.h"
#include "engine/ui/windows.h"
#include "neighborhood/chat/censure_filter.h"
#include "neighborhood/chat/chat_list_search.h"
#include "neighborhood/chat/chat_manager.h"
#include "neighborhood/commands/neighborhood_commands.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/services/player_info_service.h"

namespace city::neighborhood {
namespace {

using chat_list_search::find_newest;

/// Finds the listed message of the same type and request id as the one given.
auto same_request(const chat_message& message)
{
    return [type = message.type, rmid = message.rmid](
               const chat_message& listed) { return listed.type == type && listed.rmid == rmid; };
}

bool is_own(const chat_message& message)
{
    return message.user_id == game().user_id;
}

double server_now()
{
    return static_cast<double>(game().get_server_time_msec());
}

room_building_window* find_room_building_window()
{
    return framework().windows().find_module<room_building_window>(city_clans_metro_style_dlg);
}

void fire(const event_name& event)
{
    framework().notify_center().fire_event(event, call_async, 0);
}

/// An open window takes a help request's cell away, and the request with it.
void take_cell_away()
{
    if (chat_window_entries* window = find_chat_window())
        window->on_material_request_removed();
}

} // namespace

bool chat_manager::is_message_visible(const chat_message& message) const
{
    switch (message.type) {
    case message_types::level_up:
    case message_types::skin_ulocked:
    case message_types::request_skin_unlock:
    case message_types::unique_emblem_element:
    case message_types::governor_changed: return true;
    case message_types::user_role_changed: return message.old_role.value_or(member) != leader;
    default: return message.type < message_types::is_message_visible;
    }
}

void chat_manager::try_update_user_active(const chat_message& message, neighborhood_manager* manager)
{
    if (!manager) {
        errlog("[try_update_user_active] neighborhood_manager is nil");
        return;
    }
    switch (message.type) {
    case message_types::text:
    case message_types::notification:
    case message_types::help_request:
    case message_types::room_changed:
    case message_types::material_request_removed: manager->update_user_active(message.user_id); break;
    case message_types::user_joined:
    case message_types::user_left:
    case message_types::user_role_changed:
    case message_types::join_request_removed: manager->update_user_active(message.decision.value_or("")); break;
    default: break;
    }
}

bool chat_manager::check_message_is_new(const chat_message& message)
{
    const bool is_live = !message.offline.value_or(false);
    // A replay is new only past the suspension and past every message already handled as new: a second replay of the
    // same history brings nothing new.
    const bool is_new = is_live ||
        (m_suspend_time_stamp > 0 && message.created_at > m_suspend_time_stamp &&
            message.created_at > m_newest_new_message_time);
    if (is_new)
        m_newest_new_message_time = std::max(m_newest_new_message_time, message.created_at);
    return is_new;
}

bool chat_manager::is_expired(double expire_at) const
{
    return server_now() > expire_at - get_chat_time_offset();
}

bool chat_manager::consume_own_live_message(const chat_message& message)
{
    if (!is_own(message) || message.offline.value_or(false))
        return false;
    switch (message.type) {
    case message_types::text: move_read_mark(m_common_messages, message.server_time); return true;
    case message_types::notification: move_read_mark(m_notification_messages, message.server_time); return true;
    case message_types::help_request: {
        if (message.current.value_or(0) != 0)
            return false;
        const int position = find_newest(m_common_messages,
            [](const chat_message& listed) { return listed.type == message_types::help_request && is_own(listed); });
        if (position == 0)
            return false;
        m_common_messages.messages[position - 1].rmid = message.rmid;
        if (is_force_local_help_request)
            is_force_local_help_request = false;
        else
            move_read_mark(m_common_messages, message.server_time);
        return true;
    }
    default: return false;
    }
}

void chat_manager::on_extension_response(const chat_extension_response* response, neighborhood_manager* manager)
{
    const std::optional<chat_message> received = create_message(response);
    if (!received) {
        errlog("[chat_manager_private:on_extension_response] message is nil");
        return;
    }
    if (!manager) {
        errlog("[chat_manager_private:on_extension_response] neighborhood_manager is nil");
        return;
    }
    const chat_message& message = *received;
    if (message.type == message_types::unknown || message.type >= message_types::count_message_type) {
        errlog("unsupported message type is message.type == {}", message.type);
        return;
    }
    sync_pending_removals();
    const bool is_new = check_message_is_new(message);
    if (is_new)
        manager->try_update_user_active(message);
    if (consume_own_live_message(message))
        return;

    if (is_new) {
        chat_window_entries* window = find_chat_window();
        switch (message.type) {
        case message_types::user_joined:
            manager->user_joined(message.user_id, message.level.value_or(0));
            if (window)
                window->user_joined();
            break;
        case message_types::user_left:
            // The removal, the player's own too, lands beneath the commands in flight: a refusal of one keeps it.
            framework().cmd_processor().land_outside("a member who left",
                [manager, message, kicked = is_own(message) && !message.decision.value_or("").empty()] {
                    manager->remove_user(
                        message.user_id, message.decision.value_or(""), static_cast<millis>(message.server_time), true);
                    // The player's own leaving resets the chat below, which empties the lists through the door too.
                    if (kicked)
                        manager->reset_data(false);
                });
            if ((window = find_chat_window()))
                window->user_left();
            break;
        case message_types::user_role_changed:
            manager->role_changed(message.role.value_or(member), message.user_id, message.decision.value_or(""));
            if (is_own(message) && window)
                window->update_dialog();
            if (room_building_window* room = find_room_building_window())
                room->update_role();
            break;
        default: break;
        }
        if (message.type == message_types::user_left && is_own(message)) {
            if (!message.decision.value_or("").empty()) {
                conlog("force disconnection due to kick");
            } else {
                conlog("leave clan");
                reset_chat();
            }
            if (chat_window_entries* shown = find_chat_window())
                shown->hide();
            return;
        }
    }

    switch (message.type) {
    case message_types::invite_request: return;
    // The clan's settings and experience are news once: the history played over as the chat comes back brings what
    // the game has heard already, and a state read since may hold newer settings or a total that the gain is in.
    case message_types::room_changed:
        if (is_new)
            manager->update_neighborhood_params(message);
        return;
    case message_types::clan_exp_updated:
        if (!is_new)
            return;
        // A total that the chat brings is taken against the clan as the game would hold it without the commands in
        // flight that a refusal takes back.
        framework().cmd_processor().land_outside("the clan's experience",
            [manager, exp = message.neighborhood_exp, contributor = std::optional(message.user_id)] {
                manager->on_exp_changed(exp, contributor);
            });
        return;
    case message_types::room_field_update:
        if (!is_own(message)) {
            manager->room_field_update_recieved(message.updated_time.value_or(""));
            return;
        }
        break;
    case message_types::request_skin_unlock:
    case message_types::skin_ulocked:
    case message_types::level_up:
        if (manager->get_neighborhoods_locked_by_version_2())
            return;
        break;
    case message_types::migration: process_migration(message, *manager); return;
    case message_types::chest_bank_progress_changed:
        if (!is_own(message))
            update_chest_bank_points(message, *manager);
        break;
    default: break;
    }
    if (is_message_visible(message))
        process_visible_chat_message(message, is_new, *manager);
}

void chat_manager::process_migration(const chat_message& message, neighborhood_manager& manager)
{
    const std::string old_id = message.from_user_id.value_or("");
    const std::string& new_id = message.user_id;
    // The lines take the new id beneath the commands in flight: a gift sent before it runs again over a refusal on
    // the help request under the id that it names, and the new id comes over it again.
    framework().cmd_processor().land_outside("a member's new id in the chat", [this, old_id, new_id] {
        for (chat_message& listed : m_common_messages.messages) {
            if (listed.user_id != old_id)
                continue;
            chat_message& renamed = listed.type == message_types::help_request && listed.serial != 0
                ? *write_help_request(listed.serial)
                : listed;
            renamed.user_id = new_id;
            if (renamed.decision && !renamed.decision->empty() && *renamed.decision == old_id)
                renamed.decision = new_id;
        }
        // A requester's join requests move to his new id: both are kept, so that a take-back moves them back.
        if (!join_request_serials(old_id).empty()) {
            join_request_serials(new_id);
            m_join_requests.touch(old_id);
            m_join_requests.touch(new_id);
        }
        for (chat_message_list* list : {&m_notification_messages, &m_managment_messages})
            for (chat_message& listed : list->messages)
                if (listed.user_id == old_id)
                    listed.user_id = new_id;
    });

    // Without the clan's member table there is nothing more that the new id changes.
    const neighborhood_info own = manager.get_own_neighborhood();
    if (own.id.empty() || own.users.empty())
        return;
    // The member's new id and the staff that he works as land beneath the commands in flight: a refusal keeps them.
    framework().cmd_processor().land_outside("a member's new id", [&manager, old_id, new_id] {
        neighborhood_info moved_in = manager.get_own_neighborhood();
        if (auto member = moved_in.users.find(old_id); member != moved_in.users.end()) {
            neighborhood_user moved = std::move(member->second);
            moved_in.users.erase(member);
            moved.id = new_id;
            moved_in.users[new_id] = std::move(moved);
            // A friend stays a friend under his new id. Played again over a refusal, the friends list already knows
            // only the new id while the record put back still has the old one, so either id counts.
            const friends_service& friends = framework().friends();
            if (friends.find_friend(old_id) || friends.find_friend(new_id))
                moved_in.has_friends = true;
            manager.cache().try_update_cached_neighborhood_info(moved_in, true);
        }
        city_game& city = game();
        city_game::staff_map staff = city.get_staff();
        for (auto& [object, jobs] : staff)
            for (auto& [job, user] : jobs)
                if (user == old_id)
                    user = new_id;
        city.set_staff(std::move(staff));
        city_game::staff_all_map staff_all = city.get_staff_all();
        for (auto& [room, rooms_staff] : staff_all)
            for (auto& [object, jobs] : rooms_staff)
                for (auto& [job, user] : jobs)
                    if (user == old_id)
                        user = new_id;
        city.set_staff_all(std::move(staff_all));
    });
    if (chat_window_entries* window = find_chat_window())
        window->on_update_message_time_by_user_id(new_id, old_id);

    framework().friends().update_migration_friend(old_id, new_id);
    framework().requests().update_requests_friend_id(old_id, new_id);
    manager.fetch_friends(new_id, [] { fire(events::neighborhood_friends_info_changed); });
    fire(events::neighborhood_friends_info_changed);
}

void chat_manager::process_visible_chat_message(
    chat_message message, bool message_is_new, neighborhood_manager& manager)
{
    // A member's help requests go beneath the commands in flight: a gift sent before they go still finds its request
    // when a refusal beneath it has it run again.
    const auto take_away_beneath = [this, &message](
                                       std::string_view source, std::function<bool(const chat_message&)> picks) {
        framework().cmd_processor().land_outside(source, [this, member = message.user_id, picks = std::move(picks)] {
            for (const std::uint64_t serial : help_request_serials(member, picks))
                take_away_help_request(serial, take_cell_away);
        });
    };
    // He asks for one thing at a time: a new request takes his older ones away.
    if (message.type == message_types::help_request)
        take_away_beneath("a member's older help requests",
            [rmid = message.rmid](const chat_message& listed) { return listed.rmid != rmid; });
    // They go with him when he leaves.
    if (message.type == message_types::user_left)
        take_away_beneath("a member's help requests", [](const chat_message&) { return true; });
    if (message.type == message_types::material_request_removed) {
        // The withdrawal lands beneath the commands in flight: a gift sent before it still finds the request when a
        // refusal beneath it has it run again.
        framework().cmd_processor().land_outside(
            "a withdrawn help request", [this, member = message.user_id] { withdraw_help_request(member); });
        return;
    }
    if (message.type == message_types::join_request_removed) {
        // Settled beneath the commands in flight: an accept sent before it still finds the request when a refusal
        // beneath it has it run again.
        framework().cmd_processor().land_outside(
            "a settled join request", [this, requester = message.user_id] { settle_join_request(requester); });
        return;
    }

    m_last_connection_activity_time = static_cast<double>(framework().clock().tick());
    const bool is_own_help_request = message.type == message_types::help_request && is_own(message) &&
        message.decision.value_or("") != game().user_id;
    if (is_own_help_request)
        message.expire_at = *m_next_material_request_time * 1000;

    if (message.type == message_types::help_request && message.current.value_or(0) > 0) {
        if (find_and_update_message(message)) {
            const std::string giver = message.decision.value_or("");
            const bool is_gift = is_own(message) && giver != game().user_id && message_is_new;
            if (is_gift) {
                const object_type_id item = message.item_id.value_or(0);
                const std::string requester = message.user_id;
                // Heard beneath the commands in flight: the command that commits the gift takes it.
                framework().cmd_processor().land_outside(
                    "a gift heard", [&manager, item, giver] { manager.note_material_gift(item, giver); });
                neighborhood_commands::send_neighborhood_commit_material_response_command(
                    message.item_id, giver, [item, requester] {
                        fire(events::neighborhood_material_response);
                        if (chat_window_entries* window = find_chat_window())
                            window->on_give_material_update(item, requester);
                    });
            }
            if (chat_window_entries* window = find_chat_window())
                window->on_help_message_received(message);
            if (is_gift) {
                show_present_tooltip(message, manager);
                manager.update_neighborhood_gifts(giver);
            }
            return;
        }
        if (message.current == message.count)
            return;
    }

    if (message.type == message_types::request_skin_unlock) {
        remove_old_request_skin_unlock(message);
        if (message.message_expire_server_time == -1 && message.position_x && message.position_y)
            if (game_object* object = field().object_by_position(
                    {static_cast<double>(*message.position_x), static_cast<double>(*message.position_y)})) {
                // The end of the request lands beneath the commands in flight: one that asks again for the stage,
                // run again after a refusal, meets the request as it first did.
                framework().cmd_processor().land_outside("a skin's request ended", [&manager, id = object->id()] {
                    if (game_object* stage = field().get_object_by_id(id))
                        manager.reset_request_on_unlock_skin(stage);
                });
                if (room_building_window* room = find_room_building_window())
                    room->try_reset_request_on_unlock_skin(*object);
            }
        if (is_expired(message.expire_at.value_or(0)))
            return;
        m_request_skin_unlock_vector.push_back(
            {.expire_at = message.expire_at.value_or(0), .x = message.position_x, .y = message.position_y});
    }
    if (message.type == message_types::skin_ulocked)
        remove_request_skin_unlock_by_ulocked_skin(message.position_x.value_or(0), message.position_y.value_or(0));

    m_last_received_message = message;

    if (message.type == message_types::help_request) {
        if (is_own(message)) {
            if (!message.expire_at || server_now() > *message.expire_at)
                return;
        } else if (is_expired(message.expire_at.value_or(0))) {
            return;
        }
    }
    if (message.type == message_types::join_request && (is_expired(message.expire_at.value_or(0)) || is_own(message)))
        return;

    if (message.type == message_types::help_request) {
        // Listed beneath the commands in flight, and taken off again by a refusal beneath it: a gift run again then
        // meets the requests that were listed when it was first sent.
        framework().cmd_processor().land_outside("a new help request",
            [this, message, message_is_new] { list_incoming(message, message_is_new); });
        return;
    }
    if (message.type == message_types::join_request) {
        // The same for a join request: an accept run again meets the requests listed when it was first sent.
        framework().cmd_processor().land_outside("a new join request",
            [this, message, message_is_new] { list_incoming(message, message_is_new); });
        return;
    }
    list_incoming(std::move(message), message_is_new);
}

void chat_manager::list_incoming(chat_message message, bool message_is_new)
{
    chat_message_list& list = list_of_type(message.type);
    if (message.type == message_types::join_request) {
        // Its requester's requests are kept as they were before it, so that a take-back takes it off again.
        join_request_serials(message.user_id);
        m_join_requests.touch(message.user_id);
    }
    const int unread = list.unread_message_count;
    if (message.server_time > list.last_read_message_time)
        ++list.unread_message_count;
    list.last_message_time = std::max(list.last_message_time, message.server_time);
    if (message_is_new) {
        if (is_own(message) && message.type == message_types::help_request)
            if (auto* bubble = framework().windows().find_module<headquarters_help_bubble>(ui_neighborhood_bubble))
                bubble->add_help_request(message);
        if (message.type == message_types::user_joined && is_own(message)) {
            reset_unread_common_messages(false);
            reset_unread_notification_messages(false);
            reset_unread_managment_messages(false);
            list.unread_message_count = 1;
        }
    }
    if (message.type == message_types::help_request)
        m_help_request_vector.push_back(
            {.expire_at = message.expire_at.value_or(0), .rmid = message.rmid, .user_id = message.user_id});
    if (message.type == message_types::text)
        message.text = censure_filter::censure(message.text);

    message.serial = next_serial();
    if (message.type == message_types::help_request)
        // Kept as not listed yet, so that a take-back takes it off again.
        note_help_request_arriving(message);
    list.messages.push_back(message);
    std::ranges::stable_sort(list.messages, {}, &chat_message::server_time);
    sync_pending_removal(list);
    apply_incoming_capacity(list, message.type);
    if (message.type == message_types::help_request && framework().cmd_processor().is_keeping_changes())
        m_brought_in.insert_or_assign(message.serial, list.unread_message_count - unread);

    if (chat_window_entries* window = find_chat_window())
        window->on_message_received(message);
    framework().hud().update_chat_counter_label();
}

bool chat_manager::find_and_update_message(const chat_message& message)
{
    if (find_newest(m_common_messages, same_request(message)) == 0)
        return false;
    // The progress, and the completion that it makes, land beneath the commands in flight: a refused gift of the
    // player's own is taken back from beneath them, and what the chat brought stays.
    framework().cmd_processor().land_outside(
        "a help request's progress", [this, message] { merge_help_request_progress(message); });
    return true;
}

void chat_manager::withdraw_help_request(const std::string& member_id)
{
    const int position = find_newest(m_common_messages, [&](const chat_message& listed) {
        return listed.type == message_types::help_request && listed.user_id == member_id;
    });
    if (position == 0)
        return;
    chat_message& found = m_common_messages.messages[position - 1];
    if (found.serial == 0)
        found.serial = next_serial();
    take_away_help_request(found.serial, take_cell_away);
}

std::vector<std::uint64_t> chat_manager::help_request_serials(
    std::string_view member_id, const std::function<bool(const chat_message&)>& picks)
{
    std::vector<std::uint64_t> serials;
    for (chat_message& listed : m_common_messages.messages)
        if (listed.type == message_types::help_request && listed.user_id == member_id && picks(listed)) {
            if (listed.serial == 0)
                listed.serial = next_serial();
            serials.push_back(listed.serial);
        }
    return serials;
}

void chat_manager::take_away_help_request(std::uint64_t serial, const callback& window_follows)
{
    const int position = find_newest(m_common_messages, [serial](const chat_message& listed) {
        return listed.type == message_types::help_request && listed.serial == serial;
    });
    if (position == 0)
        return;
    // Kept before it goes, with its timed entries, so that a take-back lists it again as it was.
    chat_message request = *write_help_request(serial);
    const int unread = m_common_messages.unread_message_count;
    remove_help_request(position);
    if (window_follows)
        window_follows();
    const bool gone = find_newest(m_common_messages, [serial](const chat_message& listed) {
        return listed.serial == serial;
    }) == 0;
    // Only a refusal beneath it lists it again; with nothing unanswered its going is final.
    if (gone && framework().cmd_processor().is_keeping_changes())
        m_taken_away.insert_or_assign(
            serial, taken_away{std::move(request), unread - m_common_messages.unread_message_count});
}

void chat_manager::merge_help_request_progress(const chat_message& message)
{
    const int position = find_newest(m_common_messages, same_request(message));
    if (position == 0)
        return;
    // The headquarters bubble and the chat window follow the request.
    const std::uint64_t serial = m_common_messages.messages[position - 1].serial;
    chat_message& listed = *write_help_request(serial);
    listed.current = std::max(listed.current.value_or(0), message.current.value_or(0));
    if (listed.current != listed.count)
        return;
    // A completion that a refused gift made is no completion: taken back, the request is listed again with its timed
    // entries, as it was counted.
    std::erase_if(m_help_request_vector, [&](const help_request_entry& entry) { return entry.rmid == message.rmid; });
    const int unread = m_common_messages.unread_message_count;
    chat_message request = listed;
    // While the window is open it shows the completion and takes the request away with its cell.
    if (chat_window_entries* window = find_chat_window())
        window->on_help_message_received(request);
    else
        remove_listed(m_common_messages, position);
    // Only a refusal beneath it lists it again; with nothing unanswered the completion is final.
    if (framework().cmd_processor().is_keeping_changes())
        m_taken_away.insert_or_assign(
            serial, taken_away{std::move(request), unread - m_common_messages.unread_message_count});
    else
        m_taken_away.clear();
}

void chat_manager::show_present_tooltip(const chat_message& message, neighborhood_manager& manager) const
{
    const std::string& player = game().user_id;
    const bool is_male = player_infos() && manager.get_player_info(player).gender == vorn_male;
    const std::string key =
        is_male ? "*CityNeighborhoodChatPresentMaterial" : "*CityNeighborhoodChatPresentMaterialFemale";
    const player_info giver = manager.get_player_info(message.decision.value_or(""));
    const object_info* material = find_info(message.item_id.value_or(0));
    const std::string text =
        replace_fields(neighborhood_utils::get_formatted_string(key, "{who}: Present {mat_name} {count}"),
            {{"who", neighborhood_utils::get_player_info_name(&giver)},
                {"mat_name", material ? material->description : ""}, {"count", "x1"}});
    const rectangle screen = framework().windows().desktop().rect();
    neighborhood_utils::add_queued_tooltip(text, {screen.width / 2, screen.height / 2},
        {.font = rgba::from_bytes(169, 239, 89), .border = rgba::from_bytes(9, 64, 4)});
}

} // namespace city::neighborhood
