/*
 * Runs the contest window with its two tabs, the top and the buildings shop, or opens the promo in
 * its place while the main building is not yet on the field. Initialisation resolves the
 * competition's quest, loads both pages and adds the tabs; afterwards the dialog passes timer
 * ticks and notifications on to the pages. The remaining time decides what is visible: once it
 * reaches 0 the buildings tab disappears for good and the top stays. Either page may be null after
 * a failed load, so each use is guarded.
 */
#include "competitions/contest/factories_competition_dlg.h"

#include "competitions/contest/contest_utils.h"
#include "competitions/contest/factories_competition_promo_dlg.h"
#include "competitions/event_pages/event_quest_fields.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/layout_markers.h"
#include "ui_common/mechanics_info.h"

namespace city::competitions::contest {
namespace {

// The time between two refresh passes of the timer and the pages, in milliseconds.
constexpr millis timer_period = 300;
constexpr int window_theme_flags = theme_flag_close | theme_flag_info;
constexpr std::string_view top_page_module = "factories_competition_top_page";
constexpr std::string_view buildings_page_module = "factories_competition_buildings_page";

struct contest_tab {
    std::string_view caption_key;
    std::string_view default_caption;
    std::string_view page_name;
    std::string_view tag;
};

// The order has to match top_tab and buildings_tab, which are used as indexes both into this array
// and into the host's tabs. The page names are also what create_page receives when a tab is
// opened.
constexpr std::array<contest_tab, 2> tabs{{
    {"*CityChristmasCompetitionButtonLabel", "Contest", "top", "top_tab"},
    {"*Buildings", "Buildings", buildings_page_name, "buildings_tab"},
}};

constexpr prefixed_error log_error{"[factories_competition_dlg] "};

} // namespace

dialog_init_arg factories_competition_dlg::get_dialog_init_arg()
{
    return tab_frame_markers(view());
}

std::int64_t factories_competition_dlg::remaining_time() const
{
    return get_competition_remaining_time(m_competition_quest);
}

void factories_competition_dlg::on_init_dialog()
{
    // The id, the competition and its quest are checked in turn, and the first one missing logs an
    // error and closes the window. Everything after these checks relies on them: later code reads
    // the id and the quest without testing again.
    if (!competition_event_id) {
        log_error("[on_init_dialog] error: wrong competition_event_id");
        return close();
    }
    const competition_info* competition = competition_manager().get_competition(*competition_event_id);
    if (!competition) {
        log_error("[on_init_dialog] error: wrong competition_info");
        return close();
    }
    m_competition_quest = competition->quest_event_base;
    if (!m_competition_quest) {
        log_error("[on_init_dialog] error: wrong competition_quest");
        return close();
    }
    // This comes before any content is loaded, because the promo takes the place of this window.
    if (open_promo_instead())
        return;

    framework().scene_view().on_tools_toolbar_button("cancel_button");
    host().set_theme_flags(window_theme_flags);
    load_content(contest_dlg_name);
    host().center_dialog();
    // The flag has to be settled before add_tabs, which chooses the tab widths by it.
    if (remaining_time() <= 0)
        m_is_buildings_hidden = true;
    load_pages();
    add_tabs();
}

bool factories_competition_dlg::open_promo_instead()
{
    const std::optional<std::string> main_building = find_main_building_type(m_competition_quest);
    // The promo needs a known main building that is not standing yet and time left to build it.
    // After the contest has ended the player gets the ordinary window, so the results can still be
    // seen.
    if (!main_building || is_on_field(*main_building) || remaining_time() <= 0)
        return false;
    // This window closes before the promo opens, so the two are not stacked.
    close();
    const window promo = create_dialog(contest_promo_dlg_name);
    if (auto* params = promo.scripting_object<contest_promo_params>()) {
        params->event_id = *competition_event_id;
        params->building_type_name = *main_building;
    }
    promo.do_modal();
    return true;
}

void factories_competition_dlg::load_pages()
{
    const auto load = [this](std::string_view module, std::string_view tag) {
        std::unique_ptr<event_page> loaded = create_event_page(module);
        // Neither tab shows a counter.
        event_page_context context{host(), *competition_event_id, 0, page.value_or(""), [] {}};
        // A page that refuses to initialise is dropped at once. Its tab then stays empty while the
        // other page keeps working.
        if (loaded &&
            !loaded->init(std::move(context), {.tag = std::string(tag), .competition_quest_id = *competition_event_id}))
            loaded.reset();
        return loaded;
    };
    m_top_page = load(top_page_module, tabs[top_tab].page_name);
    m_buildings_page = load(buildings_page_module, tabs[buildings_tab].page_name);
}

void factories_competition_dlg::add_tabs()
{
    // With the buildings tab hidden, the top tab takes the wider measure and the other one gets a
    // width of 0. Both widths come from marker widgets in the layout.
    const double width = find_child(m_is_buildings_hidden ? "max_tab_width" : "tab_width").rect().width;
    for (const contest_tab& added : tabs)
        host().add_tab(tr(added.caption_key, added.default_caption), added.page_name);
    for (int index = top_tab; index <= buildings_tab; ++index) {
        // Tags are set even for a hidden tab, because the code that hides it finds it by its tag.
        host().set_tab_tag(index, tabs[index].tag);
        host().set_tab_width(index, m_is_buildings_hidden && index == buildings_tab ? 0 : width);
    }
}

void factories_competition_dlg::on_post_init_dialog()
{
    // Only "buildings" leads to the shop; an unset or unknown page opens the top.
    host().activate_tab(page == buildings_page_name ? buildings_tab : top_tab);
    child("info_button").set_action([this] { show_info(); });
    update_timer();
}

void factories_competition_dlg::create_page(std::string_view page_name, const widget& /*page_container*/)
{
    // Hiding is repeated here because the contest may have been over already when the window
    // opened. In that case update_timer sees the flag set and does not hide the tab itself.
    if (m_is_buildings_hidden) {
        host().set_tab_visible(buildings_tab, false);
        find_child(tabs[buildings_tab].tag).hide();
    }
    const auto set_shown = [](const std::unique_ptr<event_page>& shown, bool is_shown) {
        if (shown && is_shown)
            shown->show();
        else if (shown)
            shown->hide();
    };
    // Both pages exist from the start, so switching tabs only shows one and hides the other, and
    // their state is kept. A name that belongs to neither tab changes nothing.
    if (page_name == tabs[buildings_tab].page_name || page_name == tabs[top_tab].page_name) {
        const bool is_buildings = page_name == tabs[buildings_tab].page_name;
        set_shown(m_buildings_page, is_buildings);
        set_shown(m_top_page, !is_buildings);
    }
}

void factories_competition_dlg::on_timer(millis tick)
{
    // A window that is detached from the screen skips its refresh.
    if (!host().attached())
        return;
    // The first tick only sets the schedule. If it comes at 1000, the next pass is due after 1300:
    // a tick at 1300 still waits, one at 1316 runs, and the pass after that is due after 1600.
    if (!m_next_refresh) {
        m_next_refresh = tick + timer_period;
        return;
    }
    // After a stall the passes run on successive ticks until they have caught up.
    if (tick <= *m_next_refresh)
        return;
    *m_next_refresh += timer_period;
    // The dialog updates itself before its pages, so the buildings tab is already hidden when the
    // buildings page closes its factory window.
    update_timer();
    if (m_top_page)
        m_top_page->on_page_timer(tick);
    if (m_buildings_page)
        m_buildings_page->on_page_timer(tick);
}

void factories_competition_dlg::update_timer()
{
    const std::int64_t remaining = remaining_time();
    // The flag makes the switch happen once. Without it every later pass would send the player
    // back to the top tab.
    if (!m_is_buildings_hidden && remaining <= 0) {
        m_is_buildings_hidden = true;
        hide_buildings_tab();
        host().activate_tab(top_tab);
    }
    // After the end the holder is hidden, so the zero or negative time set on the widget below is
    // not seen.
    find_child("timer_holder_widget").set_visible(remaining > 0);
    find_child("timer_widget").set_time(static_cast<double>(remaining));
}

void factories_competition_dlg::hide_buildings_tab()
{
    host().set_tab_visible(buildings_tab, false);
    find_child(tabs[buildings_tab].tag).hide();
}

void factories_competition_dlg::show_info()
{
    const window info = show_mechanics_info_plates(contest_mechanics,
        {.title_key = "*CityInfoBuildings",
            .default_title = "Information",
            .plates = {{"*CityFactoriesCompetitionTopInfoText1", "Follow the orders at the residence", 0},
                {"*CityFactoriesCompetitionTopInfoText2", "Collect competition points", 1},
                {"*CityFactoriesCompetitionTopInfoText3", "Take prize-winning places and get rewards", 2}}});
    // The call gives back an empty window when the plates could not be shown, and that is only
    // logged.
    if (!info)
        log_error("[on_info_button_action] error: invalid mechanics_info_images");
}

void factories_competition_dlg::notify_callback(const notification& event)
{
    // Both pages are told, not only the visible one, so the hidden page is up to date when its tab
    // is opened.
    if (m_buildings_page)
        m_buildings_page->page_notify(event);
    if (m_top_page)
        m_top_page->page_notify(event);
}

void factories_competition_dlg::end_dialog()
{
    // Each page is cleared before it is destroyed, so it can let go of what it holds, such as the
    // buildings page's handle to the factory window. After the reset the pointers are null, and a
    // late tick or notification passes the pages by.
    if (m_top_page)
        m_top_page->clear();
    if (m_buildings_page)
        m_buildings_page->clear();
    m_top_page.reset();
    m_buildings_page.reset();
}

} // namespace city::competitions::contest
