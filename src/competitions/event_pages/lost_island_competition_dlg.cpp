/*
 * Runs the window of a location event with three tabs: the event's quests, the top of the linked
 * competition, and a store or rewards page. on_init_dialog finds both quests, may hand over to a
 * promo window, and otherwise loads the pages and adds the tabs; on_post_init_dialog then fills
 * the counters and picks the tab. From there on_timer and notify_callback pass time and news to
 * the pages, each of which may be null. m_is_event_over selects the tab layout at opening, and
 * on_event_over sets it if time runs out while the window is open. end_dialog releases the pages
 * and the quest pointers.
 */
#include "competitions/event_pages/lost_island_competition_dlg.h"
#include "engine/ui/layout_markers.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/event_pages/event_quest_fields.h"
#include "competitions/event_pages/lost_island_info_dlg.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/windows.h"
#include "support/text.h"

namespace city::competitions {
namespace {

constexpr int window_theme_flags = theme_flag_close | theme_flag_info;
constexpr std::string_view santa_village_event = "santa_village_event";
constexpr std::string_view santa_countryside_event = "santa_countryside_event";
constexpr std::string_view mine_superclass = "mysterious_cave_base";

/// Of a cave object: the mine that it opens, and the event that it belongs to.
struct mine_facts {
    explicit mine_facts(json_view source)
        : mine_name(source["mine_name"].text()), event_name(source["event_name"].text())
    {
    }

    std::string mine_name;
    std::string event_name;
};

/// 0 is the toolkit's hidden counter, -1.
int shown_counter(int value)
{
    // Lets a count of 0 show no badge instead of a badge reading 0; a count of 3 passes through
    // unchanged.
    return value == 0 ? -1 : value;
}

} // namespace

dialog_init_arg lost_island_competition_dlg::get_dialog_init_arg()
{
    return tab_frame_markers(view());
}

// The steps depend on each other: the mine name and the pages need the event quest, and the tabs
// measure widgets that load_content brings in. Each early return leaves the window closed with no
// page loaded.
void lost_island_competition_dlg::on_init_dialog()
{
    const auto log_error = [this](std::string_view message) { errlog("[{}] {}", m_options.log_name, message); };
    if (!event_id) {
        log_error("[on_init_dialog] error: wrong event_id");
        return close();
    }
    m_event_quest = quests_processor().get_quest_by(*event_id);
    if (!m_event_quest) {
        log_error("[on_init_dialog] error: wrong event_quest");
        return close();
    }
    const event_link_updates* updates = get_event_link_updates(*event_id);
    if (updates) {
        m_target_room_id = updates->room_id;
        conlog("[{}] quest_update.competition_link_quest_id = {}", m_options.log_name,
            updates->competition_link_quest_id ? to_text(*updates->competition_link_quest_id) : "none");
        if (updates->competition_link_quest_id)
            m_competition_quest = quests_processor().get_quest_by(*updates->competition_link_quest_id);
    }
    // A quest without field updates, one without a link and a link to an unknown quest all end
    // here, since the top page is built from the competition quest's id.
    if (!m_competition_quest) {
        log_error("[on_init_dialog] error: wrong competition_quest");
        return close();
    }

    find_mine_name();
    // The option is a callable that may be unset; unset means that the rewards stay in.
    m_is_rewards_left_out = m_options.rewards_left_out && m_options.rewards_left_out();
    const std::int64_t remaining_time = get_quest_remaining_time(m_event_quest);
    m_is_event_over = remaining_time <= 0;
    // Decided before any content is loaded, so a window replaced by its promo builds no pages.
    if (open_promo_instead(remaining_time))
        return;

    framework().scene_view().cancel_tools();
    host().set_theme_flags(window_theme_flags);
    load_content(m_options.layout);
    host().center_dialog();
    custom_select_level = custom_select_level.value_or(0);

    load_pages();
    add_tabs();
}

void lost_island_competition_dlg::find_mine_name()
{
    // The first cave of the event wins. Without a match m_mine_name stays as it was, and the store
    // page is given that.
    for (const object_info* cave : framework().object_factory().get_object_info_by_superclass(mine_superclass)) {
        const auto& facts = cave->facet<mine_facts>();
        if (facts.event_name == m_event_quest->event) {
            m_mine_name = facts.mine_name;
            return;
        }
    }
}

bool lost_island_competition_dlg::open_promo_instead(std::int64_t remaining_time)
{
    // The promo's dialog name is stored per event, under the event id as the group. An event that
    // is over skips it and opens this window, where the top can still be seen.
    const std::string promo = framework().preferences().get_string(to_text(*event_id), "show_promo_window");
    if (promo.empty() || remaining_time <= 0)
        return false;
    conlog("[{}] [on_init_dialog] show promo dlg {}", m_options.log_name, promo);
    close();
    const window opened = create_dialog(promo);
    // Still true when the promo could not be created: this window is already closed, so
    // on_init_dialog must not go on.
    if (!opened)
        return true;
    // The event id has to be handed over before do_modal, which runs the promo.
    if (auto* params = opened.scripting_object<event_id_param>())
        params->event_id = *event_id;
    opened.do_modal();
    return true;
}

// Pages.

event_page_context lost_island_competition_dlg::page_context(callback counter)
{
    return {host(), *event_id, custom_select_level.value_or(0), page.value_or(""), std::move(counter)};
}

std::unique_ptr<event_page> lost_island_competition_dlg::load_page(
    std::string_view module, const event_page_args& args, callback counter)
{
    std::unique_ptr<event_page> loaded = create_event_page(module);
    // A page that refuses its data is dropped, so a null page stands both for an unknown module
    // and for a failed init. Code that uses the pages has to test for null.
    if (loaded && !loaded->init(page_context(std::move(counter)), args))
        loaded.reset();
    return loaded;
}

void lost_island_competition_dlg::load_pages()
{
    const event_window_pages& modules = m_options.pages;
    const std::string& events_module = is_two_level_event() ? modules.two_level_events : modules.events;
    m_events_page = load_page(events_module, {.tag = tab(events_tab).page_name, .event_quest = m_event_quest}, nullptr);

    // The top page stays even when its data are not there yet: it waits for the top.
    m_top_page = create_event_page(modules.top);
    if (m_top_page)
        m_top_page->init(page_context([this] { update_top_page(); }),
            {.tag = tab(top_tab).page_name,
                .event_quest = m_event_quest,
                .competition_quest_id = m_competition_quest->id,
                .winter_look = is_new_year_event()});

    if (m_options.third_tab_is_rewards) {
        // When the rewards are left out, m_store_page stays null while its tab is still added;
        // update_rewards_page clears the badge for that case.
        if (!m_is_rewards_left_out)
            m_store_page = load_page(modules.rewards, {.tag = tab(store_tab).page_name, .event_quest = m_event_quest},
                [this] { update_rewards_page(); });
    } else if (is_santa_village_event())
        m_store_page = load_page(modules.rewards, {.tag = tab(store_tab).page_name, .event_quest = m_event_quest},
            [this] { update_rewards_page(); });
    else
        m_store_page = load_page(modules.store,
            {.tag = tab(store_tab).page_name, .event_quest = m_event_quest, .mine_name = m_mine_name}, nullptr);
}

// Tabs.

const event_window_tab& lost_island_competition_dlg::tab(int index) const
{
    // In the santa village event the third tab describes rewards instead of a store. Page names,
    // tags and captions must be read through here, or comparisons with the third tab's name would
    // miss in that event.
    return index == store_tab && is_santa_village_event() && !m_options.third_tab_is_rewards ? m_options.rewards_tab
                                                                                             : m_options.tabs.at(index);
}

void lost_island_competition_dlg::add_tabs()
{
    const double width = find_child(m_is_event_over ? "max_tab_width" : "tab_width").rect().width;
    for (int index = events_tab; index <= store_tab; ++index) {
        const event_window_tab& added = tab(index);
        const std::string caption = index == top_tab ? top_tab_caption() : tr(added.caption_key, added.default_caption);
        host().add_tab(caption, added.page_name, added.style);
    }
    const widget shift = find_child("tab_shift");
    // The width left for two tabs once the gap is taken out: 300 with a shift of 20 gives 140
    // each. A layout without tab_shift has no gap.
    const double half_width = (width - (shift ? shift.rect().width : 0)) / 2;
    for (int index = events_tab; index <= store_tab; ++index) {
        // The tag is what find_child later uses to hide or move the tab, so it must be set for
        // tabs of zero width too.
        host().set_tab_tag(index, tab(index).tag);
        // A running event gives the three tabs equal width. Once it is over, the events tab gets
        // 0, and the rest goes to the top and rewards tabs in halves, or to the top tab alone.
        if (!m_is_event_over)
            host().set_tab_width(index, width);
        else if (m_options.third_tab_is_rewards)
            host().set_tab_width(index, index == events_tab ? 0 : half_width);
        else
            host().set_tab_width(index, index == top_tab ? width : 0);
    }
}

std::string lost_island_competition_dlg::top_tab_caption() const
{
    // An event without its own caption string falls through to the tab's usual caption.
    if (m_is_event_over && m_options.names_top_tab_after_event && !m_competition_quest->event.empty())
        if (std::string caption = get_client_string(m_competition_quest->event + ":caption"); !caption.empty())
            return caption;
    return tr(tab(top_tab).caption_key, tab(top_tab).default_caption);
}

void lost_island_competition_dlg::on_post_init_dialog()
{
    update_top_page();
    update_rewards_page();
    activate_default_tab();
    show_alert_on_top_tab();

    // The page and room are read at the click, so the info window matches the tab that is open
    // then. An info_action in the options replaces the default window.
    child("info_button").set_action([this] {
        if (m_options.info_action)
            m_options.info_action(m_target_room_id, m_current_page);
        else
            info_button_action_callback(m_target_room_id, m_current_page, is_santa_village_event());
    });
    update_event_timer();
}

void lost_island_competition_dlg::activate_default_tab()
{
    int shown = events_tab;
    // An event that is over opens on the top whatever page was asked for. An unset or unknown page
    // leaves the events tab.
    if (m_is_event_over || page == tab(top_tab).page_name)
        shown = top_tab;
    else if (page == tab(store_tab).page_name)
        shown = store_tab;
    host().activate_tab(shown);
}

void lost_island_competition_dlg::show_alert_on_top_tab()
{
    const auto& link = competition_scripting().get_competition_link_quest_data();
    if (!link.active_main_event_id || !m_top_page)
        return;
    const std::string group = fmt::format("competition_link_quest_{}", *link.active_main_event_id);
    const vorn_quest* competition = m_top_page->competition_event_quest();
    // The mark needs a started competition and a flag not yet set in the preferences; the flag is
    // kept per main event, so a new event can show its mark again.
    if (!framework().preferences().get_bool(group, "alert_icon_shown") && competition && competition->started)
        host().set_tab_alert(top_tab, "!");
}

void lost_island_competition_dlg::create_page(std::string_view page_name, const widget& /*page_container*/)
{
    // Tab widths for an event that is over were set by add_tabs, so with a rewards tab it is
    // enough to hide the events tab; the other case also lays the tabs out again.
    if (m_is_event_over && m_options.third_tab_is_rewards)
        hide_events_tab();
    else if (m_is_event_over)
        hide_events_and_store_tabs();

    const bool is_events = page_name == tab(events_tab).page_name;
    const bool is_top = page_name == tab(top_tab).page_name;
    const bool is_store = page_name == tab(store_tab).page_name;
    // A page name that belongs to none of the three tabs leaves the shown page alone, but is still
    // recorded as the current one.
    if (is_events || is_top || is_store) {
        set_page_shown(m_events_page, is_events);
        set_page_shown(m_store_page, is_store);
        set_page_shown(m_top_page, is_top);
    }
    m_current_page = std::string(page_name);
}

void lost_island_competition_dlg::hide_events_and_store_tabs()
{
    for (const int index : {events_tab, store_tab}) {
        host().set_tab_visible(index, false);
        find_child(tab(index).tag).hide();
    }
    layout_tabs(1);
}

void lost_island_competition_dlg::hide_events_tab()
{
    host().set_tab_visible(events_tab, false);
    find_child(tab(events_tab).tag).hide();
}

void lost_island_competition_dlg::layout_tabs(int visible_count)
{
    const widget events = find_child(tab(events_tab).tag);
    if (!events)
        return;
    // The events tab's place is the starting point, so the top tab moves into the space that the
    // hidden events tab leaves.
    rectangle rect = events.rect();
    const widget shift = find_child("tab_shift");
    const double gap = shift ? shift.rect().width : 0;
    // With a maximum of 300 and a gap of 20, two tabs get 140 each and a single one 280. Without
    // max_tab_width the events tab's own width is kept.
    if (const widget max_width = find_child("max_tab_width"))
        rect.width = (max_width.rect().width - gap) / visible_count;

    const auto place = [this](int index, const rectangle& at) {
        const std::string tag = tab(index).tag;
        // A tab consists of three widgets named after its tag, which must move together to stay
        // aligned.
        for (const std::string& part : {tag, "bvl_" + tag, "lbl_" + tag})
            find_child(part).set_rect(at);
        if (!m_options.moves_tab_badges)
            return;
        const widget badge = host().get_tab_notification_widget(index);
        // Three quarters of the badge lie within the tab: at a width of 140 a 40-wide badge starts
        // at 110 and reaches 10 past the edge.
        badge.set_position({at.width - badge.rect().width * 3 / 4, badge.rect().y});
    };
    place(top_tab, rect);
    rect.x += rect.width + gap;
    // Placed even when one tab is visible; the store tab then lies beyond the top tab and relies
    // on having been hidden.
    place(store_tab, rect);
}

// The event's time.

void lost_island_competition_dlg::on_timer(millis tick)
{
    if (!host().attached())
        return;
    if (!m_timer.is_due(tick))
        return;
    run_timer_pass(tick);
}

void lost_island_competition_dlg::run_timer_pass(millis tick)
{
    // The event's end is handled first, so the pages get their tick with the tabs already
    // switched.
    update_event_timer();
    if (m_top_page)
        m_top_page->on_page_timer(tick);
    if (m_events_page)
        m_events_page->on_page_timer(tick);
    if (m_store_page)
        m_store_page->on_page_timer(tick);
}

void lost_island_competition_dlg::update_event_timer()
{
    const std::int64_t remaining_time = get_quest_remaining_time(m_event_quest);
    // The flag makes the change happen once, though the remaining time stays at or below 0 on each
    // later pass.
    if (!m_is_event_over && remaining_time <= 0)
        on_event_over();
    child("timer_holder_widget").set_visible(remaining_time > 0);
    child("timer_widget").set_time(static_cast<double>(remaining_time));
}

void lost_island_competition_dlg::on_event_over()
{
    const window front = framework().windows().get_active_modal_dialog();
    // Closes another dialog that stands in front, since it may belong to the event that has just
    // ended; the tag comparison keeps this window from ending itself.
    if (front && front.tag() != host().tag())
        front.end_dialog();
    // Set before the tab calls below, so that create_page takes its branch for an event that is
    // over if it runs during them.
    m_is_event_over = true;

    // Moves off the events page before its tab is hidden, so the player is not left on a page
    // without a tab.
    if (m_events_page && m_events_page->is_shown())
        host().activate_tab(top_tab);
    hide_events_tab();
    if (m_options.third_tab_is_rewards) {
        layout_tabs(2);
        host().activate_tab(top_tab);
        if (m_top_page)
            m_top_page->show();
        return;
    }

    // A player who is in the store when the event ends keeps that page and its tab; otherwise the
    // tab goes and the top takes the whole width.
    const bool is_store_shown = m_store_page && m_store_page->is_shown();
    if (m_store_page && !is_store_shown) {
        host().set_tab_visible(store_tab, false);
        find_child(tab(store_tab).tag).hide();
        layout_tabs(1);
    } else {
        layout_tabs(2);
    }

    if (m_top_page) {
        m_top_page->show();
        if (is_store_shown)
            m_top_page->hide();
    }
}

// Counters.

void lost_island_competition_dlg::update_top_page()
{
    if (!m_top_page)
        return;
    // No count and a count of 0 both end as -1, which clears the badge.
    host().set_tab_notification(top_tab, shown_counter(m_top_page->tab_counter().value_or(-1)));
}

void lost_island_competition_dlg::update_rewards_page()
{
    if (!m_store_page) {
        if (m_options.third_tab_is_rewards)
            host().set_tab_notification(store_tab, -1);
        return;
    }
    // Without a count the badge stays as it is, unlike the top tab's, which is cleared.
    if (const auto count = m_store_page->tab_counter())
        host().set_tab_notification(store_tab, shown_counter(*count));
}

void lost_island_competition_dlg::notify_callback(const notification& event)
{
    // The window belongs to the room it was opened in, so a change of room closes it before any
    // page hears of it.
    if (event.is(events::country_room_changed))
        return close();
    if (event.is(events::country_state_changed) && m_store_page)
        m_store_page->page_notify(event);
    // The quests ask a level, which a refusal, a command run again or an outside change may move.
    if (event.is(events::country_level_changed) && m_events_page)
        m_events_page->page_notify(event);
    // Other news from the same provider stops here, so the pages get only the country news passed
    // on above.
    if (event.provider_id == events::country_room_changed.provider)
        return;
    if (m_events_page)
        m_events_page->page_notify(event);
    if (m_top_page)
        m_top_page->page_notify(event);
}

void lost_island_competition_dlg::end_dialog()
{
    m_events_page.reset();
    // The top and store pages are cleared while they still exist and only then destroyed; the
    // quest pointers are dropped last, after the pages that were given them.
    if (m_top_page)
        m_top_page->clear();
    m_top_page.reset();
    if (m_store_page)
        m_store_page->clear();
    m_store_page.reset();
    m_event_quest = nullptr;
    m_competition_quest = nullptr;
}

// Event kinds.

bool lost_island_competition_dlg::is_two_level_event() const
{
    const vorn_quest_event* event = quests_processor().get_event_by_name(m_event_quest->event);
    // Exactly two sub-events make a two-level event; one, three or an unknown event name do not.
    // The event quest must be set, as it is read without a check.
    return event && facts_of_event(*event).quest_ids.size() == 2;
}

bool lost_island_competition_dlg::is_santa_village_event() const
{
    // Tolerates a missing event quest, so tab() can be called when none is set.
    return m_event_quest && m_event_quest->event == santa_village_event;
}

bool lost_island_competition_dlg::is_new_year_event() const
{
    // Any two-level event counts as a new year one too, whatever its name, and gets the winter
    // look on the top page.
    return is_two_level_event() || is_santa_village_event() || m_event_quest->event == santa_countryside_event;
}

} // namespace city::competitions
