// Other clans' records from the server, visits to other players' fields, and the clans of the player's friends.

#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/friends.h"
#include "engine/platform/http.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/services/quests_services.h"
#include "support/text.h"

#include <memory>

namespace city::neighborhood {
namespace {

// The outcomes that the processing_result methods return: success when the answer holds data,
// error_info when the server says the clan is not found, and error for the rest, such as no answer
// or one that does not parse.
constexpr std::string_view success = "success";
constexpr std::string_view error_info = "error_info";
constexpr std::string_view error = "error";
constexpr std::string_view not_found_code = "neighborhood_not_found";

// The code counts only along with a set error field; any other server error ends as a plain error
// and leaves the cache alone.
bool is_not_found(json_view answer)
{
    return answer["error"] && answer["error_code"].text() == not_found_code;
}

// Stands in as the error callback of visit_user_field when the caller gives none.
void show_network_error()
{
    framework().dialogs().show_message_box({.type = message_box_server_error,
        .dlg_title = tr("*CityServerRespondErrorTitle", "Error"),
        .dlg_text = tr("*CityMilitaryOrdersNeedsInternet", "No internet connection"),
        .button_text = tr("*CityOKButton", "OK")});
}

} // namespace

// The information requests.

void neighborhood_manager::send_request_neighborhood_info(std::string_view neighborhood_id,
    neighborhood_commands::http_handler on_complete, neighborhood_commands::http_handler on_error) const
{
    // The connection is checked here only for a player who has a clan; without one the request
    // goes straight out. On a lost connection on_error runs with null before this method returns,
    // so handlers must accept a null answer.
    if (has_own_neighborhood() && ui_utils::is_internet_connection_lost()) {
        errlog("[neighborhood_manager:send_request_neighborhood_info] internet connection lost");
        if (on_error)
            on_error(nullptr);
        return;
    }
    neighborhood_commands::send_get_info_command(neighborhood_id, std::move(on_complete), std::move(on_error));
}

void neighborhood_manager::send_request_neighborhoods_infos(std::string_view neighborhood_ids,
    neighborhood_commands::http_handler on_complete, neighborhood_commands::http_handler on_error) const
{
    // Unlike the request for a single clan, this one checks the connection whether or not the
    // player has a clan.
    if (ui_utils::is_internet_connection_lost()) {
        errlog("[neighborhood_manager:send_request_neighborhoods_infos] internet connection lost");
        if (on_error)
            on_error(nullptr);
        return;
    }
    neighborhood_commands::send_get_neighborhoods_infos_command(
        neighborhood_ids, std::move(on_complete), std::move(on_error));
}

// Turns the answer to a request for one clan into a change of the cache and an outcome for the
// caller. A record that changes nothing still counts as success, but then no requests are
// validated and no event is sent.
std::string neighborhood_manager::processing_result_request_neighborhood_info(
    const vorn_net_param_scripting* answer, std::string_view neighborhood_id)
{
    if (!answer)
        return std::string(error);
    const std::optional<json_value> parsed = json_value::parse(answer->data);
    if (!parsed)
        return std::string(error);
    if (const json_view record = parsed->view()["data"]; record.is_object()) {
        // The record lands beneath the commands in flight, so that a refusal keeps it.
        const auto is_changed = std::make_shared<bool>(false);
        // The closure owns the formatted record, because the view it came from dies with the
        // parsed answer. The flag is shared for the same reason: it stays valid for as long as the
        // closure does. The check below reads what the closure has written by then.
        framework().cmd_processor().land_outside(
            "a clan's record", [this, is_changed, formatted = format_http_request_neighborhoods_users(record)] {
                *is_changed = preprocess_neighborhood_info(formatted.view(), true, false);
            });
        // The cache comes first, then the requests, then the event, so that its listeners find
        // both already brought up to date.
        if (*is_changed) {
            validate_requests();
            handle_event(events::foreign_neighborhood_info_updated, 0);
        }
        return std::string(success);
    }
    if (is_not_found(parsed->view())) {
        // The id is copied into the closure, since the parameter is only a view of the caller's
        // text.
        framework().cmd_processor().land_outside("a clan that is gone", [this, id = std::string(neighborhood_id)] {
            const cache_type_update removed{.neighborhood_removed = true};
            m_cache.update_type_cached_neighborhood_info(id, &removed);
        });
        validate_requests();
        return std::string(error_info);
    }
    return std::string(error);
}

// Handles the answer for several clans. Requests are validated only when some record changed, but
// the event goes out whenever the answer holds data, even if all the records were already known.
std::string neighborhood_manager::processing_result_request_neighborhoods_infos(const vorn_net_param_scripting* answer)
{
    if (!answer)
        return std::string(error);
    const std::optional<json_value> parsed = json_value::parse(answer->data);
    if (!parsed)
        return std::string(error);
    if (const json_view records = parsed->view()["data"]) {
        // An object of records by id, or a list of them.
        std::vector<json_view> each = records.elements();
        if (records.is_object())
            for (const auto& [id, record] : records.members())
                each.push_back(record);
        std::vector<json_value> formatted;
        for (const json_view record : each)
            formatted.push_back(format_http_request_neighborhoods_users(record));
        // The records land beneath the commands in flight, so that a refusal keeps them.
        const auto is_changed = std::make_shared<bool>(false);
        framework().cmd_processor().land_outside("the clans' records", [this, is_changed, formatted = std::move(formatted)] {
            for (const json_value& record : formatted)
                *is_changed |= preprocess_neighborhood_info(record.view(), false, false);
        });
        if (*is_changed)
            validate_requests();
        handle_event(events::foreign_neighborhood_info_updated, 0);
        return std::string(success);
    }
    if (is_not_found(parsed->view())) {
        // The answer does not say which of the clans is gone, so none leaves the cache.
        validate_requests();
        return std::string(error_info);
    }
    return std::string(error);
}

// Visits.

void neighborhood_manager::visit_user_field(
    std::string_view user_id, callback on_complete, callback on_error, callback on_success) const
{
    // From a clan's room the visit goes to the tarvelund room; from any other room it goes to the
    // room with the same id as the player's current one.
    const int room_id = is_neighborhood_room(game().room_id) ? vorn_city_tarvelund_room_id : game().room_id;
    // The default callback looks the manager up when it runs instead of capturing this, so it does
    // nothing if there is no manager by then.
    if (!on_complete)
        on_complete = [] {
            if (neighborhood_manager* manager = framework().find_component<neighborhood_manager>())
                manager->on_visit_user_complete();
        };
    if (!on_error)
        on_error = show_network_error;
    // on_success runs when the call accepts the visit, while on_complete is left to the rooms'
    // service; a false result calls nothing here.
    if (framework().rooms_api().visit_to_friend_and_activate_object(
            user_id, 0, room_id, vorn_city_tarvelund_room_none, std::move(on_complete), std::move(on_error)))
        call_if_set(on_success);
}

void neighborhood_manager::on_visit_user_complete() const
{
    framework().windows().close_all_modals();
}

// The clans of the player's friends.

void neighborhood_manager::on_friend_removed(
    std::string_view user_id, std::string_view neighborhood_id, std::optional<millis> update_time) const
{
    // The friend's clan and the cached profile are cleared before the friends' event is fired, so
    // that listeners do not read the old membership.
    framework().friends().remove_friend_from_neighborhood(user_id, neighborhood_id);
    clear_user_profile_neighborhoods(user_id);
    update_friends_gui();
    // The member's order slot, if they held one with time left, frees up: the room's field has changed.
    const order_slots_service* slots = order_slots();
    // The slots are consulted only while the player is in the clan's room. Without an update time
    // the current server time is sent.
    if (is_in_neighborhood_room() && slots && slots->check_need_update_field_on_user_leaved(user_id))
        send_update_room(to_text(update_time.value_or(game().get_server_time_msec())));
}

// Marks the members as friends in the player's own clan, leaving out the player and entries with
// an empty id. Null members do nothing, not even with force.
void neighborhood_manager::try_add_friend(const name_map<neighborhood_user>* members, bool force) const
{
    if (!members)
        return;
    const std::string& own_id = (*m_own_clan).value_or("");
    bool is_changed = false;
    for (const auto& [id, member] : *members)
        if (!member.id.empty() && member.id != game().user_id)
            is_changed |= framework().friends().add_friend_to_neighborhood(member.id, own_id, member.level, force);
    // With force the friends' views refresh even when no member was new or different.
    if (force || is_changed)
        update_friends_gui();
}

void neighborhood_manager::update_friends_gui() const
{
    framework().notify_center().fire_event(city::events::stable_friends_changed, call_async, 0);
}

// Rebuilds the map from clan id to its friends from scratch, so friends who have left a clan do
// not linger. A friend needs a stable profile, a game record and at least one clan to be entered.
void neighborhood_manager::fill_neighborhoods_friends_map()
{
    m_neighborhoods_friends_map.clear();
    const friends_service& friends = framework().friends();
    for (const std::string& id : friends.get_friends()) {
        const friend_profile* profile = friends.find_friend(id);
        const game_friend* record = friends.get_game_friend(id);
        // The test for an empty list must come before front(), which needs an element. Only the
        // first clan counts: a friend with clans "7" and "9" is listed under "7" alone.
        if (profile && record && profile->is_stable && !record->get_neighborhoods().empty())
            m_neighborhoods_friends_map[record->get_neighborhoods().front()].push_back(record->user_id);
    }
}

} // namespace city::neighborhood
