/*
 * Decides which clan the window views and draws that clan's page: emblem, member table and info
 * panel. The viewed id lives in the owning window; update_viewed_neighborhood turns it into the
 * record that the other methods read, so it has to run before them. The table's delegate and the
 * panel's parameters are kept between drawings, so that a later refresh can reuse or compare them.
 * Changes reported by the panel come back through on_change, which repeats the whole chain from
 * the record to the tabs.
 */
#include "neighborhood/dialogs/neighborhood_clan_page.h"

#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/ui/list.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/dialogs/neighborhood_emblem.h"
#include "neighborhood/dialogs/ui_neighborhood.h"
#include "neighborhood/panels/ui_neighborhood_info.h"
#include "neighborhood/panels/user_table_delegate.h"

namespace city::neighborhood::dialogs {
namespace {

constexpr std::string_view info_place = "neighborhood_info_widget_place";
constexpr std::string_view emblem_tag = "neighborhood_emblem_widget";

} // namespace

// Looked up anew on each call and empty when the window has no clan page, so the table and panel
// update tests the result before using it.
widget neighborhood_clan_page::content() const
{
    const ui_neighborhood::page* shown = m_owner.find_page(ui_neighborhood::page_kind::clan);
    return shown ? shown->content : widget();
}

void neighborhood_clan_page::update_viewed_neighborhood()
{
    // A reference into the window: the player's own id assigned below is stored there and is used
    // again by the next call. An empty string counts as no id.
    std::optional<std::string>& viewed = m_owner.viewed_neighborhood_id;
    if (!viewed || viewed->empty())
        viewed = m_owner.manager().get_own_neighborhood_id();
    shared_neighborhood record = m_owner.manager().get_neighborhood_info(viewed, true);
    // An invalid record becomes null here, so a null test is all that the other methods need.
    m_active_neighborhood = neighborhood_manager::is_neighborhood_valid(record.get()) ? record : nullptr;
}

void neighborhood_clan_page::update_view_neighborhood_mode()
{
    const std::optional<int> first = m_owner.position_of(ui_neighborhood::page_kind::start);
    // The button sits at the start page's position even while it opens the clan page; only its
    // action is swapped.
    const widget button = m_owner.tab_button_widget(first);
    if (!button)
        return;
    if (m_active_neighborhood) {
        button.set_action([this] { m_owner.on_tab_action(ui_neighborhood::page_kind::clan); });
        return;
    }
    // Going to the start page also recomputes which tabs are visible; the clan action above leaves
    // them alone.
    button.set_action([this] {
        m_owner.on_tab_action(ui_neighborhood::page_kind::start);
        m_owner.update_tabs_visibility();
    });
}

void neighborhood_clan_page::init_view_and_edit_users_tab()
{
    if (!m_active_neighborhood)
        return;
    // The tag is passed on because build_widget sets it after loading the emblem layout, so the
    // widget can still be found by the same tag afterwards.
    if (neighborhood_emblem* model = get_neighborhood_emblem())
        model->build_widget(content().find_child(emblem_tag), m_active_neighborhood->emblem, emblem_tag);
}

void neighborhood_clan_page::update_view_and_edit_users_tab(bool restore_user_table_scroll_pos, bool first_init_widget)
{
    const widget page = content();
    if (!m_active_neighborhood || !page)
        return;
    neighborhood_manager& manager = m_owner.manager();
    const std::optional<additional_view_param>& view = m_owner.additional_view_param;
    const bool show_raiting_exp = view && view->show_raiting_exp;

    if (const list_widget table{page.find_child("user_table")}) {
        std::optional<vector2> scroll;
        // Read before the table is filled again or gets a new delegate; without it the scroll
        // stays empty and no position is handed on.
        if (restore_user_table_scroll_pos)
            scroll = table.scroll_pos();
        // Several of the game's parts refresh the page as one change lands: a table that lists the record as it
        // stands is filled again, and builds its cells only where they would show something else.
        if (m_users_delegate && m_users_delegate->lists(*m_active_neighborhood, show_raiting_exp, table)) {
            m_users_delegate->refill(scroll);
        } else if ((m_users_delegate = create_user_table_delegate({.neighborhood = *m_active_neighborhood,
                        .parent_dialog = m_owner.host(),
                        .user_table = table,
                        .scroll_pos = scroll,
                        .check_valid_callback = m_owner.validity_test(),
                        .update_callback = m_owner.guard([this] {
                            // Redraws with the default arguments, so no scroll position is
                            // restored, and only then lifts the lock that the start of the action
                            // has set.
                            update_view_and_edit_users_tab();
                            m_owner.lock_interface(false);
                        }),
                        .on_start_action_callback = m_owner.guard([this] { m_owner.lock_interface(true); }),
                        .show_raiting_exp = show_raiting_exp,
                        .asked_profiles =
                            m_users_delegate ? m_users_delegate->asked_profiles() : std::set<std::string>{}}))) {
            // Reached only for a newly created delegate. The old one was still held while the
            // arguments above were evaluated, which is how its asked profiles carry over to its
            // successor.
            m_users_delegate->add_widget_callback(m_owner.guard([this](const widget& tooltip) {
                m_owner.add_fake_modal_widget(tooltip);
            }));
            // The table gets its delegate before the data update that fills it.
            table.set_delegate(m_users_delegate->as_list_delegate());
            m_users_delegate->update_data();
        }
    }

    auto params = std::make_shared<ui_neighborhood_info_params>();
    params->dialog = m_owner.host();
    params->is_leader = manager.get_my_role() == leader;
    params->edit_mode = manager.is_own_neighborhood(m_active_neighborhood.get());
    params->active_neighborhood = m_active_neighborhood;
    params->init_widget = first_init_widget;
    params->init_emblem = first_init_widget;
    // Set after the table block, so the panel receives the delegate that the table uses now. It
    // can be null, for instance when the page has never had a table.
    params->users_delegate = m_users_delegate;
    // The opener hears of the change even once this window has closed.
    params->m_update_callback = [opener = m_owner.m_update_callback, refresh = m_owner.guard([this] { on_change(); })](
                                    std::optional<bool>) {
        call_if_set(opener);
        refresh();
    };
    params->m_join_neighborhood_callback = m_owner.m_join_neighborhood_callback;
    params->m_leave_callback = m_owner.guard([this] { on_leave(); });
    params->lock_interface = m_owner.guard([this](bool lock) { m_owner.lock_interface(lock); });
    params->show_raiting_exp = show_raiting_exp;
    // Kept even when there is no panel to draw; follow_panel compares the panel with these
    // parameters later.
    m_panel_params = params;
    if (ui_neighborhood_info* panel = get_ui_neighborhood_info())
        panel->update_content(page.child(info_place), params);
}

void neighborhood_clan_page::on_change()
{
    if (!m_owner.is_valid())
        return;
    // The record comes first, since the button's action and the page both depend on it. If the
    // clan is gone, the page update returns early, but the button and the tabs still change.
    update_viewed_neighborhood();
    update_view_neighborhood_mode();
    update_view_and_edit_users_tab(true);
    m_owner.update_tabs_visibility();
}

void neighborhood_clan_page::on_leave()
{
    if (!m_owner.is_valid())
        return;
    const city_game& game = framework().game();
    // Dropping the id makes the next update_viewed_neighborhood fall back to the player's own clan
    // instead of the one just left.
    if (!m_owner.manager().is_in_neighborhood_room() && game.user_id == game.owner_id)
        m_owner.viewed_neighborhood_id.reset();
}

void neighborhood_clan_page::follow_return_requests() const
{
    if (m_users_delegate)
        m_users_delegate->follow_return_requests();
}

void neighborhood_clan_page::follow_panel()
{
    // Nothing is redrawn while the panel still matches the parameters of the last drawing.
    // Otherwise on_change stores new ones for the next comparison.
    const ui_neighborhood_info* panel = get_ui_neighborhood_info();
    if (!panel || !m_panel_params || panel->shows_current(*m_panel_params))
        return;
    // A clan that is no longer viewed draws nothing, and is not looked at again.
    m_panel_params.reset();
    on_change();
}

void neighborhood_clan_page::update_uniq_emblem_item_alert()
{
    if (const ui_neighborhood_info* panel = get_ui_neighborhood_info())
        panel->update_unique_emblems_alert(content().find_child(info_place));
}

void neighborhood_clan_page::clear()
{
    // The viewed id belongs to the window and stays, so a later update_viewed_neighborhood looks
    // up the same clan again.
    m_users_delegate.reset();
    m_panel_params.reset();
    m_active_neighborhood.reset();
}

} // namespace city::neighborhood::dialogs
