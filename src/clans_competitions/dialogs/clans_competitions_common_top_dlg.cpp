/*
 * Runs a window with a single tab and leaves the showing of the world top to the page behind it.
 * The page is built during initialisation and gets its first update before the tab is activated.
 * From then on the dialog only passes news and throttled ticks to it, until end_dialog ends and
 * drops it.
 */
#include "clans_competitions/dialogs/clans_competitions_common_top_dlg.h"
#include "engine/ui/layout_markers.h"

#include "clans_competitions/clans_competitions_utils.h"
#include "clans_competitions/dialogs/clans_competitions_dlg.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/strings.h"
#include "ui_common/mechanics_info.h"

namespace city::clans_competitions {
namespace {

constexpr prefixed_error log_error{"[clans_competitions] [ui_clans_competitions_common_top_dlg] "};

} // namespace

clans_competitions_common_top_dlg::clans_competitions_common_top_dlg() = default;
clans_competitions_common_top_dlg::~clans_competitions_common_top_dlg() = default;

dialog_init_arg clans_competitions_common_top_dlg::get_dialog_init_arg()
{
    dialog_init_arg arg = tab_frame_markers(view());
    arg.title_args_bevel_width = marker_width(view(), "title_args_bevel_width");
    return arg;
}

void clans_competitions_common_top_dlg::on_init_dialog()
{
    // This check comes before anything is built, so a refused window has no pages and the loops
    // over m_pages do nothing.
    if (!clans_competitions_utils::get_clans_competitions_manager()) {
        log_error("clans competitions manager is missing");
        return close();
    }
    host().set_theme_flags(theme_flag_close);
    load_content(module_name());
    host().center_dialog();

    if (auto page = create_clans_competitions_page(common_top_page_name)) {
        // The page gets page_name as its tag and the tab below gets it as its name; create_page
        // compares the two, so they must stay equal.
        page->init(*this, page_name, {.neighborhood_id = neighborhood_id, .hide_state_button = true});
        m_pages.push_back(std::move(page));
    }
    host().add_tab(tr("*CityClansCompetitionsGlobalTop", "World top"), page_name);
    host().set_tab_tag(0, "global_top_tab");
    host().set_tab_width(0, marker_width(view(), "tab_width").value_or(0));
}

void clans_competitions_common_top_dlg::on_post_init_dialog()
{
    for (const auto& page : m_pages)
        page->update();
    host().activate_tab(0);
    find_child("info_button").set_action([this] { on_info_button_action(); });
}

// Builds nothing, despite its name: the pages exist since on_init_dialog, and this only switches
// their visibility, touching just the roots whose state differs.
void clans_competitions_common_top_dlg::create_page(std::string_view name, const widget&)
{
    for (const auto& page : m_pages) {
        const widget root = page->get_page();
        const bool shown = page->get_tag() == name;
        if (root.visible() != shown)
            root.set_visible(shown);
    }
}

void clans_competitions_common_top_dlg::notify_callback(const notification& event)
{
    if (m_ended)
        return;
    for (const auto& page : m_pages)
        page->notify_callback(event);
}

void clans_competitions_common_top_dlg::on_timer(millis tick)
{
    if (m_ended || !view())
        return;
    if (!m_timer.is_due(tick))
        return;
    for (const auto& page : m_pages)
        page->on_timer(tick);
}

void clans_competitions_common_top_dlg::end_dialog()
{
    // Set before the pages end, so that news or a tick arriving meanwhile is dropped and doesn't
    // walk over pages that are ending or being cleared.
    m_ended = true;
    for (const auto& page : m_pages)
        page->end_page();
    m_pages.clear();
}

void clans_competitions_common_top_dlg::on_info_button_action() const
{
    const mechanics_info_options options{.default_title = "Information",
        .default_captions = {"Default caption1", "Default caption2", "Default caption3"}};
    if (!show_mechanics_info("clans_competitions", options))
        log_error("[on_info_button_action] error: invalid mechanics_info_images");
}

} // namespace city::clans_competitions
