/*
 * Lists the friends who can be invited into the player's clan and sends the invitations.
 * get_my_friends gathers the candidates into m_friends_list; the switch and the search field
 * replace that list, and the spinboard's delegate draws cells from it. A cell shows the manager's
 * state at the time it was drawn, so invite_friends_clb checks again at the press before it sends
 * a request. A completed request is recorded in the manager first, then update_dlg redraws the
 * window. The later methods use m_manager without a check, so on_init_dialog closes the window
 * when there is none.
 */
#include "neighborhood/panels/ui_neighborhood_invite_friend_dlg.h"

#include "core/city_utils.h"
#include "core/string_extensions.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/friends.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/edit.h"
#include "engine/ui/input_widgets.h"
#include "engine/ui/list.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "support/containers.h"

namespace city::neighborhood::panels {
namespace {

constexpr int invite_theme_flags = 26;

void show_warning(const std::string& text)
{
    framework().dialogs().show_message_box({
        .dlg_title = tr("*CityWarning", "Warning!"),
        .dlg_text = text,
        .button_text = tr("*CityOKButton", "OK"),
    });
}

vorn_gender gender_of(const friend_profile& profile)
{
    return profile.gender != vorn_unknown ? profile.gender : vorn_default;
}

std::string short_name(const friend_profile& profile)
{
    return social_api::get_normalized_user_name(profile, social_api::user_name_city);
}

/// A text with the friend's name, its gender forms resolved first so that a name is never read as a choice.
std::string about_friend(std::string_view key, std::string_view default_text, const friend_profile& profile)
{
    return replace_fields(city_utils::get_gender_formatted_string(tr(key, default_text), gender_of(profile)),
        {{"name", short_name(profile)}});
}

// A null record also gives false, which means that no clan is known, not that there is none;
// invite_friends_clb looks at the clan's own users for that case.
bool has_clan(const game_friend* record)
{
    return record && !record->get_neighborhoods().empty();
}

} // namespace

void show_unactive_user_message(std::optional<int> required_level, std::optional<int> friend_level)
{
    // Both numbers must be given for the level text. With 5 required and 3 held it reads "Need 5
    // level to join"; with 5 and 5, or with no arguments, the server text is used.
    const bool lacks_level = required_level && friend_level && *required_level > *friend_level;
    const std::string text = lacks_level
        ? replace_fields(
              tr("*CityNeighborhoodNotEnoughLevel", "Need {value} level to join"), {{"value", *required_level}})
        : tr("*CityNeighborhoodChatDisconnect", "Server is temporarily unavailable");
    framework().dialogs().show_message_box({
        .dlg_title = tr("*CityServerRespondErrorTitle", "Error"),
        .dlg_text = text,
        .button_text = tr("*CityOKButton", "OK"),
    });
}

void ui_neighborhood_invite_friend_dlg::on_init_dialog()
{
    m_manager = neighborhood_utils::get_neighborhood_manager();
    if (!m_manager) {
        close();
        return;
    }
    host().set_theme_flags(invite_theme_flags);
    load_content(module_name());
    host().center_dialog();
    switch_widget(child("switch_button"))
        .set_delegate([this](switch_state state) { on_button_pressed(state == switch_state::on); })
        .set_state(switch_state::off);
    update_dlg();
    child("search_btn").set_action([this] { search_material_on(); });
    child("find_tool_close_button_btn").set_action([this] { search_material_off(); });
    edit_widget(child("search_editor")).set_text_changed_callback(guard([this](const std::string& text) {
        on_text_change(text);
    }));
}

std::vector<const friend_profile*> ui_neighborhood_invite_friend_dlg::get_my_friends() const
{
    const friends_service& friends = framework().friends();
    std::vector<const friend_profile*> kept;
    for (const std::string& id : friends.get_friends()) {
        const friend_profile* profile = friends.find_friend(id, false);
        // An id for which no profile is found is skipped, so the pointers kept are never null. The
        // list does not own the profiles.
        if (!profile || !neighborhood_manager::is_listed_for_invitation(*profile))
            continue;
        if (m_show_only_active && !profile->is_active)
            continue;
        kept.push_back(profile);
    }
    // Highest level first. The sort is stable: levels 3, 7, 9, 7 become 9, 7, 7, 3, and the two
    // sevens keep the order in which the service gave them.
    std::ranges::stable_sort(kept, std::greater<>(), [](const friend_profile* profile) { return profile->level; });
    return kept;
}

void ui_neighborhood_invite_friend_dlg::update_dlg()
{
    m_friends_list = get_my_friends();
    child("invite_friend_button").set_action([this] {
        framework().dialogs().show_invite_friends_dialog();
        // The window may be gone by the time the call above returns, so view() is asked before
        // closing.
        if (view())
            close();
        else
            vrblog("neighborhood", "Warning! Invalid neghborhood_invite_friend_dlg dialog");
    });

    const list_widget spinboard(child("neghborhood_invite_friend_spinborad"));
    const bool has_friends = !m_friends_list.empty();
    child("no_friends_bevel").set_visible(!has_friends);
    spinboard.set_visible(has_friends);
    child("invite_friend_button").set_visible(!has_friends && framework().game().is_own_field());

    // The delegate reads m_friends_list when it is asked, not now, so on_text_change can replace
    // the list and just call update_content. An index without an entry gives an empty widget.
    spinboard.set_delegate({
        .get_cell_count = [this] { return static_cast<int>(m_friends_list.size()); },
        .create_cell =
            [this](const widget& list, int idx, const rectangle& rect) {
                const friend_profile* const* profile = element_at(m_friends_list, idx);
                if (!profile)
                    return widget();
                const widget cell = list.create_child(rect);
                cell.load_content("ui_neighborhood_invite_friend_cell");
                fill_cell(**profile, cell);
                return cell;
            },
    });
    spinboard.update_content();
    pager_widget(child("spinboard_pager")).bind(spinboard);
}

void ui_neighborhood_invite_friend_dlg::on_button_pressed(bool is_on)
{
    // end_dialog clears this flag, so a switch event that comes after the end changes nothing.
    if (!m_is_valid)
        return;
    m_show_only_active = is_on;
    update_dlg();
}

void ui_neighborhood_invite_friend_dlg::search_material_on() const
{
    child("find_tool").show();
    child("search_btn").hide();
    edit_widget(child("search_editor")).set_focus().show_keyboard(true);
}

void ui_neighborhood_invite_friend_dlg::search_material_off()
{
    child("find_tool").hide();
    child("search_btn").show();
    hide_keyboard();
    m_search_mask.clear();
    child("label_empty_by_search_materials").hide();
    child("reset_search_set_btn").hide();
    // Called directly, so the full list returns whether or not setting the caption below reports a
    // text change.
    on_text_change("");
    child("search_editor").set_caption("");
}

void ui_neighborhood_invite_friend_dlg::on_text_change(const std::string& text)
{
    if (!m_is_valid)
        return;
    m_search_mask = text;
    // Filtering starts from a fresh list, not from the last result, so shortening "ann" to "an"
    // brings back the friends whose names hold only "an". The match is on the full name, while the
    // cells show the short one.
    m_friends_list = get_my_friends();
    if (!text.empty())
        std::erase_if(
            m_friends_list, [&](const friend_profile* profile) { return !find_substring(profile->full_name(), text); });
    list_widget(child("neghborhood_invite_friend_spinborad")).update_content();
}

void ui_neighborhood_invite_friend_dlg::fill_cell(const friend_profile& profile, const widget& cell)
{
    const player_info info = m_manager->get_player_info(profile.user_id);
    // An unknown level counts as 0: the level mark is hidden, and a required level of 1 or more is
    // not met.
    const int level = info.level.value_or(0);

    const widget avatar = cell.child("profile_texture");
    const std::string default_avatar = social_api::get_default_avatar_name();
    avatar.set_seady_progress_as_image(default_avatar).set_texture_name(default_avatar);
    const std::string picture = social_api::get_normalized_user_avatar(profile);
    if (social_api::has_user_local_avatar(profile))
        avatar.set_texture_name(picture);
    else
        avatar.set_remote_texture(picture);

    if (profile.respect_level > 0)
        cell.child("respect_asterisk_value").set_caption(std::to_string(profile.respect_level));
    else
        cell.child("person_cell_respect_asterisk_image").hide();
    if (level > 0)
        cell.child("asterisk_value").set_caption(std::to_string(level));
    else
        cell.child("person_cell_asterisk_image").hide();
    cell.child("user_platform").set_image_name(social_api::get_normalized_user_platform(profile, false));
    cell.child("title_label").set_caption(short_name(profile));

    const bool may_send = m_manager->can_send_invite_friend_request(profile.user_id);
    const bool invited = m_manager->get_invited_friends().contains(profile.user_id);
    const int required = m_manager->get_required_level();
    const bool level_ok = level >= required;
    // Exactly one of these three is visible. When no request may be sent, the last one shows even
    // if the friend is in the invited set.
    cell.child("invite_button").set_visible(may_send && !invited);
    cell.child("invitation_label").set_visible(may_send && invited);
    cell.child("invited_label").set_visible(!may_send);

    // The action keeps the id, not the profile, and looks the friend up at the press; if the
    // friend is no longer found, nothing happens.
    const callback invite = [this, user_id = profile.user_id] {
        if (const friend_profile* found = framework().friends().find_friend(user_id, false))
            invite_friends_clb(*found);
    };
    const callback explain = [required, level] { show_unactive_user_message(required, level); };
    // With 5 required and 3 held the button is inactive, but a press still answers with the level
    // needed.
    cell.child("invite_button").set_active(level_ok).set_action(invite).set_unactive_action(explain);
    cell.child("invite_friend_cell_button").set_action(level_ok ? invite : explain);
}

void ui_neighborhood_invite_friend_dlg::invite_friends_clb(const friend_profile& profile)
{
    if (!m_is_valid)
        return;
    neighborhood_manager& manager = *m_manager;
    // Each failed check returns, so their order decides which message appears when several apply.
    // The role comes first, as it may have changed since the cells were drawn.
    if (!manager.self_can_invite_friends_neighborhood()) {
        show_warning(
            tr("*CityNeighborhoodCantInviteRoleWasChanged", "Can't invite friends cause your role was changed."));
        return;
    }
    const game_friend* record = framework().friends().get_game_friend(profile.user_id);
    if (has_clan(record)) {
        if (manager.is_in_my_neighborhood(profile.user_id))
            show_warning(about_friend(
                "*CityNeighborhoodChatUserIsAlreadyInYourClan", "{name} is already member of your state", profile));
        else
            show_warning(about_friend("*CityNeighborhoodChatUserIsAlreadyInOtherClan",
                "{name} is already a member of another state, so [sex:he|she] can’t join your state.", profile));
        return;
    }
    const neighborhood_info own = manager.get_own_neighborhood();
    // Without a game record has_clan could tell nothing, so the clan's own user list is asked.
    if (!record && own.users.contains(profile.user_id)) {
        show_warning(about_friend(
            "*CityNeighborhoodChatUserIsAlreadyInYourClan", "{name} is already member of your state", profile));
        return;
    }
    if (!manager.has_neighborhood_free_space(&own)) {
        show_warning(tr("*CityNeighborhoodIsFull", "The state is full"));
        return;
    }
    if (!manager.can_send_message()) {
        show_unactive_user_message();
        return;
    }
    // The invited set outlives the window: a completion after it has closed still counts.
    const auto refresh = guard([this] { update_dlg(); });
    // The id is copied because the profile need not last until the answer; the manager is held by
    // reference and must outlive the request. The friend is added before the refresh, so that the
    // redrawn cell already counts them as invited.
    manager.send_invite_request(profile.user_id, [&manager, user_id = profile.user_id, refresh] {
        manager.add_invited_friend(user_id);
        refresh();
    });
}

} // namespace city::neighborhood::panels
