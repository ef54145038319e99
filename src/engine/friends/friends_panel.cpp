/*
 * Shows the player's friends as one block of text, a full name per line, filtered by a mode and by
 * a switch that keeps only active friends. A choice of mode, a flip of the switch or a change in
 * the friends' records ends in fill_list, which reads both settings afresh, so a handler stores
 * its setting before it refills. The counts and the visible list both come from listed, which asks
 * matches about each friend, so they agree for the same settings.
 */
#include "engine/friends/friends_panel.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/notifications.h"
#include "engine/platform/friends.h"
#include "engine/platform/strings.h"
#include "engine/ui/input_widgets.h"
#include "support/text.h"

namespace city {
namespace {

constexpr std::string_view panel_name = "friends_dlg";

// The name is what the config and the trace use; the key and the default text give the caption
// through tr.
struct mode_text {
    filter_mode mode;
    std::string_view name;
    std::string_view key;
    std::string_view default_text;
};

// The rows stand in the order of the enum, because text_of uses the mode's value as the index:
// clan_neighbors has value 3 and so must be the fourth row. A mode added to the enum needs its row
// at the same position.
constexpr mode_text mode_texts[] = {
    {filter_mode::all_neighbors, "all_neighbors", "*CityNeighborsFilterAll", "All neighbors"},
    {filter_mode::game_neighbors, "game_neighbors", "*CityNeighborsFilterInGame", "In the game"},
    {filter_mode::invite_neighbors, "invite_neighbors", "*CityNeighborsFilterInvite", "To invite"},
    {filter_mode::clan_neighbors, "clan_neighbors", "*CityNeighborsFilterClans", "In clans"},
    {filter_mode::bot_neighbors, "bot_neighbors", "*CityNeighborsFilterHelpers", "Helpers"},
    {filter_mode::inactive_neighbors, "inactive_neighbors", "*CityNeighborsFilterAway", "Away"},
};

const mode_text& text_of(filter_mode mode)
{
    // There is no range check, so the mode must be one that has a row.
    return mode_texts[static_cast<std::size_t>(mode)];
}

/// The member "friends_list" of "config".
struct friends_list_config {
    static constexpr std::string_view section = "friends_list";
    explicit friends_list_config(json_view source)
    {
        // The configured order is kept and becomes the display order. An unknown name is logged
        // and skipped, so the other names still count; a name given twice is offered twice.
        for (const std::string& name : source["filter_modes"].texts()) {
            const auto* known = std::ranges::find(mode_texts, name, &mode_text::name);
            if (known != std::end(mode_texts))
                filter_modes.push_back(known->mode);
            else
                errlog("[ friends list ] unknown filter mode '{}'", name);
        }
    }

    std::vector<filter_mode> filter_modes;
};

// The modes overlap: an inactive bot is found under all_neighbors, bot_neighbors and
// inactive_neighbors alike.
bool matches(filter_mode mode, const friend_profile& person)
{
    switch (mode) {
    case filter_mode::all_neighbors: return true;
    case filter_mode::game_neighbors: return person.is_in_game && !person.is_bot;
    case filter_mode::invite_neighbors: return !person.is_in_game;
    case filter_mode::clan_neighbors: {
        // Clan membership is in the game's own record, not in the profile; a friend without such a
        // record counts as having no clan.
        const game_friend* record = framework().friends().get_game_friend(person.user_id);
        return record && !record->get_neighborhoods().empty();
    }
    case filter_mode::bot_neighbors: return person.is_bot;
    case filter_mode::inactive_neighbors: return !person.is_active;
    }
    // Reached only by a value outside the enum, which then lists nobody.
    return false;
}

/// The friends that the mode lists in the group, in the list's order.
std::vector<const friend_profile*> listed(filter_mode mode, bool only_active)
{
    // The pointers lead to the friends service's own profiles, so callers use them at once and do
    // not keep them.
    std::vector<const friend_profile*> people;
    const friends_service& friends = framework().friends();
    // An id without a profile is passed over. The switch and the mode must both agree, so
    // inactive_neighbors with only_active set lists nobody.
    for (const std::string& user_id : friends.get_friends())
        if (const friend_profile* person = friends.find_friend(user_id);
            person && (!only_active || person->is_active) && matches(mode, *person))
            people.push_back(person);
    return people;
}

} // namespace

std::vector<filter_mode> friends_panel::get_filter_modes() const
{
    const auto* config = framework().object_factory().config<friends_list_config>();
    if (config)
        return config->filter_modes;
    // Without a config the table itself gives the modes, in its row order.
    std::vector<filter_mode> all;
    for (const mode_text& each : mode_texts)
        all.push_back(each.mode);
    return all;
}

std::string friends_panel::get_filter_mode_name(filter_mode mode) const
{
    const mode_text& text = text_of(mode);
    return tr(text.key, text.default_text);
}

int friends_panel::get_filter_mode_count(filter_mode mode) const
{
    // Walks the friends anew on each call, with the present switch, so any mode can be counted
    // without selecting it.
    return static_cast<int>(listed(mode, is_show_only_active).size());
}

void friends_panel::on_filter_mode_select(filter_mode mode)
{
    m_filter_mode = mode;
    trace("friends_filter {}", text_of(mode).name);
    fill_list();
}

void friends_panel::change_friend_list_group(switch_state state)
{
    // Any state other than on shows the whole group.
    is_show_only_active = state == switch_state::on;
    trace("friends_group {}", is_show_only_active ? "active" : "all");
    fill_list();
}

void friends_panel::on_init_dialog()
{
    bind_action("on_filter_button_action", [this] { open_filter(); });
    load_content(panel_name);
    host().set_theme_flags(theme_flag_close);
    // Comes after load_content, as it writes into the widgets filter_caption and friends_list.
    fill_list();
}

void friends_panel::notify_callback(const notification& event)
{
    if (event.is(events::stable_friends_changed))
        fill_list();
}

void friends_panel::open_filter()
{
    // Hands over the window rather than this panel, so the popup holds no pointer to a panel that
    // may end before it.
    show_dialog(friends_filter_popup_name, friends_filter_args{host()});
}

void friends_panel::fill_list() const
{
    child("filter_caption").set_caption(get_filter_mode_name(m_filter_mode));
    std::vector<std::string> names;
    for (const friend_profile* person : listed(m_filter_mode, is_show_only_active))
        names.push_back(person->full_name());
    // The whole caption is replaced, so friends who no longer match disappear without separate
    // removal.
    child("friends_list").set_caption(join(names, "\n"));
}

void register_engine_friends(engine& host)
{
    // In place of the bare window that the engine shows when nothing has a use for the list.
    host.modules().replace_placeholder<friends_panel>(panel_name);
}

} // namespace city
