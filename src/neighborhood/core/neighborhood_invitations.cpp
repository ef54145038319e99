// Invitations into clans, asking an inactive member back, the descriptions of other players, the headquarters'
// drawings by clan level, the checkers that run at start-up, and clan emblems.

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/friends.h"
#include "engine/platform/networks.h"
#include "engine/platform/requests.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/message_checkers.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/services/emblem_service.h"
#include "neighborhood/services/player_info_service.h"

namespace city::neighborhood {
namespace {

// Handles the clan manager's dealings with other players and shows clans on screen, from requests
// and player descriptions to headquarters drawings and emblems. The checkers registered here are
// called back with a bit mask of finished start-up stages and act once the bits they need are set.
// Emblems and single-clan information look in the clan cache first and ask the server on a miss;
// the emblem code then reads the fetched record back from the cache. Callbacks from the caller may
// be empty, so they are tested or given a default before use.
constexpr std::string_view invite_request_name = "neighborhood_invite_request";
constexpr std::string_view join_request_name = "neighborhood_join_request";
constexpr std::string_view return_friend_name = "neighborhood_return_friend";
constexpr std::string_view invite_friend_name = "neighborhood_invite_friend";
constexpr std::string_view offline_gifts_checker = "offline_gifts_checker";
constexpr std::string_view offline_exp_checker = "offline_exp_checker";
constexpr std::string_view emblem_tag = "button_embleme";
constexpr std::string_view emblem_background = "emblem_background_image";

// Switched as one group: on while the player has no clan, off otherwise.
constexpr std::array not_in_clan_drawings = {
    "main_not_in_clan", "left_not_in_clan", "right_back_not_in_clan", "left_back_not_in_clan"};
// Stems of drawing names. update_neighborhood_buildsite_textures adds "_level_" and the number, so
// "main" at level 3 becomes "main_level_3".
constexpr std::array level_drawing_parts = {"main", "left", "right_back", "left_back", "anim_1", "anim_2", "anim_3"};

// What processing_result_request_neighborhood_info answers when it could take the record in;
// create_emblem compares against it.
constexpr std::string_view success = "success";

/// The player info manager's default description, or a plain one without it.
player_info default_player_info()
{
    if (const player_info_service* players = player_infos())
        return players->get_default_user_info();
    return {};
}

} // namespace

// Invitations.

const received_request* neighborhood_manager::get_invite_request(std::string_view neighborhood_id) const
{
    // The first request that names the clan wins, and null means that no request names it. The
    // caller gets a pointer to the request service's own object, not a copy.
    for (const received_request* request : framework().requests().requests_by_name(invite_request_name))
        if (request->field("neighborhood_id") == neighborhood_id)
            return request;
    return nullptr;
}

void neighborhood_manager::accept_invite_request(std::string_view neighborhood_id) const
{
    // Without a request from this clan nothing happens and nothing is logged. The request is
    // accepted by its own id, which is not the clan's id.
    if (const received_request* request = get_invite_request(neighborhood_id))
        if (!framework().requests().accept(std::string(request->id)))
            errlog("[neighborhood_manager:accept_invite_request] can't accept request to {}", neighborhood_id);
}

// Asking a member back.

void neighborhood_manager::send_afk_request(std::string_view user_id, callback on_complete, callback on_error) const
{
    // Both callbacks get their defaults before the first check, because the early exits below call
    // on_error without testing it.
    if (!on_complete)
        on_complete = [] {
            framework().dialogs().show_message_box({.type = message_box_plain,
                .dlg_text = tr("*CityNeighborhoodAFKRequestWasSent", "Message sended succesfully"),
                .button_text = tr("*CityOKButton", "OK")});
        };
    if (!on_error)
        on_error = [] { vrblog("neighborhood", "[send_afk_request] the request failed"); };
    if (user_id.empty()) {
        vrblog("neighborhood", "[send_afk_request] user_id is nil");
        return on_error();
    }
    // The own clan's id is dereferenced further down without another test, so a player without a
    // clan has to leave here.
    if (!has_own_neighborhood()) {
        vrblog("neighborhood", "[send_afk_request] own_neighborhood is nil");
        return on_error();
    }
    // The configured cooldown is in milliseconds: 1500 becomes 1.5, and the cast before the
    // division keeps the half. Without a config the timeout is 0.
    const clans_config* config = get_clans_config();
    // Seconds, with a fraction when the cooldown is not whole seconds.
    const double timeout = config ? static_cast<double>(config->return_friend_cooldown) / ms_per_second : 0;
    // A state heard as the command goes out (a refusal at once) may take the player out of the clan: the request
    // names the clan that the command was sent from.
    const std::string own_id = *(*m_own_clan);
    // The command comes first. If it can't be made, on_error runs and no social request goes out,
    // so the friend isn't asked for something the game has not recorded.
    if (!neighborhood_commands::create_neighborhood_send_return_friend_request_cmd(
            user_id, own_id, timeout, on_complete, on_error)) {
        vrblog("neighborhood", "[send_afk_request] the command can't be made");
        return on_error();
    }
    vrblog("neighborhood", "[send_afk_request] sent to {}", user_id);
    send_request(return_friend_name, own_id, user_id);
}

void neighborhood_manager::send_request(
    std::string_view request_name, std::string_view neighborhood_id, std::string_view friend_id) const
{
    // The platform's processor builds the request from its name and the two ids. When it can't,
    // that is logged and the caller isn't told, so the callbacks of send_afk_request follow the
    // command and not this request.
    const social_requests& processor = framework().networks().requests_processor;
    const std::optional<social_request> request = processor.create_request(
        request_name, {{"friend_id", std::string(friend_id)}, {"neighborhood_id", std::string(neighborhood_id)}});
    if (!request) {
        vrblog("neighborhood", "request nil");
        return;
    }
    processor.send_request(*request);
}

bool neighborhood_manager::can_send_join_request(std::string_view neighborhood_id) const
{
    // The friend's place stays empty: a join request is addressed to a clan, not to a person.
    return game().can_send_game_request(join_request_name, neighborhood_id, "");
}

bool neighborhood_manager::can_send_return_friend_request(
    std::string_view neighborhood_id, std::string_view friend_id) const
{
    return game().can_send_game_request(return_friend_name, neighborhood_id, friend_id);
}

bool neighborhood_manager::is_return_request_offered(std::string_view member_id, std::optional<bool> active)
{
    // Unknown activity counts as inactive. Another member with no value is offered the request,
    // one with true is not, and the player's own id is refused whatever the activity.
    return member_id != game().user_id && !active.value_or(false);
}

bool neighborhood_manager::can_send_invite_friend_request(std::string_view friend_id) const
{
    // A player without a clan asks with an empty clan id instead of dereferencing an unset one.
    return game().can_send_game_request(invite_friend_name, (*m_own_clan).value_or(""), friend_id);
}

bool neighborhood_manager::is_listed_for_invitation(const friend_profile& profile)
{
    // The friends service may hold no record for this profile. That counts as having no clan, so
    // the profile can still be listed; a record that names at least one clan rules it out.
    const game_friend* record = framework().friends().get_game_friend(profile.user_id);
    return profile.is_in_game && !profile.is_bot && !(record && !record->get_neighborhoods().empty());
}

void neighborhood_manager::add_invited_friend(std::string_view user_id)
{
    // The change is handed to the command processor instead of being made here. The id is copied
    // into a string because the view may not outlive this call.
    framework().cmd_processor().land_outside("a clan invitation completed",
        [this, user_id = std::string(user_id)] { m_invited_friends_list.write().insert(user_id); });
}

bool neighborhood_manager::is_invitation_offered(std::string_view friend_id) const
{
    // The profile is tested first since the next check dereferences it. The rest narrows the
    // general listing: not yet a member of the own clan, a request allowed now, not already
    // invited, and a high enough level. A missing level counts as 0, so with a required level of
    // 10 such a friend is not offered.
    const friend_profile* profile = framework().friends().find_friend(friend_id, false);
    return profile && is_listed_for_invitation(*profile) && !get_own_neighborhood().users.contains(friend_id) &&
        can_send_invite_friend_request(friend_id) && !m_invited_friends_list->contains(std::string(friend_id)) &&
        get_player_info(friend_id).level.value_or(0) >= get_required_level();
}

// Other players' descriptions.

player_info neighborhood_manager::get_player_info(
    std::string_view user_id, callback on_update, bool need_profile_update) const
{
    // The answer is a copy of what is known now, or the default description. on_update reports a
    // description that becomes ready, so a caller that shows the first answer should read again
    // then. Without the service on_update is not called.
    player_info_service* players = player_infos();
    if (!players)
        return default_player_info();
    const player_info* info = players->get_player_info(
        user_id,
        [on_update = std::move(on_update)](const player_info*) {
            vrblog("neighborhood", "[get_player_info] the description is ready");
            call_if_set(on_update);
        },
        false, false, need_profile_update);
    return info ? *info : players->get_default_user_info();
}

player_info neighborhood_manager::find_player_info(std::string_view user_id) const
{
    // Takes no callback and passes no update flags, unlike get_player_info, so the caller has no
    // notice of a later description.
    player_info_service* players = player_infos();
    if (!players)
        return default_player_info();
    const player_info* info = players->find_player_info(user_id);
    return info ? *info : players->get_default_user_info();
}

void neighborhood_manager::get_players_array_info(const std::vector<std::string>& ids,
    std::function<void(const name_map<const player_info*>& infos)> on_update, bool need_profile_update) const
{
    // Without the service nothing happens and on_update is not called. An empty on_update is
    // allowed, as when update_own_neighborhood_friends_info just wants the descriptions refreshed.
    if (player_info_service* players = player_infos())
        players->get_players_array_info(
            ids,
            [on_update = std::move(on_update)](const name_map<const player_info*>& infos) {
                vrblog("neighborhood", "[get_players_array_info] {} descriptions are ready", infos.size());
                if (on_update)
                    on_update(infos);
            },
            false, false, need_profile_update);
}

// The headquarters' drawings.

void neighborhood_manager::update_neighborhood_buildsite_textures(game_object& headquarters) const
{
    // Taken once, so that the clanless drawings and the level drawings below can't disagree within
    // one update.
    const bool has_clan = has_neighborhood();
    // While the second version lock holds, the clan's experience is not read and the headquarters
    // is drawn at level 1.
    int level = 1;
    if (!get_neighborhoods_locked_by_version_2())
        level = get_level_by_exp(get_current_neighborhood().exp);
    for (const std::string_view drawing : not_in_clan_drawings)
        headquarters.set_drawing_enabled(drawing, !has_clan);
    // Without the level list the level drawings keep their state, though the clanless ones above
    // are already switched.
    const std::vector<neighborhood_level>* levels = get_neighborhood_levels();
    if (!levels)
        return;
    // Levels count from 1. The loop visits the other levels too, so the drawings of a former level
    // go off. With five levels and a clan at level 3, "main_level_3" goes on and "main_level_2"
    // off; without a clan both are off.
    for (int each = 1; each <= static_cast<int>(levels->size()); ++each)
        for (const std::string_view part : level_drawing_parts)
            headquarters.set_drawing_enabled(
                std::string(part) + "_level_" + std::to_string(each), has_clan && level == each);
}

void neighborhood_manager::update_neighborhood_buildsite_view() const
{
    if (!m_headquarters_buildsite)
        return;
    // The building is kept by id and looked up again here, since it may have left the field since
    // it was found.
    if (game_object* headquarters = find_object(*m_headquarters_buildsite))
        update_neighborhood_buildsite_textures(*headquarters);
}

// The checkers of the start-up.

void neighborhood_manager::register_checkers(engine& host)
{
    message_checkers& checkers = host.checkers();
    // The checker is looked up by name when the callback runs rather than captured here, which is
    // why the invoke methods must cope with null.
    checkers.create_checker(offline_gifts_checker, [this](unsigned mask) {
        invoke_offline_gifts_checker(framework().checkers().find_checker(offline_gifts_checker), mask);
    });
    checkers.create_checker(offline_exp_checker, [this](unsigned mask) {
        invoke_offline_exp_checker(framework().checkers().find_checker(offline_exp_checker), mask);
    });
}

void neighborhood_manager::invoke_offline_gifts_checker(const vorn_scriptable_checker* checker, unsigned mask)
{
    if (!checker) {
        errlog("offline_gifts_checker is nil");
        return;
    }
    // The dialog needs the first state as well as the merged friends and their events. With one of
    // these bits missing the call leaves the gifts untouched, so a later call with a fuller mask
    // can still show them.
    const bool is_ready = vorn_scriptable_checker::check_bit(mask, vorn_initial_xml_complete) &&
        vorn_scriptable_checker::check_bit(mask, vorn_friends_merge_complete) &&
        vorn_scriptable_checker::check_bit(mask, vorn_friends_event_query_complete);
    if (!is_ready || !has_offline_gifts())
        return;
    const window gifts =
        create_dialog(ui_neighborhood_offline_gifts_dlg, ui_neighborhood_offline_gifts_params{get_offline_gifts()});
    if (!gifts) {
        // The gifts wait for a start-up that can show them.
        vrblog("neighborhood", "failed to create ui_neighborhood_offline_gifts_dlg dialog");
        return;
    }
    // The gifts are cleared once their window is in the queue. Clearing them before the window
    // exists would lose them when it can't be created.
    checker->add_dialog_to_message_queue(gifts);
    reset_ofline_gifts();
}

void neighborhood_manager::invoke_offline_exp_checker(const vorn_scriptable_checker* checker, unsigned mask)
{
    if (!checker) {
        errlog("offline_exp_checker is nil");
        return;
    }
    // Waits for the first state alone, where the gifts checker also waits for the two friends
    // stages.
    if (!vorn_scriptable_checker::check_bit(mask, vorn_initial_xml_complete))
        return;
    vrblog("neighborhood", "[offline_exp_checker] check_level_up");
    check_level_up();
}

// Emblems.

void neighborhood_manager::create_emblem(
    const widget& parent, const std::vector<std::string>& neighborhood_ids, callback on_error)
{
    // An empty list asks for the player's current clan. Without one, nothing is drawn and on_error
    // is not called.
    if (neighborhood_ids.empty()) {
        if (has_neighborhood()) {
            const neighborhood_info current = get_current_neighborhood();
            build_emblem_widget(&current, parent);
        }
        return;
    }
    // Further ids in the list play no part in the emblem.
    const std::string id = neighborhood_ids.front();
    // The shared pointer keeps the record alive while the emblem is drawn from it.
    if (const shared_neighborhood cached = get_neighborhood_info(id, true)) {
        build_emblem_widget(cached.get(), parent);
        return;
    }
    // Processing the answer comes first, and the record is then read back from the cache under the
    // same id. If the answer can't be taken in, on_error replaces the drawing; without on_error
    // the null record leads to the default emblem.
    send_request_neighborhood_info(id, guard([this, id, parent, on_error](const vorn_net_param_scripting* answer) {
        if (processing_result_request_neighborhood_info(answer, id) == success) {
            const shared_neighborhood fetched = get_neighborhood_info(id, true);
            build_emblem_widget(fetched.get(), parent);
        } else if (on_error) {
            on_error();
        } else {
            build_emblem_widget(nullptr, parent);
        }
    }),
        [](const vorn_net_param_scripting*) {
            vrblog("neighborhood", "[create_emblem] the information request failed");
        });
}

void neighborhood_manager::create_emblem_and_change_cell(
    const widget& cell, const std::vector<std::string>& neighborhood_ids, std::optional<std::string> person_id)
{
    const widget holder = cell.find_child("emblem_wiget");
    if (!holder)
        return;
    const std::string first_id = neighborhood_ids.empty() ? "" : neighborhood_ids.front();
    // Runs when the answer about the first clan can't be taken in. The cell then shows its owner
    // as clanless, and the friend's record drops that clan.
    create_emblem(holder, neighborhood_ids, [cell, first_id, person_id] {
        const widget action = cell.find_child("btn_action_in_clan");
        const widget label = cell.find_child("not_in_clan_label");
        const widget back = cell.find_child("not_in_clan_back_image");
        // The three parts change together or not at all, so a cell that lacks one keeps its look.
        if (action && label && back) {
            action.set_visible(false);
            label.set_visible(true);
            back.set_visible(true);
        }
        if (!person_id)
            return;
        friends_service& friends = framework().friends();
        const game_friend* neighbor = friends.get_game_friend(*person_id);
        if (!neighbor || neighbor->get_neighborhoods().empty())
            return;
        // Works on a copy and hands the whole list back, since the friend's record is read through
        // a const pointer. With clans "7" and "9" and a first id of "7", the friend keeps "9".
        std::vector<std::string> kept = neighbor->get_neighborhoods();
        if (const auto stale = std::ranges::find(kept, first_id); stale != kept.end())
            kept.erase(stale);
        friends.set_game_friend_neighborhoods(*person_id, std::move(kept));
    });
}

void neighborhood_manager::build_emblem_widget(const neighborhood_info* record, const widget& parent) const
{
    // Skips a holder that is empty or no longer hangs in a widget tree, which can happen when the
    // server's answer arrives after its dialog has gone.
    if (!parent || !parent.get_parent())
        return;
    emblem_model_service* model = emblem_model();
    if (!model)
        return;
    // The validity test must stay ahead of the read: create_emblem passes null on purpose to get
    // the default emblem.
    const emblem_info emblem = is_neighborhood_valid(record) ? record->emblem : model->get_default_emblem_info();
    // A background child shows that an emblem was already built in this holder. It is updated in
    // place, as building again would put a second one on top.
    if (parent.find_child(emblem_background))
        model->update_widget(parent, emblem);
    else
        model->build_widget(parent, emblem, emblem_tag);
}

// Information requests with plain callbacks.

void neighborhood_manager::request_neighborhood_info(
    std::string_view neighborhood_id, callback on_success, callback on_error)
{
    // With a cached record on_success runs before this method returns, so callers must be ready
    // for it at once.
    if (get_neighborhood_info(std::string(neighborhood_id))) {
        call_if_set(on_success);
        return;
    }
    // The one on_error serves two outcomes, a general error and a failed information answer.
    const dialog_callbacks outcomes{
        .error_callback = on_error, .get_info_success_callback = on_success, .get_info_error_callback = on_error};
    // The id is copied into the lambda because the view may be gone when the answer arrives.
    send_request_neighborhood_info(neighborhood_id,
        guard([this, id = std::string(neighborhood_id), outcomes](const vorn_net_param_scripting* answer) {
            request_neighborhood_info_complete_callback(answer, id, outcomes);
        }),
        [on_error](const vorn_net_param_scripting*) {
            vrblog("neighborhood", "[request_neighborhood_info] the information request failed");
            call_if_set(on_error);
            neighborhood_utils::show_internet_connection_lost_tooltip();
        });
}

void neighborhood_manager::request_neighborhoods_infos(
    std::string_view neighborhood_ids, callback on_success, callback on_error)
{
    const dialog_callbacks outcomes{
        .error_callback = on_error, .get_info_success_callback = on_success, .get_info_error_callback = on_error};
    // Asks the server without a look in the cache, unlike the request for one clan. The ids travel
    // as one string.
    send_request_neighborhoods_infos(neighborhood_ids, guard([this, outcomes](const vorn_net_param_scripting* answer) {
        request_neighborhoods_infos_complete_callback(answer, outcomes);
    }),
        [on_error](const vorn_net_param_scripting*) {
            vrblog("neighborhood", "[request_neighborhoods_infos] the information request failed");
            call_if_set(on_error);
            neighborhood_utils::show_internet_connection_lost_tooltip();
        });
}

} // namespace city::neighborhood
