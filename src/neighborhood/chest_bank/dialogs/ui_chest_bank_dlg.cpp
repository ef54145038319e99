/*
 * Builds a window of two tabs and keeps them in step with the chest. Each tab owns a page script
 * that makes its own content; the window switches between the contents and passes notifications
 * and timer ticks to both pages, shown or not. Chest changes arrive by two ways, the state change
 * event and show_chest_changed, and two flags carry between them what happened while commands were
 * unanswered.
 */
#include "neighborhood/chest_bank/dialogs/ui_chest_bank_dlg.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/window.h"
#include "neighborhood/chest_bank/chest_bank_events.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/chest_bank/chest_bank_utils.h"
#include "neighborhood/chest_bank/dialogs/ui_chest_bank_page_main.h"
#include "neighborhood/chest_bank/dialogs/ui_chest_bank_page_user.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/records/neighborhood_dialogs.h"

#include <utility>

namespace city::chest_bank {

widget chest_bank_page::create_page_widget(std::string_view layout, std::string_view tag) const
{
    const widget page = m_dialog.view().create_child(m_dialog.view().rect());
    page.load_content(layout);
    // The rectangle is set again after the layout is loaded, so the page covers the window
    // whatever size the layout brings.
    page.set_rect(m_dialog.view().rect());
    page.set_tag(tag);
    return page;
}

ui_chest_bank_dlg::ui_chest_bank_dlg() = default;
ui_chest_bank_dlg::~ui_chest_bank_dlg() = default;

void ui_chest_bank_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    load_content(neighborhood::ui_chest_bank_dlg);
    host().center_dialog();
    m_tabs.push_back({.index = 1, .tag = "main", .resource_name = "ui_chest_bank_page_main"});
    m_tabs.back().page_script = std::make_unique<ui_chest_bank_page_main>(*this);
    m_tabs.push_back({.index = 2, .tag = "user", .resource_name = "ui_chest_bank_page_user"});
    m_tabs.back().page_script = std::make_unique<ui_chest_bank_page_user>(*this);
    // Both tabs must be in m_tabs by now: the button actions and m_active_tab hold references to
    // its elements, which a later push_back could move.
    init_tabs();
}

void ui_chest_bank_dlg::on_post_init_dialog()
{
    child("info_button").set_action([] {});
}

void ui_chest_bank_dlg::init_tabs()
{
    for (tab& entry : m_tabs) {
        if (const widget button = find_child(fmt::format("tab_widget_{}", entry.index))) {
            button.show();
            m_buttons.try_emplace(entry.index,
                tab_button{.button = button,
                    .pressed_image = button.child("pressed_image"),
                    .not_pressed_image = button.child("not_pressed_image"),
                    .title_label = button.child("title_label")});
            button.set_action([this, &entry] { on_tab_action(entry); });
        }
        entry.content = entry.page_script->init(entry.tag);
        entry.content.hide();
        // A page may close the window from its init, as the main page does when there is no
        // manager; the remaining tabs are then not built.
        if (!is_alive())
            return;
    }
    const chest_bank_manager* manager = chest_bank_utils::get_chest_bank_manager();
    if (manager && !manager->is_started())
        show_members_tab(false);
    on_tab_action(m_tabs.front());
}

// Only the parts are resized, not the button, so the button's own rectangle still gives the width
// to return to when the second tab comes back.
void ui_chest_bank_dlg::set_first_tab_width(bool single)
{
    const auto found = m_buttons.find(1);
    if (found == m_buttons.end())
        return;
    const tab_button& first = found->second;
    const double width = single ? child("tab_widget_1_single").rect().width : first.button.rect().width;
    for (const widget& part : {first.pressed_image, first.not_pressed_image, first.title_label})
        part.set_width(width);
}

void ui_chest_bank_dlg::on_tab_action(tab& selected)
{
    if (m_active_tab == &selected)
        return;
    if (m_active_tab) {
        if (const auto button = m_buttons.find(m_active_tab->index); button != m_buttons.end()) {
            button->second.not_pressed_image.show();
            button->second.pressed_image.hide();
        }
        m_active_tab->content.hide();
        m_active_tab->page_script->on_page_hided();
    }
    if (const auto button = m_buttons.find(selected.index); button != m_buttons.end()) {
        button->second.not_pressed_image.hide();
        button->second.pressed_image.show();
    }
    selected.content.show();
    // Set before the page is told, so that active_tab() already names this tab inside
    // on_page_showed.
    m_active_tab = &selected;
    selected.page_script->on_page_showed();
}

void ui_chest_bank_dlg::show_members_tab(bool shown)
{
    find_child("tab_widget_2").set_visible(shown);
    set_first_tab_width(!shown);
}

bool ui_chest_bank_dlg::follow_chest_in_tabs()
{
    const chest_bank_manager* manager = chest_bank_utils::get_chest_bank_manager();
    if (manager && !manager->is_started()) {
        // Hidden by a command's own change, or by one met while commands are unanswered; a state change met with
        // none unanswered forgets it.
        if (find_child("tab_widget_2").visible())
            m_members_tab_hidden_unanswered = true;
        show_members_tab(false);
        return false;
    }
    if (!manager || !manager->is_in_progress())
        return false;
    show_members_tab(true);
    return true;
}

void ui_chest_bank_dlg::show_chest_changed()
{
    // A chest that a take-back has brought back has its members' tab again, which a state change met while the take
    // was under way has hidden; a running one asks for its members too.
    const bool hidden_unanswered = std::exchange(m_members_tab_hidden_unanswered, false);
    // The flag was taken out before this call because the call may set it anew when it hides the
    // tab. If the chest still has not started, the flag is put back below and waits for the next
    // change.
    const bool running = follow_chest_in_tabs();
    const chest_bank_manager* manager = chest_bank_utils::get_chest_bank_manager();
    if (hidden_unanswered && manager && manager->is_started())
        show_members_tab(true);
    else if (hidden_unanswered)
        m_members_tab_hidden_unanswered = true;
    for (tab& entry : m_tabs)
        if (entry.page_script)
            entry.page_script->follow_records();
    // The exchange runs only for a running chest, so the mark survives redraws that find it
    // stopped, and one return to running asks for the list once.
    if (running && std::exchange(m_state_change_met_stopped, false))
        ask_members_list();
}

void ui_chest_bank_dlg::ask_members_list()
{
    for (tab& entry : m_tabs)
        if (entry.tag == "user")
            entry.page_script->update_page();
}

void ui_chest_bank_dlg::notify_callback(const notification& event)
{
    if (event.is(neighborhood::events::on_leave_neighborhood))
        return close();
    if (event.is(on_chest_bank_state_changed)) {
        // Comes before the flags are settled: it may mark the tab as hidden, and with no command
        // unanswered that mark is dropped again just below, since no refusal can then bring the
        // chest back.
        const bool running = follow_chest_in_tabs();
        const bool unanswered = framework().cmd_processor().is_keeping_changes();
        m_state_change_met_stopped = !running && unanswered;
        if (!unanswered)
            m_members_tab_hidden_unanswered = false;
        if (running)
            ask_members_list();
    }
    for (tab& entry : m_tabs)
        entry.page_script->notify_callback(event);
}

void ui_chest_bank_dlg::on_timer(millis tick)
{
    for (tab& entry : m_tabs)
        entry.page_script->on_timer(tick);
}

void ui_chest_bank_dlg::end_dialog()
{
    for (tab& entry : m_tabs)
        entry.page_script->end_page();
}

} // namespace city::chest_bank
