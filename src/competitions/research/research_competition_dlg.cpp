/*
 * Runs the two-tab window of a research competition. on_init_dialog resolves the competition to
 * its quest, whose id feeds the countdown, the booster item and the help, then builds both pages
 * and their tabs; on_post_init_dialog places the tabs and picks the one to show. From then on the
 * timer redraws the countdown and, once no time is left, takes the mission tab away. The pages are
 * built once and merely shown or hidden as tabs change. The clover button opens its own window
 * unless the clover is already active.
 */
#include "competitions/research/research_competition_dlg.h"

#include "competitions/research/additional_missions_manager.h"
#include "competitions/research/clover_dlg.h"
#include "competitions/research/research_competition_page.h"
#include "competitions/research/research_missions_page.h"
#include "core/ui_utils.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialogs.h"
#include "ui_common/info_dlg_params.h"

namespace city::competitions::research {
namespace {

constexpr int window_theme_flags = theme_flag_close | theme_flag_info;

// The tag names three widgets at once: the tab button itself, its bevel with the prefix "bvl_" and
// its label with the prefix "lbl_". page_name is what create_page compares to tell the tabs apart.
struct tab {
    std::string_view caption_key;
    std::string_view default_caption;
    std::string_view page_name;
    std::string_view tag;
};

// Indexed by tab_index, so the order here must follow that enum.
constexpr std::array<tab, 2> tabs{{
    {"*ResearchCompetitionСompetitionsTabs", "Сompetitions", "competition", "competition_tab"},
    {"*ResearchCompetitionMissionsTabs", "Missions", "mission", "mission_tab"},
}};

// The label offsets are added to the tab's own position and width. On a phone the mission label
// thus starts at 174 + 2 = 176 and is 118 - 4 = 114 wide.
struct tab_placement {
    double competition_x;
    double mission_x;
    double width;
    double label_x_offset;
    double label_width_offset;
};

constexpr tab_placement phone_tabs{52, 174, 118, 2, -4};
constexpr tab_placement tablet_tabs{66, 256, 185, 4, -8};

/// The plates of the information window, as the competition's quest names them.
struct research_help_config {
    // Built from the quest's own data as a facet. The items keep their order, which becomes the
    // order of the plates in show_info.
    explicit research_help_config(json_view source)
    {
        const json_view config = source["help_config"];
        title = config["title"].text();
        for (const json_view item : config["items"].elements())
            items.push_back({item["text"].text(), item["image"].text()});
    }

    struct item {
        std::string text;
        std::string image;
    };
    std::string title;
    std::vector<item> items;
};

} // namespace

// Constructor and destructor are defined here because the header merely forward-declares the two
// page classes, and unique_ptr needs the complete types to delete them.
research_competition_dlg::research_competition_dlg() = default;
research_competition_dlg::~research_competition_dlg() = default;

// Seconds left by the server's clock: an end at 1000 with the server at 940 gives 60. A quest that
// is unknown, not started or completed gives 0. Past the end the result turns negative, so callers
// must compare with "> 0" and not with zero.
std::int64_t research_competition_dlg::get_competition_remaining_time() const
{
    const vorn_quest* quest = quests_processor().get_quest_by(m_quest_id);
    return quest && quest->started && !quest->completed ? quest->end_date_time - game().get_server_time_sec() : 0;
}

additional_missions_manager* research_competition_dlg::get_add_mission_manager()
{
    // A null result is not kept, so a later call asks again. The namespace in front of the call is
    // needed: without it the member would call itself.
    if (!m_manager)
        m_manager = research::get_add_mission_manager();
    return m_manager;
}

void research_competition_dlg::set_visible_mission_hint(bool visible)
{
    if (m_missions_page)
        m_missions_page->set_visible_mission_hint(visible);
}

// Empty when the quest or its event can't be found, and the competition page is then initialised
// with an empty item name.
std::string research_competition_dlg::get_competition_booster_item() const
{
    const vorn_quest* quest = quests_processor().get_quest_by(m_quest_id);
    const vorn_quest_event* event = quest ? quests_processor().get_event_by_name(quest->event) : nullptr;
    return event ? event->booster_item : "";
}

void research_competition_dlg::on_init_dialog()
{
    if (!competition_event_id) {
        errlog("[research_competition_dlg] [on_init_dialog] wrong competition_event_id");
        return close();
    }
    const competition_info* competition = competition_manager().get_competition(*competition_event_id);
    if (!competition) {
        errlog("[research_competition_dlg] [on_init_dialog] wrong competition_info");
        return close();
    }
    if (!competition->quest_event_base) {
        errlog("[research_competition_dlg] [on_init_dialog] wrong competition_quest");
        return close();
    }
    // Must be set before the pages are built, since the booster item and the remaining time are
    // looked up by this id.
    m_quest_id = competition->quest_event_base->id;

    host().set_theme_flags(window_theme_flags);
    load_content(research_competition_dlg_name);
    host().center_dialog();
    // Asked before the pages exist, so that whatever the manager fills in is there when they are
    // initialised.
    if (additional_missions_manager* manager = get_add_mission_manager())
        manager->check_competition_data_and_try_to_fill_it(true);

    m_competition_page = std::make_unique<research_competition_page>(*this);
    m_competition_page->init_competition_page(tabs[competition_tab].page_name, get_competition_booster_item());
    m_missions_page = std::make_unique<research_missions_page>(*this);
    m_missions_page->init_mission_page(tabs[mission_tab].page_name);

    for (int index = competition_tab; index <= mission_tab; ++index) {
        host().add_tab(tr(tabs[index].caption_key, tabs[index].default_caption), tabs[index].page_name);
        // The tags given here are what place_tabs and enter_finished_state_if_due later search
        // for.
        host().set_tab_tag(index, tabs[index].tag);
    }
    refresh_clover_button();
    child("clover_btn").set_action([this] { on_clover_button(); });
    child("bevel_button").set_action([this] { set_visible_mission_hint(false); });
}

// The order matters. place_tabs sets the widths that the finished state may widen, so it goes
// first. The requested tab is activated before the finished state is entered, so a request for the
// missions of a competition that is over still ends on the competition tab.
void research_competition_dlg::on_post_init_dialog()
{
    place_tabs();
    host().activate_tab(page == tabs[mission_tab].page_name ? mission_tab : competition_tab);
    enter_finished_state_if_due();
    refresh_countdown();
    child("info_button").set_action([this] {
        set_visible_mission_hint(false);
        show_info();
    });
}

void research_competition_dlg::place_tabs() const
{
    const tab_placement& placement = framework().device().is_tablet ? tablet_tabs : phone_tabs;
    for (int index = competition_tab; index <= mission_tab; ++index) {
        const double x = index == competition_tab ? placement.competition_x : placement.mission_x;
        const std::string tag(tabs[index].tag);
        // The button and its bevel are raised before the label, which is raised last and so stays
        // above them. The vertical positions come from the layout and are kept.
        for (const widget& part : {host().tab_button(index), find_child("bvl_" + tag)}) {
            part.set_position({x, part.rect().y}).set_width(placement.width);
            part.raise();
        }
        const widget label = find_child("lbl_" + tag);
        label.set_position({x + placement.label_x_offset, label.rect().y})
            .set_width(placement.width + placement.label_width_offset);
        label.raise();
    }
}

// Despite its name it creates nothing: it swaps the visibility of the two pages built in
// on_init_dialog. A name other than the mission page's shows the competition page. The hint goes
// first, so it doesn't linger over the other tab.
void research_competition_dlg::create_page(std::string_view page_name, const widget& /*page_container*/)
{
    set_visible_mission_hint(false);
    const bool is_mission = page_name == tabs[mission_tab].page_name;
    if (m_competition_page)
        m_competition_page->page_widget().set_visible(!is_mission);
    if (m_missions_page)
        m_missions_page->page_widget().set_visible(is_mission);
}

void research_competition_dlg::refresh_countdown() const
{
    const std::int64_t remaining = get_competition_remaining_time();
    find_child("timer_holder_widget").set_visible(remaining > 0);
    find_child("clover_btn").set_visible(remaining > 0);
    find_child("timer_widget").set_time(static_cast<double>(remaining));
}

// Called at opening and again on each due refresh, so both steps are latched by flags:
// std::exchange returns the old value and lets a step run once. The window has no way back from
// this state, even if the quest later reports time left.
void research_competition_dlg::enter_finished_state_if_due()
{
    if (get_competition_remaining_time() > 0)
        return;
    if (!std::exchange(m_is_mission_tab_hidden, true)) {
        // The competition tab is activated before the mission tab is hidden, otherwise the hidden
        // tab could stay the active one.
        host().activate_tab(competition_tab);
        host().set_tab_visible(mission_tab, false);
        const std::string tag(tabs[mission_tab].tag);
        for (const std::string& part : {tag, "bvl_" + tag, "lbl_" + tag})
            find_child(part).hide();
        if (m_missions_page)
            m_missions_page->page_widget().hide();
    }
    if (!std::exchange(m_is_competition_tab_widened, true)) {
        find_child("bvl_competition_tab").set_width(find_child("competition_tab").rect().width);
        find_child("lbl_competition_tab").set_width(find_child("competition_tab_label").rect().width);
    }
}

void research_competition_dlg::on_timer(millis tick)
{
    if (!host().attached())
        return;
    // The countdown and the finished state wait for the throttle, while the competition page
    // receives each tick and paces itself.
    if (m_refreshes.is_due(tick)) {
        refresh_countdown();
        enter_finished_state_if_due();
    }
    if (m_competition_page)
        m_competition_page->on_competition_page_timer(tick);
}

void research_competition_dlg::notify_callback(const notification& event)
{
    if (!m_competition_page)
        return;
    m_competition_page->top_notify_callback(event);
    // The page hears of the event even while the window is detached, but it follows a state change
    // just when the window is attached.
    if (event.is(events::country_state_changed) && host().attached())
        m_competition_page->follow_state_change();
}

void research_competition_dlg::refresh_clover_button()
{
    const additional_missions_manager* manager = get_add_mission_manager();
    if (!manager)
        return;
    child("clover_image")
        .set_texture_name(
            ui_utils::get_texture_name(manager->is_clover_active() ? "active_clover_btn" : "locked_clover_btn"));
}

void research_competition_dlg::on_clover_button()
{
    const additional_missions_manager* manager = get_add_mission_manager();
    if (!manager)
        return;
    if (manager->is_clover_active()) {
        framework().dialogs().show_message_box({.type = message_box_local_error,
            .dlg_title = tr("*CityCloverTitle", "Clover luck"),
            .dlg_text = tr("*CityCloverExists", "You already bought clover of luck"),
            .button_text = tr("*CityOKButton", "OK")});
        return;
    }
    set_visible_mission_hint(false);
    // The clover window gets a callback that redraws the button, since buying there changes what
    // is_clover_active returns and so the picture.
    show_dialog(clover_dlg_name, clover_dlg_params{guard([this] { refresh_clover_button(); })});
}

void research_competition_dlg::show_info() const
{
    const vorn_quest* quest = quests_processor().get_quest_by(m_quest_id);
    const research_help_config* help = quest ? &quest->facet<research_help_config>() : nullptr;
    // There are windows for three and for four plates. With another number of items, or without a
    // quest, the button does nothing.
    if (!help || (help->items.size() != 3 && help->items.size() != 4))
        return;
    info_dlg_params params{.m_title = get_client_string(help->title)};
    for (const research_help_config::item& item : help->items)
        params.m_vector_plates.push_back({"", get_client_string(item.text), item.image});
    show_dialog(help->items.size() == 3 ? info_dlg_3_cells : info_dlg_4_cells, std::move(params));
}

} // namespace city::competitions::research
