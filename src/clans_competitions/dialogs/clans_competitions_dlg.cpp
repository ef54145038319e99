/*
 * Runs the clan competitions window: four tabs, each with a page from
 * create_clans_competitions_page, and the chest bank's strip beside them. Opening builds all pages
 * hidden and then selects the league, so the hidden pages also receive news, ticks and changes.
 * select_tab is the one place that switches pages and records the active tab, which the strip gets
 * with its updates. Once m_ended is set, nothing more is passed on.
 */
#include "clans_competitions/dialogs/clans_competitions_dlg.h"

#include "clans_competitions/clans_competitions_utils.h"
#include "engine/log.h"
#include "neighborhood/chest_bank/chest_bank_cell.h"
#include "neighborhood/chest_bank/chest_bank_events.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/chest_bank/chest_bank_utils.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::clans_competitions {
namespace {

constexpr int window_theme_flags = theme_flag_close | theme_flag_info;

constexpr prefixed_error log_error{"[clans_competitions] [ui_clans_competitions_dlg] "};

// The ids start at 1. The number names the button's widget, "tab_widget_3" for the season top, and
// less one it is the position in m_tabs.
int index_of(competitions_tab id)
{
    return static_cast<int>(id);
}

} // namespace

clans_competitions_dlg::clans_competitions_dlg()
    : m_chest_bank_cell(chest_bank::create_chest_bank_cell()),
      m_chest_bank_manager(chest_bank_utils::get_chest_bank_manager())
{
    using enum competitions_tab;
    // The order must follow the ids, because page and tab_of find a tab by position: season_top is
    // 3 and has to be m_tabs[2].
    for (const auto& [id, resource_name, tag] :
        {std::tuple{league, league_page_name, "main"}, std::tuple{global_top, common_top_page_name, "global_top"},
            std::tuple{season_top, season_top_page_name, "season_top"},
            std::tuple{season_rewards, seasons_rewards_page_name, "season_rewards"}})
        m_tabs.push_back({.id = id, .resource_name = resource_name, .tag = tag});
}

// Defined here because the header only declares chest_bank_cell, and the unique_ptr needs the
// whole type to destroy it.
clans_competitions_dlg::~clans_competitions_dlg() = default;

void clans_competitions_dlg::on_init_dialog()
{
    if (!clans_competitions_utils::get_clans_competitions_manager()) {
        log_error("clans competitions manager is missing");
        return close();
    }
    if (!neighborhood_utils::get_neighborhood_manager()) {
        log_error("neighborhood manager is missing");
        return close();
    }
    host().set_theme_flags(window_theme_flags);
    load_content(module_name());
    host().center_dialog();
    // The tabs must be ready before one is selected: select_tab shows the content and images that
    // init_tabs collects.
    init_tabs();
    select_tab(competitions_tab::league);
    m_chest_bank_cell->init(view());
}

void clans_competitions_dlg::init_tabs()
{
    for (tab& each : m_tabs) {
        // A layout without this button still gets the page; the tab just can't be reached by a
        // click.
        if (const widget button = find_child(fmt::format("tab_widget_{}", index_of(each.id)))) {
            button.show();
            each.pressed_image = button.find_child("pressed_image");
            each.not_pressed_image = button.find_child("not_pressed_image");
            button.set_action([this, id = each.id] { select_tab(id); });
        }
        each.page = create_clans_competitions_page(each.resource_name);
        if (each.page)
            each.content = each.page->init(*this, each.tag, {});
        // All contents start hidden, so select_tab needs to show one and hide only the one before
        // it.
        each.content.hide();
    }
}

void clans_competitions_dlg::select_tab(competitions_tab id)
{
    // Pressing the active tab's button again doesn't send its page another on_page_showed.
    if (m_active == id)
        return;
    if (m_active) {
        tab& previous = tab_of(*m_active);
        previous.not_pressed_image.show();
        previous.pressed_image.hide();
        previous.content.hide();
        if (previous.page)
            previous.page->on_page_hided(*this);
    }
    tab& selected = tab_of(id);
    selected.not_pressed_image.hide();
    selected.pressed_image.show();
    selected.content.show();
    if (selected.page)
        selected.page->on_page_showed(*this);
    // Recorded last: while the pages hear that they were hidden or shown, active_tab still gives
    // the previous tab, or nothing on the first selection.
    m_active = id;
}

// Gives null when the factory made no page for the tab.
clans_competitions_page* clans_competitions_dlg::page(competitions_tab id) const
{
    return m_tabs[static_cast<std::size_t>(index_of(id) - 1)].page.get();
}

clans_competitions_dlg::tab& clans_competitions_dlg::tab_of(competitions_tab id)
{
    return m_tabs[static_cast<std::size_t>(index_of(id) - 1)];
}

void clans_competitions_dlg::on_post_init_dialog()
{
    find_child("info_button").set_action(clans_competitions_utils::show_state_competitions_faq_dlg);
}

void clans_competitions_dlg::notify_callback(const notification& event)
{
    if (m_ended)
        return;
    // Leaving the neighborhood closes the window, and the pages don't get this event.
    if (event.is(neighborhood::events::on_leave_neighborhood))
        return close();
    // The strip is updated first, and the event then goes on to the pages as well.
    if (event.is(chest_bank::on_chest_bank_state_changed))
        m_chest_bank_cell->update(view(), chest_cell_params());
    for (const tab& each : m_tabs)
        if (each.page)
            each.page->notify_callback(event);
}

chest_bank::chest_bank_cell_params clans_competitions_dlg::chest_cell_params() const
{
    // Before the first selection the active index is empty. On the season rewards' tab both
    // numbers are 4, which is how the strip can recognise it.
    return {
        .active_tab = {.index = m_active ? std::optional(index_of(*m_active)) : std::nullopt},
        .tab_ids = {.season_rewards = index_of(competitions_tab::season_rewards)},
    };
}

void clans_competitions_dlg::show_chest_bank_changed()
{
    if (m_ended || !view())
        return;
    m_chest_bank_cell->update(view(), chest_cell_params());
    for (const tab& each : m_tabs)
        if (each.page)
            each.page->follow_chest_bank();
}

void clans_competitions_dlg::show_competitions_changed() const
{
    if (m_ended)
        return;
    for (const tab& each : m_tabs)
        if (each.page)
            each.page->follow_records();
}

void clans_competitions_dlg::on_timer(millis tick)
{
    if (m_ended || !view())
        return;
    // Pages get each tick unthrottled, including those on hidden tabs.
    for (const tab& each : m_tabs)
        if (each.page)
            each.page->on_timer(tick);
    if (m_chest_bank_manager && m_chest_bank_manager->is_active())
        m_chest_bank_cell->on_timer(tick);
}

// The pages are ended but kept, so page still returns them until the dialog is destroyed.
void clans_competitions_dlg::end_dialog()
{
    m_ended = true;
    for (const tab& each : m_tabs)
        if (each.page)
            each.page->end_page();
}

} // namespace city::clans_competitions
