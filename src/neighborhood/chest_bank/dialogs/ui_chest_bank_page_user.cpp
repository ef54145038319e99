/*
 * Shows the clan's members as a table ranked by chest points, with splitter rows between those
 * with points, those taking part without any and those not taking part. A fresh list goes from
 * update_page through get_user_list_callback, which checks the window, to update_user_data, which
 * stores it, and update_users, which joins it with the clan's members into sorted rows. The
 * table's delegate reads those rows by index, so they are rebuilt before the table is told to
 * update. follow_records enters at update_users with what is already held and sends no request.
 */
#include "neighborhood/chest_bank/dialogs/ui_chest_bank_page_user.h"

#include "core/ui_dialogs.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/http.h"
#include "engine/platform/strings.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/chest_bank/chest_bank_utils.h"
#include "neighborhood/chest_bank/dialogs/ui_chest_bank_dlg.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/records/neighborhood_dialogs.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::chest_bank {
namespace {

constexpr std::string_view log_prefix = "[clans_chest_page_user] ";
constexpr rgba not_active_color = rgba::from_shares(0.75, 0.75, 0.75);

// A member with no role, or with a role other than the two tested, gets the mayor picture; an
// empty optional equals neither of them.
std::string role_image(std::optional<int> role)
{
    if (role == neighborhood::leader)
        return ui_utils::get_texture_name("clan_icon_leader");
    if (role == neighborhood::co_leader)
        return ui_utils::get_texture_name("clan_icon_assistant");
    return ui_utils::get_texture_name("clan_icon_mayor");
}

// The player's own row is green whatever its points. For the others the test is above zero because
// points may hold a negative group value: a member taking part without points has -1 and comes out
// gray.
lumo_substrate_color_type row_color(const chest_member_row& row)
{
    if (row.is_me)
        return lumo_substrate_color_type::green;
    if (row.is_active && row.points > 0)
        return lumo_substrate_color_type::blue;
    return lumo_substrate_color_type::gray;
}

} // namespace

// Points also carry the groups, so the table runs for example 40, 0 (splitter), -1 (no points
// yet), -2 (splitter), -3 (not taking part). The later keys matter only between rows of equal
// points, and a key that either row lacks is passed over.
bool sort_users_chest_bank(const chest_member_row& lhs, const chest_member_row& rhs)
{
    if (lhs.points != rhs.points)
        return lhs.points > rhs.points;
    if (lhs.exp_this_week && rhs.exp_this_week && *lhs.exp_this_week != *rhs.exp_this_week)
        return *lhs.exp_this_week > *rhs.exp_this_week;
    if (lhs.role && rhs.role && *lhs.role != *rhs.role)
        return *lhs.role > *rhs.role;
    if (lhs.level && rhs.level && *lhs.level != *rhs.level)
        return *lhs.level > *rhs.level;
    if (lhs.name && rhs.name)
        return *lhs.name < *rhs.name;
    return false;
}

widget ui_chest_bank_page_user::init(std::string_view tag)
{
    m_page = create_page_widget("ui_chest_bank_page_user", tag);
    m_user_table = list_widget(m_page.child("user_table"));
    m_user_table.set_delegate(create_user_table_delegate());
    return m_page;
}

// The list is asked for only while a chest is in progress or finished; otherwise the table stays
// as it is.
void ui_chest_bank_page_user::on_page_showed()
{
    const chest_bank_manager* manager = chest_bank_utils::get_chest_bank_manager();
    if (manager && (manager->is_in_progress() || manager->is_finished()))
        update_page();
}

void ui_chest_bank_page_user::update_page()
{
    chest_bank_manager* manager = chest_bank_utils::get_chest_bank_manager();
    if (!manager)
        return;
    // Shown before the request, so that an answer arriving at once would still find it there to
    // hide.
    m_page.child("load_top_data_circular_progress").show();
    // The answers may come after the window has closed.
    manager->get_user_list(
        {.success_callback = dialog().guard([this](const user_list_data& list) { get_user_list_callback(&list); }),
            .error_callback = dialog().guard([this] { get_user_list_callback(nullptr); })});
}

void ui_chest_bank_page_user::get_user_list_callback(const user_list_data* data)
{
    if (!ui_utils::is_on_desktop(neighborhood::ui_chest_bank_dlg) || !m_page)
        return;
    m_page.child("load_top_data_circular_progress").hide();
    update_user_data(data);
}

void ui_chest_bank_page_user::update_user_data(const user_list_data* data)
{
    // A failed request passes null. With a list already stored, the rows drawn from it stay and
    // the no_users notice is not put over them.
    if (!data && m_user_top_data) {
        vrblog("chest_bank", "{}update_user_data() skip empty data", log_prefix);
        return;
    }
    if (!data || !data->users) {
        m_page.child("no_users").show();
        return;
    }
    m_page.child("no_users").hide();
    // Stored as a copy, since later redraws need the list after this call has returned.
    m_user_top_data = *data;
    const neighborhood::neighborhood_manager* neighborhoods = neighborhood_utils::get_neighborhood_manager();
    if (!neighborhoods) {
        errlog("{}[update_user_data] neighborhood_manager is nil", log_prefix);
        return;
    }
    std::vector<std::string> ids;
    for (const auto& entry : *data->users)
        ids.push_back(entry.first);
    // Names, avatars and levels come from the player profiles, which may arrive later. The rows
    // are drawn below with what is known now, and once more when the profiles are answered.
    neighborhoods->get_players_array_info(
        ids, dialog().guard([this](const name_map<const neighborhood::player_info*>&) { update_users(); }), false);
    update_users();
}

void ui_chest_bank_page_user::follow_records()
{
    chest_bank_manager* manager = chest_bank_utils::get_chest_bank_manager();
    // Until update_page has brought a first list there is nothing to redraw.
    if (!manager || !m_page || !m_user_top_data)
        return;
    // With no list held by the manager the stored copy serves again, and the redraw still picks up
    // the player's own points.
    if (const user_list_data* held = manager->find_user_list())
        m_user_top_data = *held;
    update_users(true);
}

void ui_chest_bank_page_user::update_users(bool keep_scroll)
{
    const neighborhood::neighborhood_manager* neighborhoods = neighborhood_utils::get_neighborhood_manager();
    chest_bank_manager* manager = chest_bank_utils::get_chest_bank_manager();
    if (!neighborhoods || !manager || !m_user_top_data || !m_user_top_data->users)
        return;
    const name_map<chest_user>& users = *m_user_top_data->users;
    const std::string& own_id = game().user_id;
    m_users_data.clear();
    // A row needs both sides: a user in the chest list who is not in the clan gets none, and
    // neither does a member whom the chest list lacks.
    for (const auto& [id, member] : neighborhoods->get_current_neighborhood().users) {
        const chest_user* entry = find_in(users, id);
        if (!entry)
            continue;
        chest_member_row row{
            .id = id, .is_me = id == own_id, .role = member.role, .exp_this_week = member.exp_this_week};
        // The player's own state and points are read from the manager, so they can move on between
        // two lists.
        row.is_active = row.is_me ? manager->is_me_enabled_to_current_chest() : entry->active;
        const double earned = row.is_me ? manager->get_user_points() : entry->points;
        // State and points become one sort value: an active member with 25 earned gets 25, an
        // active one with 0 gets -1, and one not active gets -3 even with 25 earned.
        row.points = !row.is_active ? CHEST_BANK_NOT_ACTIVE_USER
            : earned > 0            ? earned
                                    : CHEST_BANK_ACTIVE_USER_ZERO_POINTS;
        const neighborhood::player_info profile = neighborhoods->find_player_info(id);
        row.name = neighborhood_utils::get_player_info_name(&profile);
        row.avatar_url = profile.avatar_url;
        row.gender = profile.gender;
        row.level = profile.level.value_or(0);
        m_users_data.push_back(std::move(row));
    }
    // Both splitters are added even when a group is empty. No member has their values, 0 and -2,
    // so the sort puts them exactly between the groups.
    m_users_data.push_back({.splitter = true, .points = CHEST_BANK_SPLITTER_ZERO_POINTS});
    m_users_data.push_back({.splitter = true, .points = CHEST_BANK_SPLITTER_NOT_ACTIVE});
    std::ranges::stable_sort(m_users_data, sort_users_chest_bank);
    // Splitters take no number: with two scoring members, a splitter and a third member, the third
    // is numbered 3 although the splitter pushes it to the fourth row.
    int number = 0;
    for (chest_member_row& row : m_users_data)
        if (!row.splitter)
            row.real_index = ++number;

    m_user_table.update_content();
    if (keep_scroll)
        return;
    // The index counts the splitters too, as the table's cells do. A player without a row leaves
    // the scroll alone.
    const auto own = std::ranges::find_if(m_users_data, [](const chest_member_row& row) { return row.is_me; });
    if (own != m_users_data.end())
        m_user_table.center_on_cell(static_cast<int>(own - m_users_data.begin()));
}

// The delegate reads m_users_data at each call, so after a rebuild update_content is enough and
// the delegate stays the same.
list_delegate ui_chest_bank_page_user::create_user_table_delegate()
{
    return {.get_cell_count = [this] { return static_cast<int>(m_users_data.size()); },
        .create_cell = [this](const widget& list, int index, const rectangle& rect) -> widget {
            if (!m_page || !m_user_table)
                return {};
            const widget cell = list.create_child("ui_chest_bank_user_cell", rect);
            cell.set_tag(fmt::format("user_cell_{}", index));
            init_cell(index, cell);
            return cell;
        }};
}

void ui_chest_bank_page_user::init_cell(int index, const widget& cell) const
{
    if (index < 0 || index >= static_cast<int>(m_users_data.size()))
        return;
    const chest_member_row& row = m_users_data[static_cast<std::size_t>(index)];
    const widget member = cell.child("neighborhood_cell_widget");
    const widget splitter = cell.child("neighborhood_splitter_chest_bank_widget");
    if (row.splitter) {
        member.hide();
        splitter.show();
        splitter.child("splitter_chest_bank_widget_label")
            .set_caption(row.points == CHEST_BANK_SPLITTER_NOT_ACTIVE
                    ? tr("*CityClansChestSplitterActiveUsersLabel", "Will take part in the next Chest-Bank")
                    : tr("*CityClansChestSplitterTakeRaitingUsersLabel",
                          "In order to receive the Awards of the Chest-Bank you need to earn experience of the state"));
        return;
    }
    member.show();
    splitter.hide();
    member.set_color_type(row_color(row));
    // Set after the color type, and not for the player, whose row stays green even when not taking
    // part.
    if (!row.is_me && !row.is_active)
        member.set_color(not_active_color);
    const neighborhood::neighborhood_manager* neighborhoods = neighborhood_utils::get_neighborhood_manager();
    member.child("user_role_image").set_image_name(role_image(row.role));
    member.child("user_role_label")
        .set_caption(neighborhoods ? neighborhoods->get_user_role_name(row.role, row.gender) : "");
    member.child("user_level_label").set_caption(to_text(row.level.value_or(0)));
    member.child("user_name_label").set_caption(row.name.value_or(""));
    // The group values -1 and -3 are for sorting only and must not be displayed, so they read as
    // 0.
    member.child("user_exp_value_label").set_caption(row.points > 0 ? "+" + to_text(row.points) : "0");
    member.child("number_label").set_caption(to_text(row.real_index));
    const widget avatar = member.child("person_image");
    const std::string default_avatar = ui_utils::get_texture_name("default_avatar");
    // The default picture goes in first: it stays when the member has no avatar_url, and otherwise
    // gives way to the web picture or the named texture.
    avatar.set_seady_progress_as_image(default_avatar).set_texture_name(default_avatar);
    if (!row.avatar_url)
        return;
    if (is_web_address(*row.avatar_url))
        avatar.set_remote_texture(*row.avatar_url);
    else
        avatar.set_texture_name(*row.avatar_url);
}

} // namespace city::chest_bank
