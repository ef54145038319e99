// The members of the own clan as the chat reports them, and the clan windows that show clans.

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/sales.h"
#include "engine/platform/friends.h"
#include "engine/platform/http.h"
#include "engine/ui/dialog.h"
#include "engine/ui/hud.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_parser.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/records/chat_records.h"
#include "neighborhood/services/chat_service.h"
#include "neighborhood/services/clan_competitions_service.h"
#include "neighborhood/services/quests_services.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::neighborhood {
namespace {

// The processing functions hand back their result as text, and dispatch compares it with these
// two; any other text counts as a plain error.
constexpr std::string_view success = "success";
constexpr std::string_view error_info = "error_info";

/// Takes a change of one clan parameter, logged if asked, and says whether there was one.
template <class Value>
bool take_changed(std::string_view what, Value& kept, const std::optional<Value>& incoming, bool logs)
{
    // An absent value means that the message said nothing about this parameter, so the kept one
    // stays. With 5 kept, an incoming 5 or nothing gives false, and an incoming 7 is stored and
    // gives true.
    if (!incoming || kept == *incoming)
        return false;
    // The line is logged before the assignment, while the old value is still there to print.
    if (logs)
        vrblog("neighborhood", "[update_neighborhood_params] {}: {} -> {}", what, kept, *incoming);
    kept = *incoming;
    return true;
}

// The template can't serve a kept value that is itself optional, as its Value would have to be
// both the string and the optional string. Here a kept value that was never set differs from an
// incoming empty string, so that counts as a change, although the log prints both as empty. An
// absent incoming value never clears the kept one.
bool take_changed(
    std::string_view what, std::optional<std::string>& kept, const std::optional<std::string>& incoming, bool logs)
{
    if (!incoming || kept == incoming)
        return false;
    if (logs)
        vrblog("neighborhood", "[update_neighborhood_params] {}: {} -> {}", what, kept.value_or(""), *incoming);
    kept = incoming;
    return true;
}

/// What a settings message of the chat changes in the clan's record, and whether it changes anything.
bool take_settings(neighborhood_info& own, const chat_message& message, bool logs)
{
    bool is_changed = take_changed("description", own.description, message.description, logs);
    // The results are joined with |=, which evaluates its right side regardless. A
    // short-circuiting || would stop at the first change and leave the later settings of the same
    // message untaken.
    is_changed |= take_changed("min_level", own.level, message.min_level, logs);
    is_changed |= take_changed("country", own.country, message.country, logs);
    is_changed |= take_changed("access_type", own.access_type, message.access_type, logs);
    // The emblem arrives as JSON text inside the message. Text that doesn't parse, or parses to
    // something other than an object, leaves the emblem as it is and doesn't count as a change.
    if (message.emblem) {
        const std::optional<json_value> parsed = json_value::parse(*message.emblem);
        if (parsed && parsed->view().is_object()) {
            const emblem_info emblem = neighborhood_parser::read_emblem(parsed->view());
            // The parsed emblems are compared, not their texts, so the same emblem written with
            // other spacing is no change.
            if (emblem != own.emblem) {
                if (logs)
                    vrblog("neighborhood", "[update_neighborhood_params] emblem: {} -> {}",
                        neighborhood_parser::to_json(own.emblem).dump(), *message.emblem);
                own.emblem = emblem;
                is_changed = true;
            }
        }
    }
    return is_changed;
}

/// The result of processing an information answer picks the callback.
void dispatch(std::string_view result, const dialog_callbacks& callbacks)
{
    // Just one of the three callbacks is picked for each answer.
    if (result == success)
        call_if_set(callbacks.get_info_success_callback);
    else if (result == error_info)
        call_if_set(callbacks.get_info_error_callback);
    else
        call_if_set(callbacks.error_callback);
}

/// The address of an answer without its query, which holds the player's token.
std::string_view path_of(const vorn_net_param_scripting* answer)
{
    if (!answer)
        return "";
    const std::string_view url = answer->url;
    // Without a '?' the search gives npos and substr returns the whole address; "host/info?a=1"
    // becomes "host/info". The view points into the answer's own address, so it must not outlive
    // the answer.
    return url.substr(0, url.find('?'));
}

void log_answer(std::string_view from, const vorn_net_param_scripting* answer)
{
    vrblog("neighborhood", "[{}] path: {} data: {}", from, path_of(answer), answer ? answer->data : "");
}

} // namespace

// Member events.

void neighborhood_manager::user_joined(std::string_view user_id, int level)
{
    // The player's own joining ends here, before any member is added or friend is registered.
    if (user_id == game().user_id) {
        vrblog("neighborhood", "[user_joined] the player's own joining");
        return;
    }
    if (!has_own_neighborhood())
        return;
    const player_info joined = get_player_info(user_id, {}, true);
    // An empty user_id marks a player info that holds no data yet. The member is still added then,
    // with level 0, under the id that the caller gave.
    const bool is_default = joined.user_id.empty();
    neighborhood_user member{.id = std::string(user_id),
        .role = neighborhood::member,
        .level = is_default ? 0 : joined.level.value_or(0),
        .active = true,
        .first_name = joined.first_name,
        .last_name = joined.last_name,
        .city_name = joined.city_name,
        .aliase = joined.aliase};
    // The change is handed over as a function that owns its copy of the member, so it can be
    // applied to the record again later. Assigning by id replaces an existing entry, so a member
    // reported twice is still listed once.
    merge_into_own_neighborhood("a member who joined", [member = std::move(member)](neighborhood_info& own) {
        own.users[member.id] = member;
        return true;
    });
    // This follows the merge, since it is given the own clan's record, which should already list
    // the new member.
    on_friend_added(user_id, *(*m_own_clan), level);
    // The stored function keeps its own string, because user_id is only a view and may be gone
    // when the function runs.
    m_friends_update_functions.push_back(guard([this, id = std::string(user_id)] { get_player_info(id, {}, true); }));
    fetch_friends(user_id);
    if (chat_service* chat_manager = chat())
        chat_manager->remove_join_requests(user_id);
    update_neighborhood_dlg(false);
    close_neighborhood_user_tooltip();
}

// Works on a copy of the own clan's record and writes that copy to the cache at the end. The
// player is erased from it first, so the loop touches only the other members and the cached record
// no longer lists the player. With no clan or no members it does nothing.
void neighborhood_manager::remove_temprorary_friends()
{
    neighborhood_info own = get_own_neighborhood();
    if (own.id.empty() || own.users.empty())
        return;
    own.users.erase(game().user_id);
    friends_service& friends = framework().friends();
    for (const auto& [id, member] : own.users) {
        if (member.id.empty())
            continue;
        // Only someone who is both a game friend and a temporary one is moved; other friends keep
        // their place. The mark for an update below is set for both kinds.
        if (friends.get_game_friend(member.id) && friends.is_temporary_friend(member.id))
            friends.move_to_unknow_friends(member.id);
        friends.mark_need_update_friend(member.id);
    }
    m_cache.try_update_cached_neighborhood_info(own, true);
}

// Takes the player out of the own clan. What is needed from the old state is read first, then the
// clan's data is reset, then the views and services are refreshed, and the events come after that.
// Closing windows, leaving the room and telling the player wait for the journal's commit.
void neighborhood_manager::on_remove_self(std::optional<std::string_view> decision)
{
    if (clans_competitions_service* competitions = get_clans_competitions_manager())
        competitions->append_leave_neighborhood_callbacks();
    refresh_headquarters_emblem();
    // The field's clan and the room are copied before the reset, because the commit functions
    // below use them after it.
    const std::optional<std::string> field_neighborhood_id = m_current_field_neighborhood_id;
    const int room_id = game().room_id;
    // This must come before reset_data, since it goes through the members of the own clan's
    // record.
    remove_temprorary_friends();
    reset_data(false);
    update_friends_gui();
    if (chat_service* chat_manager = chat())
        chat_manager->reset_unread_messages();
    framework().hud().update_chat_counter_label();
    if (generated_quests_service* quests = generated_quests())
        quests->reset();
    framework().sales().update_all_sales();
    // The clan's windows close once, and the player leaves the clan's room once: not again as the removal plays again
    // over a refusal, when a window shown now has been opened since.
    game().journal().on_commit([this, field_neighborhood_id] {
        close_main_neighborhood_dlg();
        close_show_neighborhood_dlg();
        update_neighborhood_room(field_neighborhood_id);
    });
    // The leave callbacks appended at the start are called here only if the player is not in a
    // clan's room.
    if (!is_in_neighborhood_room())
        if (clans_competitions_service* competitions = get_clans_competitions_manager())
            competitions->call_leave_neighborhood_callbacks();
    handle_event(events::on_neighborhood_changed);
    handle_event(events::on_leave_neighborhood);

    // The message is for a player whom somebody else removed. If the player is "42", a decision of
    // "17" shows it with the name of 17, while "42", an empty decision or none shows nothing.
    if (!decision || decision->empty() || *decision == game().user_id)
        return;
    // Told once, not again as the removal plays again over a refusal.
    game().journal().on_commit([this, decider_id = std::string(*decision), room_id] {
        const player_info decider = get_player_info(decider_id);
        neighborhood_utils::show_remove_user_from_neighborhood_msg(
            neighborhood_utils::get_player_info_name(&decider), room_id, decider.gender);
    });
}

// Handles a member's leaving in two ways. The player's own removal, taken as such only with a
// non-empty decision, goes through on_remove_self; any other case updates the friends and merges
// the erasure into the own clan's record.
void neighborhood_manager::remove_user(
    std::string_view user_id, std::string_view decision, std::optional<millis> server_time, bool need_update_dialogs)
{
    if (!has_own_neighborhood())
        return;
    neighborhood_info own = get_own_neighborhood();
    if (own.users.empty())
        return;
    // An id that isn't among the members ends the call, so a removal reported twice has no second
    // effect on friends or windows.
    if (!own.users.contains(user_id)) {
        vrblog("neighborhood", "[remove_user] user_info is nil");
        return;
    }
    bool is_my_role_changed = false;
    if (user_id == game().user_id && !decision.empty()) {
        // This erases from the local copy alone. The copy, made before on_remove_self resets the
        // data, still holds the clan's record, and it goes to the cache below without the player.
        own.users.erase(std::string(user_id));
        on_remove_self(decision);
        is_my_role_changed = true;
        m_cache.try_update_cached_neighborhood_info(own, true);
    } else {
        on_friend_removed(user_id, own.id, server_time);
        // The chat's word that a member left stays when a command in flight beneath it is refused.
        merge_into_own_neighborhood("a member who left", [id = std::string(user_id)](neighborhood_info& record) {
            // Applied to a record that no longer has the member, the function reports no change
            // and leaves the record alone.
            if (record.users.erase(id) == 0)
                return false;
            // Computed after the erasure, so that the member who left no longer counts as a friend
            // in the clan.
            record.has_friends = neighborhood_parser::has_friends_among(record);
            return true;
        });
    }
    // The own clan is asked for again, because on_remove_self may have run since the check at the
    // top.
    if (has_own_neighborhood() && need_update_dialogs)
        update_neighborhood_dlg(is_my_role_changed);
    close_neighborhood_user_tooltip();
}

void neighborhood_manager::update_neighborhood_params(const chat_message& message)
{
    if (!has_own_neighborhood())
        return;
    // A refusal of a command in flight beneath it keeps the settings that the chat brought, even those that the
    // command had given the clan already: played again over the record put back, they change it then. Its lines
    // and the views' refresh are for the first time alone.
    const auto first = std::make_shared<std::optional<bool>>();
    merge_into_own_neighborhood("the clan's settings", [message, first](neighborhood_info& own) {
        const bool is_first = !first->has_value();
        const bool is_changed = take_settings(own, message, is_first);
        if (is_first)
            *first = is_changed;
        return is_changed;
    });
    // If the function has not run at all, the value is still empty and counts as no change, so the
    // views aren't refreshed.
    if (first->value_or(false))
        on_update_neighborhood_info();
}

// Member queries.

int neighborhood_manager::get_neighborhood_friends_count(std::optional<std::string_view> neighborhood_id) const
{
    // With an id, the count comes from the map of friends by clan, and a clan missing there gives
    // 0. Without one, it is the own clan's members less the player: 5 members give 4, and 0
    // members give 0, not -1.
    if (neighborhood_id) {
        const auto* friends = find_in(m_neighborhoods_friends_map, *neighborhood_id);
        return friends ? static_cast<int>(friends->size()) : 0;
    }
    const int members = get_neighborhood_users_count();
    return members > 0 ? members - 1 : 0;
}

// Returns the ids of the own clan's members other than the player, as copies that stay valid when
// the record changes.
std::vector<std::string> neighborhood_manager::get_neighborhood_friends() const
{
    std::vector<std::string> ids;
    for (const auto& [id, member] : get_own_neighborhood_users())
        if (id != game().user_id)
            ids.push_back(id);
    return ids;
}

// The clan windows.

void neighborhood_manager::on_update_neighborhood_info() const
{
    refresh_headquarters_emblem();
    update_neighborhood_dlg(false);
    handle_event(events::update_neighborhood_info, 0);
}

void neighborhood_manager::for_each_neighborhood_dlg(const std::function<void(neighborhood_window&)>& act) const
{
    // Both are windows of their own: the shown windows are searched, not every widget on the desktop.
    for (const std::string_view tag : {ui_neighborhood_dlg, ui_neighborhood_second_tag})
        if (auto* shown = framework().windows().find_window(tag).scripting_object<neighborhood_window>())
            act(*shown);
}

void neighborhood_manager::update_neighborhood_dlg(bool is_my_role_changed) const
{
    for_each_neighborhood_dlg([](neighborhood_window& shown) { shown.update_dlg(); });
    // The editor closes once as the player loses the right to edit: played again over a refusal, the change keeps one
    // that he has opened since, as leader again.
    if (is_my_role_changed && !self_can_edit_neighborhood())
        game().journal().on_commit([] {
            if (auto* create =
                    framework().windows().find_module<neighborhood_create_window>(ui_neighborhood_create_dlg))
                create->close_dialog();
        });
}

void neighborhood_manager::update_show_neighborhood_dlg_from_neighborhoods() const
{
    // Updates one window at most: the second one if it is found, otherwise the main one. This
    // differs from update_neighborhood_dlg, which updates both.
    const window_system& windows = framework().windows();
    if (auto* second = windows.find_module<neighborhood_window>(ui_neighborhood_second_tag))
        second->update_dlg();
    else if (auto* main = windows.find_module<neighborhood_window>(ui_neighborhood_dlg))
        main->update_dlg();
}

void neighborhood_manager::ui_neighborhood_search_neighborhood() const
{
    if (auto* main = framework().windows().find_module<neighborhood_window>(ui_neighborhood_dlg))
        main->ui_search_neighborhood();
}

void neighborhood_manager::close_main_neighborhood_dlg() const
{
    neighborhood_utils::close_scriptable_dlg(ui_neighborhood_dlg);
}

void neighborhood_manager::close_show_neighborhood_dlg() const
{
    neighborhood_utils::close_scriptable_dlg(ui_neighborhood_second_tag);
}

void neighborhood_manager::close_neighborhood_create_dlg() const
{
    neighborhood_utils::close_scriptable_dlg(ui_neighborhood_create_dlg);
}

void neighborhood_manager::close_ui_generated_quests_dlg() const
{
    neighborhood_utils::close_scriptable_dlg(ui_generated_quests_dlg);
}

void neighborhood_manager::close_neighborhood_user_tooltip() const
{
    // A change of the members lets the tooltip go once: played again over a refusal, it keeps one opened since.
    game().journal().on_commit([] {
        if (auto* tooltip = framework().windows().find_module<neighborhood_user_tooltip>(ui_neighborhood_user_tooltip))
            tooltip->release_widget();
    });
}

// Shows a clan at once if its record is at hand, otherwise requests it and shows it when the
// answer has been processed. The callbacks object of the caller may be changed on the way, but it
// is copied before the request, so it need not outlive this call.
void neighborhood_manager::show_neighborhood(
    std::string_view neighborhood_id, dialog_callbacks* callbacks, const std::optional<additional_view_param>& view)
{
    const std::string id(neighborhood_id);
    if (const shared_neighborhood fresh = get_neighborhood_info(id)) {
        show_neighborhood_info(fresh.get(), callbacks, view);
        return;
    }
    // A caller who set a success callback keeps it, and showing the clan is then left to that
    // callback.
    if (callbacks && !callbacks->get_info_success_callback) {
        // The fetched record is shown with the caller's callbacks, as they are when it arrives.
        const dialog_callbacks given = *callbacks;
        callbacks->get_info_success_callback = [id, given, view] {
            // The manager is looked up anew instead of capturing this, since the callback runs
            // after the answer arrives and the manager may be gone by then.
            neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
            if (!manager)
                return;
            // The handle stays in scope for the whole call, which takes only a raw pointer to the
            // record.
            if (const shared_neighborhood fetched = manager->get_neighborhood_info(id))
                manager->show_neighborhood_info(fetched.get(), &given, view);
        };
    }
    // Copied after the success callback was installed, so that the answer's handler gets it too.
    // Taken any earlier, it would lack the step that opens the window.
    const dialog_callbacks handed = callbacks ? *callbacks : dialog_callbacks{};
    // Raised before sending, so that a handler can't lower it first and have it raised again
    // afterwards. Both handlers lower it, and they do so after the callbacks, which therefore
    // still see the request as pending.
    m_request_neighborhood_info_pending = true;
    send_request_neighborhood_info(id, guard([this, id, handed](const vorn_net_param_scripting* answer) {
        request_neighborhood_info_complete_callback(answer, id, handed);
        m_request_neighborhood_info_pending = false;
    }),
        guard([this, handed](const vorn_net_param_scripting*) {
            vrblog("neighborhood", "[show_neighborhood] the information request failed");
            call_if_set(handed.error_callback);
            neighborhood_utils::show_internet_connection_lost_tooltip();
            m_request_neighborhood_info_pending = false;
        }));
}

void neighborhood_manager::show_neighborhood_info(const neighborhood_info* record, const dialog_callbacks* callbacks,
    const std::optional<additional_view_param>& view) const
{
    // The request callback runs before the window is shown, both for a record at hand and for a
    // fetched one.
    if (callbacks)
        call_if_set(callbacks->request_callback);
    show_neighborhood_dlg(record, callbacks, view);
}

void neighborhood_manager::show_neighborhood_dlg(const neighborhood_info* record, const dialog_callbacks* callbacks,
    const std::optional<additional_view_param>& view) const
{
    neighborhood_utils::show_ui_neighborhood_dlg(ui_neighborhood_tab_ids::view_and_edit_users, record, callbacks, view);
}

// On the player's own field this opens the main clan window as a modal dialog. On another field it
// shows the clan of that field through show_neighborhood, which may have to request it.
void neighborhood_manager::show_ui_neighborhood()
{
    if (game().is_own_field()) {
        const window created = create_dialog(ui_neighborhood_dlg);
        auto* params = created.scripting_object<ui_neighborhood_params>();
        if (!created || !params) {
            vrblog("neighborhood", "failed to create ui_neighborhood dialog");
            // A window that was created but lacks the expected object is ended here, as it will
            // never reach do_modal.
            if (created)
                created.end_dialog();
            return;
        }
        // The manager is handed over before do_modal, so that the window has it when it is shown.
        params->neighborhood_manager = this;
        created.do_modal();
        return;
    }
    // No success callback is set, so show_neighborhood installs the one that opens the window. The
    // object is local, which is enough because show_neighborhood copies it for the later answer.
    dialog_callbacks callbacks{
        .get_info_error_callback = [] { neighborhood_utils::show_neighborhood_not_found_msgbox(); }};
    show_neighborhood(m_current_field_neighborhood_id->value_or(""), &callbacks);
}

void neighborhood_manager::request_neighborhood_info_complete_callback(
    const vorn_net_param_scripting* answer, std::string_view neighborhood_id, const dialog_callbacks& callbacks)
{
    log_answer("request_neighborhood_info_complete_callback", answer);
    // The answer is processed before any callback runs. The success callback from
    // show_neighborhood depends on this order, as it looks the clan's record up again.
    dispatch(processing_result_request_neighborhood_info(answer, neighborhood_id), callbacks);
}

void neighborhood_manager::request_neighborhoods_infos_complete_callback(
    const vorn_net_param_scripting* answer, const dialog_callbacks& callbacks)
{
    log_answer("request_neighborhoods_infos_complete_callback", answer);
    dispatch(processing_result_request_neighborhoods_infos(answer), callbacks);
}

// Returns a copy of the record in which users is an object keyed by member id, whether the answer
// listed the members as an array or as an object. A list such as [{"id":"7","level":3}] becomes
// {"7":{"id":"7","level":3,...}}. Other fields of the record stay as they came, but a member keeps
// only the fields named below.
json_value neighborhood_manager::format_http_request_neighborhoods_users(json_view raw)
{
    json_value record(raw);
    json_value users = json_value::object();
    const json_view listed = raw["users"];
    std::vector<json_view> members = listed.elements();
    // In an object the members are the values; the keys are dropped, since the id inside each
    // member becomes the new key.
    if (listed.is_object())
        for (const auto& [key, member] : listed.members())
            members.push_back(member);
    for (const json_view member : members) {
        const json_view id = member["id"];
        // A member without an id has nothing to be keyed by and is left out.
        if (!id)
            continue;
        json_value formatted =
            json_value::object()
                .set("id", id.text())
                .set("role", member["role"].small(neighborhood::member))
                .set("level", member["level"].small())
                .set("mr_this_week", member["mr_this_week"].integer())
                .set("exp_this_week", member["exp_this_week"].integer())
                .set("cn_info", member["cn_info"] ? json_value(member["cn_info"]) : json_value::object());
        // Set only if the answer has it, so that a reader can still tell an absent value from a
        // false one.
        if (member["active"])
            formatted.set("active", json_value(member["active"]));
        users.set(id.text(), std::move(formatted));
    }
    record.set("users", std::move(users));
    return record;
}

void neighborhood_manager::on_foreign_neighborhood_info_updated()
{
    // The ids are copied so that the pointer passed on doesn't lead into m_found_neighborhoods,
    // the state that the update works with.
    const std::vector<std::string> ids = m_found_neighborhoods.ids;
    update_found_neighborhoods(&ids);
    update_neighborhood_dlg(false);
}

} // namespace city::neighborhood
