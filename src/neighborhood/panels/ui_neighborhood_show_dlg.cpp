/*
 * Shows one clan: its figures, the clan panel and the member table, all drawn from
 * `active_neighborhood`. A refresh starts in follow_record, which swaps that record for the
 * manager's current one and stops the refresh when there is none. The table is brought up to date
 * before the panel, because show_panel hands the panel the table's delegate. Refreshes come from
 * the manager's notification, the timer, show_clan_changed and the callbacks of panel and table.
 * While m_neighborhood_lock is set the timer leaves the panel alone.
 */
#include "neighborhood/panels/ui_neighborhood_show_dlg.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/notifications.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/ui/list.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/panels/neighborhood_popup.h"
#include "neighborhood/panels/ui_neighborhood_info.h"
#include "neighborhood/panels/user_table_delegate.h"

namespace city::neighborhood::panels {
namespace {

/// Where the title goes on each kind of device.
struct title_place {
    rectangle caption;
    rectangle bevel;
};
// Each caption lies 20 inside its bevel at the sides and 8 at top and bottom: on a phone 250 to
// 670 within 230 to 690. Change the two rectangles together.
constexpr title_place phone_title{{250, 548, 420, 44}, {230, 540, 460, 60}};
constexpr title_place tablet_title{{220, 668, 480, 50}, {200, 660, 520, 66}};

} // namespace

void ui_neighborhood_show_dlg::on_init_dialog()
{
    if (!neighborhood_manager) {
        errlog("[neighborhood] [ui_neighborhood_show_dlg] neighborhood_manager is nil");
        close();
        return;
    }
    load_content(module_name());
    child("close_button").set_action([this] { on_close_button_action(); });
}

void ui_neighborhood_show_dlg::on_post_init_dialog()
{
    // In this case on_init_dialog left before loading the layout, so there is no title to fit and
    // nothing to fill.
    if (!neighborhood_manager)
        return;
    fit_title();
    update_show_neighborhood(false, true);
}

void ui_neighborhood_show_dlg::fit_title() const
{
    const device_info& device = framework().device();
    // Other devices keep the title where the layout puts it. A device with both flags gets the
    // tablet's place.
    if (!device.is_tablet && !device.is_phone)
        return;
    const title_place& place = device.is_tablet ? tablet_title : phone_title;
    find_child("dialog_title_caption").set_rect(place.caption).set_text_adjust_font_size(true);
    find_child("dialog_title_bevel").set_rect(place.bevel);
}

void ui_neighborhood_show_dlg::notify_callback(const notification& event)
{
    if (event.provider_id == "neighborhood_manager" && event.event_id == "on_neighborhood_changed")
        update_show_neighborhood();
}

void ui_neighborhood_show_dlg::on_timer(millis)
{
    // Runs under the lock too, unlike the panel's check below.
    if (m_users_delegate)
        m_users_delegate->follow_return_requests();
    // The panel follows the clan and the player's relation to it; a request under way refreshes it when it ends.
    const ui_neighborhood_info* panel = get_ui_neighborhood_info();
    if (panel && m_panel_params && !m_neighborhood_lock && !panel->shows_current(*m_panel_params))
        update_show_neighborhood();
}

void ui_neighborhood_show_dlg::show_clan_changed()
{
    if (!follow_record())
        return;
    show_figures();
    // A member who came, went or changed is listed by a table built anew from the record; otherwise the rows are drawn
    // again from the profiles at hand, where the player scrolled them.
    if (!m_users_delegate || m_users_delegate->neighborhood().users != active_neighborhood->users)
        update_user_table();
    else
        m_users_delegate->update_users();
    // Drawn last, so that the panel gets the delegate that update_user_table may just have
    // replaced.
    show_panel(false);
}

void ui_neighborhood_show_dlg::handle_touch(const touch_event& touch)
{
    release_popup_on_press_outside(touch, m_fake_modal_widget);
}

// The panel's record of this window never holds the join-request mark, so every refresh here clears it.
void ui_neighborhood_show_dlg::update_show_neighborhood(
    [[maybe_unused]] bool need_hold_just_sent_request, bool first_init_widget)
{
    if (!follow_record())
        return;
    update_user_table();
    show_figures();
    show_panel(first_init_widget);
}

bool ui_neighborhood_show_dlg::follow_record()
{
    if (!is_alive() || !active_neighborhood || !neighborhood_manager)
        return false;
    // The id is read from the old record before the new one takes its place. Once the manager
    // returns null, the test above ends every later refresh, and the window keeps what it last
    // drew.
    active_neighborhood = neighborhood_manager->get_neighborhood_info(active_neighborhood->id, true);
    return active_neighborhood != nullptr;
}

void ui_neighborhood_show_dlg::show_panel(bool first_init_widget)
{
    // A new object for each draw. on_timer later compares the panel with the one kept in
    // m_panel_params to see whether it is out of date.
    auto params = std::make_shared<ui_neighborhood_info_params>();
    params->active_neighborhood = active_neighborhood;
    params->init_widget = first_init_widget;
    params->init_emblem = first_init_widget;
    params->edit_mode = neighborhood_manager->is_own_neighborhood(active_neighborhood.get());
    params->users_delegate = m_users_delegate;
    // A call without a value counts as false. This window redraws first, then whoever opened it is
    // told.
    params->m_update_callback = guard([this](std::optional<bool> hold) {
        update_show_neighborhood(hold.value_or(false));
        call_if_set(m_update_callback);
    });
    params->lock_interface = guard([this](bool lock) { lock_interface(lock); });
    params->m_join_neighborhood_callback = m_join_neighborhood_callback;
    m_panel_params = params;
    if (ui_neighborhood_info* panel = get_ui_neighborhood_info())
        panel->update_content(find_child("neighborhood_info_widget_place"), params);
}

void ui_neighborhood_show_dlg::show_figures() const
{
    const neighborhood_info& clan = *active_neighborhood;
    const neighborhood::neighborhood_manager& manager = *neighborhood_manager;
    find_child("neighborhood_name_info_label").set_caption(clan.name);
    find_child("neighborhood_required_level_info_label").set_caption(std::to_string(clan.level));
    find_child("info_text").set_caption(clan.description);
    find_child("country_texture").set_texture_name(manager.get_country_texture_name(clan.country.value_or("")));
    // An access type that the manager has no name for leaves the earlier caption standing.
    if (const std::string* type = manager.get_neighborhood_type_name(clan.access_type))
        find_child("neighborhood_type_info_label").set_caption(*type);
    find_child("neighborhood_users_info_label")
        .set_caption(fmt::format("{}/{}", clan.users.size(), manager.get_neighborhood_max_users()));
    find_child("neighborhood_friend_info_label")
        .set_caption(std::to_string(manager.get_neighborhood_friends_count(clan.id)));
    find_child("neighborhood_exp_info_label").set_caption(framework().formats().format_digit_compact(clan.exp_stat));
    find_child("neighborhood_gifts_info_label").set_caption(std::to_string(clan.mr_stat));
}

void ui_neighborhood_show_dlg::update_user_table()
{
    const widget found = find_child("user_table");
    if (!found)
        return;
    const list_widget table(found);
    // The window is refreshed from several places as one change lands: a table that lists the record as it stands is
    // filled again, and builds its cells only where they would show something else.
    if (m_users_delegate && m_users_delegate->lists(*active_neighborhood, false, table)) {
        // No scroll position is passed, so the delegate too goes back to the top and forgets that
        // the player scrolled.
        m_users_delegate->refill(std::nullopt);
        table.scroll_to_top();
        return;
    }
    // The profiles already asked for pass from the old delegate to the new one; with an empty set,
    // every rebuild would ask for all members again.
    m_users_delegate = create_user_table_delegate({
        .neighborhood = *active_neighborhood,
        .parent_dialog = host(),
        .user_table = table,
        .check_valid_callback = [alive = life().watch()] { return !alive.expired(); },
        .update_callback = guard([this] {
            // An action on a member has ended, well or badly: the window is redrawn and the lock
            // dropped, so the timer watches the panel again.
            update_show_neighborhood();
            lock_interface(false);
        }),
        .on_start_action_callback = guard([this] { lock_interface(true); }),
        .asked_profiles = m_users_delegate ? m_users_delegate->asked_profiles() : std::set<std::string>{},
    });
    // Creation fails when a service is lacking. The panel then gets a null delegate, and the next
    // refresh tries again.
    if (!m_users_delegate)
        return;
    m_users_delegate->add_widget_callback(guard([this](const widget& popup) { add_fake_modal_widget(popup); }));
    // Set before update_data, which makes the table ask its delegate for cells.
    table.set_delegate(m_users_delegate->as_list_delegate());
    m_users_delegate->update_data();
    table.scroll_to_top();
}

void ui_neighborhood_show_dlg::lock_interface(bool lock)
{
    if (lock && !m_neighborhood_lock) {
        m_neighborhood_lock = true;
        host().lock_interface();
        return;
    }
    m_neighborhood_lock = false;
}

} // namespace city::neighborhood::panels
