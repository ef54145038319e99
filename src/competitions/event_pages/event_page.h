#pragma once

#include "engine/module.h"
#include "engine/ui/window.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace city {
struct vorn_quest;
}

namespace city::competitions {

/// The parameter of every window that opens on an event: the event competition window, and the promo windows that
/// it hands over to.
struct event_id_param {
    std::optional<vorn_quest_id> event_id; ///< The event's main quest.
};

/// What an event window offers to the pages that it hosts.
struct event_page_context {
    window dialog;
    vorn_quest_id event_id = 0; ///< The event's main quest.
    int custom_select_level = 0;
    std::string page; ///< The tab that the window was asked to open on.
    /// Re-reads this page's counter onto its tab; the page calls it whenever the counter changes.
    callback update_counter;
};

/// What a page is made with; each page takes what it needs.
struct event_page_args {
    std::string tag; ///< Of the page's widget: its page name.
    const vorn_quest* event_quest = nullptr;
    vorn_quest_id competition_quest_id = 0;
    bool winter_look = false;
    std::optional<std::string> mine_name; ///< The cave of the event, for its store.
    object_id building = 0;               ///< The field object whose window hosts the page, for one that has it.
};

/// A page in a tab of an event window. An event window makes its pages by module name, so a page of any feature can
/// stand in it. The page builds its widget as a child of the window, covering it, and the window drives it: showing
/// and hiding, a timer pass every 300 ms, the notifications, and the tab's counter. What a page does not need it
/// leaves as it is here.
class event_page : public hosted_module {
public:
    static constexpr std::string_view kind = "event page";

    /// Builds the page; a dead widget when it cannot, and the tab stays empty.
    widget init(event_page_context context, const event_page_args& args);

    widget page_widget() const { return m_widget; }
    virtual void show() { m_widget.show(); }
    virtual void hide() { m_widget.hide(); }
    virtual bool is_shown() const { return m_widget.visible(); }

    virtual void on_page_timer(millis /*tick*/) {}
    /// What the page shows has changed elsewhere: it reads it again.
    virtual void refresh() {}
    virtual void page_notify(const notification& /*event*/) {}
    /// The number on the tab, above 0 to show it; none for a page that keeps no counter.
    virtual std::optional<int> tab_counter() const { return std::nullopt; }
    /// The competition that the tab's "!" is about, for the page that shows it.
    virtual const vorn_quest* competition_event_quest() const { return nullptr; }
    /// The window is ending: the page lets go of what it holds.
    virtual void clear() {}

protected:
    const event_page_context& context() const { return m_context; }
    window dialog() const { return m_context.dialog; }
    /// The page's widget: a child of the window that covers it, built from the layout and tagged.
    widget create_page_widget(std::string_view layout, std::string_view tag);

private:
    virtual widget init_page(const event_page_args& args) = 0;

    event_page_context m_context;
    widget m_widget;
};

/// Shows or hides a page that may be missing.
inline void set_page_shown(const std::unique_ptr<event_page>& page, bool shown)
{
    if (!page)
        return;
    if (shown)
        page->show();
    else
        page->hide();
}

/// A page by module name; null, with a log line, for one that is not registered.
std::unique_ptr<event_page> create_event_page(std::string_view module_name);

} // namespace city::competitions
