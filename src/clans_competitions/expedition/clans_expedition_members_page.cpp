/*
 * Shows the expedition's members as a table. The competition's top list is copied into
 * m_members_data, and the table's delegate builds a cell from the row at the same index, so the
 * rows have to be renewed before the table is refreshed. Later notifications change levels and
 * avatars in the existing cells without rebuilding the table.
 */
#include "clans_competitions/expedition/clans_expedition_members_page.h"

#include "clans_competitions/expedition/clans_expedition_event.h"
#include "competitions/competition_scripting_manager.h"
#include "competitions/competition_utils.h"
#include "competitions/event_pages/event_quest_fields.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/clans_competitions/clans_expedition.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/friends.h"
#include "engine/platform/networks.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::clans_competitions {
namespace {

constexpr prefixed_error log_error{"[clans_expedition_members_page] "};

std::string tablet(std::string_view name)
{
    return ui_utils::get_texture_name(name);
}

} // namespace

// The page widget is returned even when the event can't be resolved; it then has its layout but no
// delegate and no rows, and the competition id stays 0.
widget clans_expedition_members_page::init_members_page(
    std::string_view tag, vorn_quest_id event_id, callback update_callback)
{
    m_update_callback = std::move(update_callback);
    const widget parent = m_host.page_parent();
    m_page = parent.create_child(rectangle{0, 0, parent.rect().width, parent.rect().height});
    m_page.load_content("clans_expedition_members_page");
    m_page.set_tag(tag);

    const auto event = find_clans_expedition_event(event_id, "[clans_expedition_members_page]");
    if (!event)
        return m_page;
    m_exchange = event->exchange;
    m_competition_id = event->competition_id;
    // The delegate reads m_members_data through this each time it is called, so it needs no new
    // setup after the rows change. It is set before the first update, which asks the table to
    // refresh.
    list_widget(m_page.child("competition_table"))
        .set_delegate({
            .get_cell_count = [this] { return static_cast<int>(m_members_data.size()); },
            .create_cell = [this](const widget& table, int index,
                               const rectangle& rect) { return create_cell(table, index, rect); },
        });
    clans_expedition_members_update();
    return m_page;
}

// Invalid competition data returns false and keeps the earlier rows, while valid data replaces
// them. False can also follow valid data: a top list that holds only the player, with
// show_owner_in_top off, leaves no rows.
bool clans_expedition_members_page::get_members_data()
{
    const auto* manager = framework().find_component<competitions::competition_scripting_manager>();
    const auto data = manager ? manager->get_clans_expedition_data(m_competition_id) : nullptr;
    if (!data || !data->top) {
        log_error("competition_data not valid");
        return false;
    }
    const auto* neighborhoods = neighborhood_utils::get_neighborhood_manager();
    m_members_data.clear();
    for (const competitions::top_list_row& entry : data->top->list) {
        const bool own = entry.uid == game().user_id;
        if (own && !data->show_owner_in_top) {
            conlog("[clans_expedition_members_page] skip owner user by show_owner_in_top");
            continue;
        }
        // The player's amount comes from the owner record instead of the list entry. user_type is
        // what create_cell and shown_level later test to recognise the player's row.
        m_members_data.push_back({
            .uid = entry.uid,
            .invested = own ? data->owner.rating : entry.rating,
            .avatar_url = entry.avatar_url,
            .name = competitions::competition_utils::get_username_for_top(entry.f_name, entry.l_name, entry.c_name),
            .role = neighborhoods ? neighborhoods->get_user_role(entry.uid) : std::nullopt,
            .level = get_friend_level(entry.uid),
            .user_type = own ? "user" : "friend",
        });
    }
    return !m_members_data.empty();
}

bool clans_expedition_members_page::clans_expedition_members_update()
{
    if (!get_members_data())
        return false;
    const list_widget table(m_page.child("competition_table"));
    table.update_content();
    table.scroll_to_top();
    return true;
}

// The index is the row's position from 0, and the cell shows it from 1, so row 0 is numbered 1.
widget clans_expedition_members_page::create_cell(const widget& table, int index, const rectangle& rect) const
{
    const member_row& row = m_members_data[static_cast<std::size_t>(index)];
    const bool own = row.user_type == "user";
    const widget cell =
        table.create_child(own ? "clans_expedition_members_user_cell" : "clans_expedition_members_friend_cell", rect);
    set_friend_pos_image(cell, row.role);

    const widget avatar = cell.child("friend_texture");
    avatar.set_seady_progress_as_image(tablet("default_avatar")).set_texture_name(tablet("default_avatar"));
    // The uid makes the tag unique among the cells: for uid 42, friend_texture becomes
    // friend_texture_42. members_notify_callback builds the same tags to find the avatars again,
    // so both formats must change together.
    avatar.set_tag(fmt::format("{}_{}", avatar.tag(), row.uid));
    // The address from the top list is set first, and a known profile's address then replaces it.
    // For an unknown user whose uid passes check_uid a query is sent, and query_users_complete
    // brings the picture later.
    avatar.set_remote_texture(row.avatar_url);
    if (!own) {
        social_networks& networks = framework().networks();
        if (const user_profile* profile = networks.get_user(row.uid))
            avatar.set_remote_texture(profile->avatar_url);
        else if (networks.check_uid(row.uid))
            networks.query_users({row.uid});
        // The uid is captured by value because the rows are cleared and refilled on an update,
        // which would leave a reference to the row dangling.
        cell.child("move_button").set_action([this, uid = row.uid] { visit_player(uid); });
    } else if (const user_profile* profile = competitions::competition_utils::get_player_profile()) {
        avatar.set_remote_texture(profile->avatar_url);
    }
    cell.child("accumulate_icon").set_texture_name(get_currency_icon()).set_ready_progress_as_indicator();

    const auto* neighborhoods = neighborhood_utils::get_neighborhood_manager();
    cell.child("friend_num").set_caption(std::to_string(index + 1));
    cell.child("friend_pos_name")
        .set_caption(neighborhoods ? neighborhoods->get_user_role_name(row.role, vorn_male) : "");
    cell.child("friend_level").set_caption(std::to_string(shown_level(row)));
    cell.child("friend_name").set_caption(row.name);
    const std::string invested = framework().formats().format_digit_grouping(row.invested);
    // Only amounts above zero go through the reward format: with the default text 5 reads +5,
    // while 0 is shown without a plus.
    cell.child("accumulate_count")
        .set_caption(row.invested > 0
                ? replace_fields(tr("*CityResearchLaunchRewardFormat", "+{value}"), {{"value", invested}})
                : invested);
    return cell;
}

// Without a role the layout's own picture stays. Roles other than leader and co-leader share the
// mayor icon.
void clans_expedition_members_page::set_friend_pos_image(const widget& cell, std::optional<int> role)
{
    if (!role)
        return;
    const std::string_view image = *role == neighborhood::leader ? "clan_icon_leader"
        : *role == neighborhood::co_leader                       ? "clan_icon_assistant"
                                                                 : "clan_icon_mayor";
    cell.child("friend_pos_image").set_image_name(tablet(image));
}

// Someone with no friend record, or with a level below 1, counts as level 1; a record with level 7
// gives 7.
int clans_expedition_members_page::get_friend_level(std::string_view uid)
{
    const friend_profile* found = framework().friends().find_friend(uid);
    return found && found->level > 0 ? found->level : 1;
}

// The open windows are closed only when the visit call reports success; otherwise the player stays
// where they were.
void clans_expedition_members_page::visit_player(const std::string& uid) const
{
    if (framework().networks().visit_to_friend_and_activate_object(uid, 0, game().room_id))
        framework().windows().close_all_modals();
}

// The player's level is read from the game at each call, since the one in the row dates from when
// the row was made. That lets a level change be shown by rewriting captions alone.
int clans_expedition_members_page::shown_level(const member_row& row)
{
    return row.user_type == "user" ? game().level : row.level;
}

void clans_expedition_members_page::members_notify_callback(const notification& event) const
{
    const list_widget table(m_page.child("competition_table"));
    if (!table)
        return;
    // A refusal or a command run again may move the player's level: the player's row shows it where it stands.
    if (event.is(events::country_level_changed)) {
        // get_members_data can change the rows without a table refresh, so the loop stops at the
        // shorter of the two counts. Positions that have no cell are skipped.
        for (int index = 0; index < table.cell_count() && index < std::ssize(m_members_data); ++index)
            if (const widget cell = table.cell(index))
                cell.child("friend_level").set_caption(std::to_string(shown_level(m_members_data[index])));
        return;
    }
    if (!event.is(events::query_users_complete))
        return;
    std::vector<std::string> tags;
    for (const member_row& row : m_members_data)
        tags.push_back(fmt::format("friend_texture_{}", row.uid));
    const std::vector<widget> avatars = m_page.find_children(tags);
    for (std::size_t index = 0; index < avatars.size(); ++index)
        if (const user_profile* profile = framework().networks().get_user(m_members_data[index].uid))
            avatars[index].set_remote_texture(profile->avatar_url);
}

std::string clans_expedition_members_page::get_currency_icon() const
{
    return clans_competitions::get_currency_icon(m_exchange, "[clans_expedition_members_page]");
}

} // namespace city::clans_competitions
