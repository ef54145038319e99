/*
 * Runs the main clan window: it builds the list of pages, ties them to the tab buttons and passes
 * changes on to the clan, levels and search pages. on_init_dialog sets up manager, pages and tabs,
 * on_post_init_dialog fills them, and refresh later redraws them. Three numbers must be kept
 * apart: a page's position in m_pages, from 0 in m_active_tab but from 1 as the key of
 * m_tabs_btn_config and in tab ids, and its index, the number in the button's tag. Callbacks test
 * is_valid, which end_dialog turns off.
 */
#include "neighborhood/dialogs/ui_neighborhood.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/panels/neighborhood_popup.h"
#include "neighborhood/services/clan_competitions_service.h"
#include "support/containers.h"

namespace city::neighborhood::dialogs {
namespace {

constexpr std::string_view start_resource = "ui_neighborhood_tab_content_start";
constexpr double title_inset = 10;

std::string button_tag(int index)
{
    return fmt::format("tab_widget_{}", index);
}

} // namespace

// Reads m_manager unchecked, so it may be called only after on_init_dialog has found the manager.
bool ui_neighborhood::is_version_2() const
{
    return !m_manager->get_neighborhoods_locked_by_version_2();
}

// Looks for another window on the desktop that carries the main window's tag. A second window
// gives that tag up in on_post_init_dialog and from then on is not counted.
bool ui_neighborhood::find_other_main_window() const
{
    const widget own = host();
    return std::ranges::any_of(desktop().children(), [&own](const widget& shown) {
        return shown != own && shown.tag() == neighborhood::ui_neighborhood_dlg && window(shown);
    });
}

void ui_neighborhood::on_init_dialog()
{
    m_second_viewing_dlg = find_other_main_window();
    m_manager = neighborhood_utils::get_neighborhood_manager();
    if (!m_manager) {
        errlog("[ui_neighborhood:init] neighborhood_manager is nil");
        return close();
    }
    m_competitions = get_clans_competitions_manager();
    *m_is_valid = true;
    host().set_theme_flags(theme_flag_close);

    m_search_page.set_default_params();
    if (!m_second_viewing_dlg)
        m_manager->reset_found_neighborhoods();
    m_clan_page.update_viewed_neighborhood();

    // The order matters: init_tabs walks the page list and finds the buttons in the loaded layout,
    // and the page setups after it look into the contents it creates.
    build_page_list();
    load_content(neighborhood::ui_neighborhood_dlg);
    init_tabs();
    m_clan_page.init_view_and_edit_users_tab();
    if (is_version_2())
        m_levels_page.init_levels_tab();
    m_search_page.init_search_tab();
    init_start_page();
    init_common_top_button();
    m_clan_page.update_view_neighborhood_mode();

    on_tab_action(m_clan_page.has_viewed_neighborhood() ? page_kind::clan : page_kind::start);
    // Counts pages from 1 in m_pages order, so 3 opens the search page with the second version and
    // the clan page without it. A value out of range leaves the page chosen above.
    if (set_activ_tab && *set_activ_tab >= 1 && *set_activ_tab <= count_of(m_pages))
        on_tab_action(m_pages[static_cast<std::size_t>(*set_activ_tab - 1)].kind);
    update_tabs_visibility();
}

// The start and clan pages share index 0 and so one button. The search page moves from button 1 to
// button 2 when the levels page takes the middle one. The clan page stays last, so the positions
// of the pages with buttons of their own have no gap.
void ui_neighborhood::build_page_list()
{
    m_pages.clear();
    const bool version_2 = is_version_2();
    m_pages.push_back({page_kind::start, 0, start_resource, tr("*CityNeighbourhoodCommonTitle", "Neighborhoods")});
    if (version_2)
        m_pages.push_back(
            {page_kind::levels, 1, neighborhood_levels_page::content_resource, tr("*CityNeighbourhoodLevelTitle", "Level")});
    m_pages.push_back({page_kind::search, version_2 ? 2 : 1, neighborhood_search_page::content_resource,
        tr("*CityNeighbourhoodSearchTitle", "Search")});
    m_pages.push_back({page_kind::clan, 0, neighborhood_clan_page::content_resource, ""});
}

void ui_neighborhood::init_tabs()
{
    for (std::size_t position = 0; position < m_pages.size(); ++position) {
        page& each = m_pages[position];
        if (const widget button = find_child(button_tag(each.index))) {
            button.show();
            // The first page with an index claims the button, its title and its action. For button
            // 0 that is the start page, so the clan page gets no entry in m_tabs_btn_config.
            if (!m_tab_widget_buttons.contains(each.index)) {
                const widget pressed = button.child("pressed_image");
                const widget not_pressed = button.child("not_pressed_image");
                m_tab_widget_buttons[each.index] = {pressed, not_pressed};
                m_tabs_btn_config[static_cast<int>(position) + 1] = {
                    button, button.rect(), pressed, not_pressed, button.child("title_label")};
                button.child("title_label").set_caption(each.title);
                const page_kind kind = each.kind;
                button.set_action([this, kind] { on_tab_action(kind); });
            }
        }
        // Contents are created hidden for pages without a button of their own too; on_tab_action
        // shows one at a time.
        each.content = view().create_child();
        each.content.load_content(each.resource_name);
        each.content.hide();
    }
}

void ui_neighborhood::init_start_page()
{
    const page* start = find_page(page_kind::start);
    if (!start)
        return;
    start->content.child("create_neighborhood_button").set_action([this] { open_create_dialog(); });
    start->content.child("find_neighborhood_button").set_action([this] { on_tab_action(page_kind::search); });
}

void ui_neighborhood::open_create_dialog()
{
    const window created = create_dialog(neighborhood::ui_neighborhood_create_dlg,
        ui_neighborhood_create_params{.m_param_dlg_edit_mode = false,
            .m_neighborhood_manager = m_manager,
            .m_create_complete_callback = guard([this] { update_dlg_on_create_or_join_complete(); }),
            .m_change_complete_callback = guard([this] {
                if (is_valid())
                    m_clan_page.update_view_and_edit_users_tab();
            })});
    if (!created)
        return errlog("[ui_neighborhood] failed to create ui_neighborhood_create_dlg dialog");
    created.do_modal();
}

void ui_neighborhood::init_common_top_button()
{
    const widget button = child("common_top_button");
    // An unset show_common_top_button does not compare equal to false, so only an explicit false
    // hides the button. The result also picks the tab sizes, so it must be known before
    // update_tabs_visibility runs.
    m_show_common_top_button = m_competitions && m_competitions->is_active() &&
        !(additional_view_param && additional_view_param->show_common_top_button == false);
    button.set_visible(m_show_common_top_button);
    button.set_action([this] {
        show_dialog(ui_clans_competitions_common_top_dlg,
            ui_clans_competitions_common_top_params{.neighborhood_id = viewed_neighborhood_id.value_or("")});
    });
}

void ui_neighborhood::on_post_init_dialog()
{
    // From here on find_other_main_window in another window passes this one over.
    if (m_second_viewing_dlg)
        host().set_tag(ui_neighborhood_second_tag);
    if (is_version_2())
        m_levels_page.update_neighborhood_level_spinboard();
    m_clan_page.update_view_and_edit_users_tab(false, true);
}

// The pointer leads into m_pages and holds until build_page_list fills the list again.
ui_neighborhood::page* ui_neighborhood::find_page(page_kind kind)
{
    const auto found = std::ranges::find(m_pages, kind, &page::kind);
    return found == m_pages.end() ? nullptr : &*found;
}

// Counts from 1 to match the keys of m_tabs_btn_config.
std::optional<int> ui_neighborhood::position_of(page_kind kind) const
{
    for (std::size_t position = 0; position < m_pages.size(); ++position)
        if (m_pages[position].kind == kind)
            return static_cast<int>(position) + 1;
    return std::nullopt;
}

std::optional<ui_neighborhood::page_kind> ui_neighborhood::active_tab() const
{
    return m_active_tab ? std::optional(m_pages[*m_active_tab].kind) : std::nullopt;
}

bool ui_neighborhood::is_page_shown(page_kind kind) const
{
    return active_tab() == kind;
}

// Null for an empty position and for a page without a button entry, such as the clan page.
ui_neighborhood::tab_button* ui_neighborhood::button_at(std::optional<int> position)
{
    return position ? find_in(m_tabs_btn_config, *position) : nullptr;
}

widget ui_neighborhood::tab_button_widget(std::optional<int> position)
{
    const tab_button* button = button_at(position);
    return button ? button->widget_btn : widget();
}

void ui_neighborhood::press_button(int index, bool pressed)
{
    if (const auto* images = find_in(m_tab_widget_buttons, index)) {
        images->first.set_visible(pressed);
        images->second.set_visible(!pressed);
    }
}

// Page and button change separately. Going from start to clan swaps the contents and leaves the
// shared button 0 pressed; going from search to clan also releases the search button. Asking for
// the page already shown returns early, without refreshing the clan.
void ui_neighborhood::on_tab_action(page_kind kind)
{
    page* target = find_page(kind);
    if (!target)
        return;
    const bool button_changes = target->index != m_active_tab_index;
    // target points into m_pages, so the difference is its position from 0.
    const std::size_t position = static_cast<std::size_t>(target - m_pages.data());
    if (m_active_tab == position && !button_changes)
        return;
    if (kind == page_kind::clan) {
        m_clan_page.update_viewed_neighborhood();
        m_clan_page.update_view_and_edit_users_tab();
    }
    if (m_active_tab) {
        if (button_changes && m_active_tab_index)
            press_button(*m_active_tab_index, false);
        m_pages[*m_active_tab].content.hide();
    }
    if (button_changes)
        press_button(target->index, true);
    target->content.show();
    m_active_tab_index = target->index;
    m_active_tab = position;
}

// Takes the place from the template widget if the tag names one that exists. Otherwise it uses the
// button's original place when the common top button is shown, or that of the widget tagged with
// the button's tag plus "_v2" when it is not. Images and title follow the new width: a button 160
// wide gets a title of 150.
void ui_neighborhood::resize_button(tab_button& button, std::string_view template_tag)
{
    if (!button.pressed_image || !button.not_pressed_image || !button.title_label)
        return;
    rectangle place;
    if (const widget model = template_tag.empty() ? widget() : find_child(template_tag)) {
        place = model.rect();
    } else if (m_show_common_top_button) {
        place = button.rect_original;
    } else {
        const widget variant = find_child(button.widget_btn.tag() + "_v2");
        place = variant ? variant.rect() : rectangle{};
    }
    button.widget_btn.set_rect(place);
    button.pressed_image.set_width(place.width);
    button.not_pressed_image.set_width(place.width);
    button.title_label.set_width(place.width - title_inset);
}

// A second window offers no search, and levels need the second version and a viewed clan. With
// both shown the buttons take their three-tab places; otherwise start and one other tab share the
// row in the wider two-tab layout.
void ui_neighborhood::update_tabs_visibility()
{
    const bool version_2 = is_version_2();
    const bool show_search = !m_second_viewing_dlg;
    const bool show_levels = version_2 && m_clan_page.has_viewed_neighborhood();

    tab_button* start = button_at(position_of(page_kind::start));
    tab_button* search = button_at(position_of(page_kind::search));
    tab_button* levels = version_2 ? button_at(position_of(page_kind::levels)) : nullptr;
    // The buttons are needed together, so if one is missing the row is left as it stands.
    if (!start || !search || (version_2 && !levels))
        return;

    if (show_search && show_levels) {
        for (auto& [position, button] : m_tabs_btn_config)
            resize_button(button, "");
    } else {
        const bool top = m_show_common_top_button;
        resize_button(*start, top ? "tab_widget_0_rect" : "tab_widget_0_wo_common_top_rect");
        resize_button(show_levels ? *levels : *search, top ? "tab_widget_2_rect" : "tab_widget_2_wo_common_top_rect");
    }
    search->widget_btn.set_visible(show_search);
    if (levels)
        levels->widget_btn.set_visible(show_levels);
    // Comes last because it overrides the visibility and sizes set above.
    restrict_tabs();
}

void ui_neighborhood::restrict_tabs()
{
    if (!additional_view_param || additional_view_param->tab_id.empty())
        return;
    // Without a viewed clan the requested tabs give way to start and search. The replacement is
    // stored, so later calls work from it too, and it must happen before listed refers to the ids.
    if (!m_clan_page.has_viewed_neighborhood())
        additional_view_param = neighborhood::additional_view_param{
            .tab_id = {ui_neighborhood_tab_ids::create_and_edit_neighborhood, ui_neighborhood_tab_ids::search},
            .show_common_top_button = false,
            .show_raiting_exp = true};
    for (auto& [position, button] : m_tabs_btn_config)
        button.widget_btn.hide();
    const std::vector<int>& listed = additional_view_param->tab_id;
    std::vector<tab_button*> shown;
    // An id without a button is skipped, so a listed tab that this version lacks does no harm to
    // the others.
    for (const int position : listed)
        if (tab_button* button = button_at(position)) {
            button->widget_btn.show();
            shown.push_back(button);
        }
    // One tab follows m_show_common_top_button, two follow the parameter's own flag, where unset
    // counts as false. Longer lists keep the sizes from update_tabs_visibility.
    if (listed.size() == 1 && !shown.empty()) {
        resize_button(*shown.front(), m_show_common_top_button ? "tab_widget_one_rect" : "tab_widget_one_rect_v2");
    } else if (listed.size() == 2) {
        const bool top = additional_view_param->show_common_top_button.value_or(false);
        if (tab_button* first = button_at(listed[0]))
            resize_button(*first, top ? "tab_widget_0_rect" : "tab_widget_0_wo_common_top_rect");
        if (tab_button* second = button_at(listed[1]))
            resize_button(*second, top ? "tab_widget_2_rect" : "tab_widget_2_wo_common_top_rect");
    }
}

void ui_neighborhood::update_dlg_on_create_or_join_complete()
{
    if (!is_valid())
        return;
    // The viewed id is dropped before the clan is looked up, so the window turns from the clan
    // viewed before to the one just created or joined. The tabs come last, as a new clan may bring
    // the levels tab.
    viewed_neighborhood_id.reset();
    m_clan_page.update_view_neighborhood_mode();
    m_clan_page.update_viewed_neighborhood();
    m_clan_page.update_view_and_edit_users_tab(false, true);
    on_tab_action(page_kind::clan);
    update_tabs_visibility();
}

// Redraws the pages after a change. keeps_place decides whether the clan page and the found clans
// hold their place, while the ladder keeps its scroll either way. If the clan is gone, the window
// falls back to the start page, unless the player is on the search page, which works without a
// clan.
void ui_neighborhood::refresh(bool keeps_place)
{
    if (!is_valid())
        return;
    m_clan_page.update_viewed_neighborhood();
    m_clan_page.update_view_neighborhood_mode();
    if (m_clan_page.has_viewed_neighborhood()) {
        m_clan_page.update_view_and_edit_users_tab(keeps_place);
        if (is_version_2())
            m_levels_page.update_neighborhood_level_spinboard(true);
    } else if (!is_page_shown(page_kind::search)) {
        on_tab_action(page_kind::start);
    }
    m_search_page.update_search_button();
    if (keeps_place)
        m_search_page.follow_records();
    else
        m_search_page.update_neighborhood_table();
    // The levels tab is offered only with a viewed clan, which the change may have brought or taken.
    update_tabs_visibility();
}

void ui_neighborhood::ui_search_neighborhood()
{
    // True skips the cache, unlike a press on the page's own search button.
    if (is_valid())
        m_search_page.search_neighborhood(true);
}

void ui_neighborhood::lock_interface(bool lock)
{
    if (lock && !m_neighborhood_lock) {
        m_neighborhood_lock = true;
        host().lock_interface();
        return;
    }
    m_neighborhood_lock = false;
}

void ui_neighborhood::on_timer(millis)
{
    // Runs on each tick, even while a request holds the lock; only follow_panel waits for its end.
    m_clan_page.follow_return_requests();
    // A request under way refreshes the page when it ends.
    if (!m_neighborhood_lock)
        m_clan_page.follow_panel();
}

void ui_neighborhood::notify_callback(const notification& event)
{
    if (event.is(events::on_neighborhood_changed))
        update_dlg();
    else if (event.is(events::on_clent_flags_changed) && is_valid())
        m_clan_page.update_uniq_emblem_item_alert();
    // A refusal or a command run again may move the player's level that the found clans ask.
    else if (event.is(city::events::country_level_changed) && is_valid())
        m_search_page.follow_records();
}

void ui_neighborhood::handle_touch(const touch_event& touch)
{
    release_popup_on_press_outside(touch, m_modal_widget);
}

// The validity flag falls first, so a callback that arrives during or after the cleanup finds the
// window invalid and returns before touching the cleared pages and buttons.
void ui_neighborhood::end_dialog()
{
    *m_is_valid = false;
    // There are no pages if on_init_dialog gave up for want of a manager, hence the test.
    if (const page* search = find_page(page_kind::search))
        ui_utils::close_edit_widget(search->content, "search_name_edit");
    m_tabs_btn_config.clear();
    m_tab_widget_buttons.clear();
    m_search_page.clear();
    m_clan_page.clear();
}

} // namespace city::neighborhood::dialogs
