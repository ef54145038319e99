/*
 * Runs the expedition window: two pages sit in the dialog's own widget, and a tab switch shows one
 * and hides the other. Start-up goes in a fixed order, in which the event id and neighborhood
 * manager are checked, the layout is loaded, the pages are made, and the tabs are added last,
 * because their widths depend on whether the members page has rows to show. After that,
 * notifications and timer passes are handed on to whichever pages were made.
 */
#include "clans_competitions/expedition/clans_expedition_dlg.h"
#include "engine/ui/layout_markers.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "ui_common/info_dlg_params.h"

namespace city::clans_competitions {
namespace {

constexpr int expedition_theme_flags = 34;
// Tab positions, which follow the order of the add_tab calls in init_tabs; a change to one needs
// the same change to the other.
constexpr int rewards_tab = 0;
constexpr int members_tab = 1;
constexpr int rewards_tab_style = 2;
constexpr std::size_t info_images_needed = 7;

constexpr prefixed_error log_error{"[clans_expedition_dlg] "};

} // namespace

dialog_init_arg clans_expedition_dlg::get_dialog_init_arg()
{
    return tab_frame_markers(view());
}

void clans_expedition_dlg::on_init_dialog()
{
    // init_pages dereferences both the event id and the neighborhood manager, so the window closes
    // before reaching it when either is absent.
    if (!event_id) {
        log_error("[on_init_dialog] error: wrong event_id");
        return close();
    }
    if (!neighborhood_utils::get_neighborhood_manager()) {
        log_error("error: invalid neighborhood_manager ");
        return close();
    }
    framework().scene_view().cancel_tools();
    host().set_theme_flags(expedition_theme_flags);
    load_content("clans_expedition_dlg");
    host().center_dialog();
    init_pages();
    init_tabs();
}

void clans_expedition_dlg::init_pages()
{
    m_rewards_page = m_rewards.init_rewards_page(rewards_page_name, *event_id, [this] { update_rewards_page(); });
    m_members_page = m_members.init_members_page(members_page_name, *event_id, [] {});
    const auto* neighborhoods = neighborhood_utils::get_neighborhood_manager();
    // This has to follow init_members_page, which stores the competition id that get_members_data
    // looks up. A player without a clan is ruled out first, and then the rows are not read again.
    if (m_members_page)
        m_members_page_hidden = !neighborhoods->has_own_neighborhood() || !m_members.get_members_data();
}

void clans_expedition_dlg::init_tabs()
{
    // A lone rewards tab takes the wider marker. A marker without a width counts as 0.
    const double width = marker_width(view(), m_members_page_hidden ? "max_tab_width" : "tab_width").value_or(0);
    host().add_tab(tr("*CityClansExpeditionRewards", "Rewards"), rewards_page_name, rewards_tab_style);
    host().set_tab_tag(rewards_tab, "rewards_tab");
    host().add_tab(tr("*CityClansExpeditionMembers", "Members"), members_page_name);
    host().set_tab_tag(members_tab, "members_tab");
    host().set_tab_width(rewards_tab, width);
    // The members tab is added even when hidden, with width 0, so that members_tab stays a valid
    // position for the calls here and in create_page.
    host().set_tab_width(members_tab, m_members_page_hidden ? 0 : width);
}

// Both pages already exist by now, so this only switches their visibility. A name that matches
// neither page leaves them as they are.
void clans_expedition_dlg::create_page(std::string_view page_name, const widget&)
{
    if (m_members_page_hidden) {
        host().set_tab_visible(members_tab, false);
        find_child("members_tab").hide();
    }
    const auto show_only = [](const widget& shown, const widget& hidden) {
        if (!shown.visible())
            shown.show();
        if (hidden.visible())
            hidden.hide();
    };
    if (page_name == rewards_page_name)
        show_only(m_rewards_page, m_members_page);
    else if (page_name == members_page_name)
        show_only(m_members_page, m_rewards_page);
}

void clans_expedition_dlg::on_post_init_dialog()
{
    update_tabs();
    host().activate_tab(page == members_page_name ? members_tab : rewards_tab);
    find_child("info_button").set_action([this] { on_info_button_action(); });
}

// Refreshes both pages, members first, despite its name; the rewards page gets it as its update
// callback, so a change there also renews the members' rows.
void clans_expedition_dlg::update_rewards_page()
{
    if (m_members_page)
        m_members.clans_expedition_members_update();
    if (m_rewards_page)
        m_rewards.clans_expedition_rewards_update();
}

void clans_expedition_dlg::update_tabs()
{
    update_rewards_page();
}

void clans_expedition_dlg::on_info_button_action() const
{
    const std::vector<std::string> images =
        framework().object_factory().get_mechanics_info_images("neighborhood_competition");
    // One list holds pictures and text keys: 0 to 2 are the cells' pictures, 3 is the title and 4
    // to 6 are the captions. With fewer than 7 entries the indexing below would run past the end.
    if (images.size() < info_images_needed)
        return log_error("[clans_expedition_dlg:on_info_button_action] error: invalid mechanics_info_images");
    show_dialog(info_dlg_3_cells,
        info_dlg_params{
            .m_title = tr(images[3], "Information"),
            .m_vector_plates = {{images[4], "Default caption1", images[0]}, {images[5], "Default caption2", images[1]},
                {images[6], "Default caption3", images[2]}},
            .m_indicator_type = indicator_type_orange,
        });
}

void clans_expedition_dlg::notify_callback(const notification& event)
{
    // Leaving the clan ends the window at once, and neither page receives that event.
    if (event.is(neighborhood::events::on_leave_neighborhood) && view()) {
        conlog("[clans_expedition_dlg] the player has left the clan");
        return close();
    }
    if (m_rewards_page)
        m_rewards.rewards_notify_callback(event);
    if (m_members_page)
        m_members.members_notify_callback(event);
}

void clans_expedition_dlg::on_timer(millis tick)
{
    if (!view())
        return;
    // One counter paces both pages, so a tick that is not yet due reaches neither.
    if (!m_timer.is_due(tick))
        return;
    if (m_rewards_page)
        m_rewards.on_rewards_page_timer(tick, *event_id);
    if (m_members_page)
        m_members.on_members_page_timer(tick, *event_id);
}

} // namespace city::clans_competitions
