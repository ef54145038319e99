/*
 * Runs the New Year competition window from its opening to the end of the countdown. The opener
 * looks up the competition and fills the parameters; on_init_dialog then either hands over to a
 * promo window or loads the three pages and adds their tabs, and on_post_init_dialog fills the
 * counters and picks the first tab. After that, timer passes and notifications go on to the events
 * and top pages, while update_timer takes tabs away once the time is up. Pages have to be loaded
 * before tabs are added, because the rewards count decides whether the rewards tab is built. A
 * null m_competition_quest means that the start did not succeed, and the tabs and the countdown
 * are then left alone.
 */
#include "events/new_year_2017/new_year_2017_competition_dlg.h"

#include "events/new_year_2017/new_year_2017_promo_dlg.h"

#include "engine/competitions/city_competition_controller.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/map/uber_buildings.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/layout_markers.h"
#include "engine/ui/windows.h"
#include "support/text.h"
#include "ui_common/info_dlg_params.h"

namespace city::new_year_2017 {
namespace {

constexpr int window_theme_flags = theme_flag_close | theme_flag_info;
constexpr int later_tab_style = 2;
constexpr std::string_view events_page_name = "events";
constexpr std::string_view rewards_page_name = "rewards";
constexpr std::string_view top_page_name = "top";

void log_error(std::string_view text)
{
    errlog("[{}] {}", new_year_2017_competition_dlg_name, text);
}

/// 0 is the toolkit's hidden counter, -1.
int shown_counter(int value)
{
    return value == 0 ? -1 : value;
}

} // namespace

dialog_init_arg new_year_2017_competition_dlg::get_dialog_init_arg()
{
    return tab_frame_markers(view());
}

void new_year_2017_competition_dlg::on_init_dialog()
{
    // The opener has to set the id before the window starts. Past this check open_promo_instead
    // and load_page dereference it without testing it again.
    if (!competition_event_id) {
        log_error("[on_init_dialog] error: wrong competition_event_id");
        return close();
    }
    if (open_promo_instead())
        return;

    framework().scene_view().on_tools_toolbar_button("cancel_button");
    host().set_theme_flags(window_theme_flags);
    load_content(new_year_2017_competition_dlg_name);
    host().center_dialog();

    const competition_info* record = competition_manager().get_competition(*competition_event_id);
    // From here on a failure leaves the window open with its content but without pages or tabs.
    // m_competition_quest stays null, so on_post_init_dialog and update_timer skip their work, and
    // create_page stops at the missing top page.
    if (!record) {
        log_error("[on_init_dialog] error: wrong competition_info");
        return;
    }
    m_competition_quest = record->quest_event_base;
    if (!m_competition_quest) {
        log_error("[on_init_dialog] error: wrong competition_quest");
        return;
    }
    // When the time is already up the quests tab is never added, m_events_tab_index stays empty,
    // and the expiry branch of update_timer has nothing left to do.
    m_need_hide_event_page = quest_api::get_quest_remaining_time(*m_competition_quest) <= 0;
    // The layout's tab_width widget serves as a measure. Without it m_tab_width stays 0 and
    // add_tabs sets no widths.
    if (const widget width = find_child("tab_width"))
        m_tab_width = width.rect().width;
    custom_select_level = custom_select_level.value_or(0);

    load_pages();
    // The count is known only after load_pages, hence the order. A page that gives no count reads
    // as -1, not 0, so its tab is kept; only a definite 0 after the end hides it.
    if (m_need_hide_event_page && m_rewards_page && m_rewards_page->tab_counter().value_or(-1) == 0)
        m_need_hide_rewards_page = true;
    add_tabs();
    update_timer();
}

// Returns true when the start has to stop, which includes a promo window that could not be
// created: this window has been closed by then.
bool new_year_2017_competition_dlg::open_promo_instead()
{
    const std::string promo = framework().preferences().get_string(to_text(*competition_event_id), "show_promo_window");
    if (promo.empty())
        return false;
    conlog("[{}] [on_init_dialog] show promo dlg {}", new_year_2017_competition_dlg_name, promo);
    close();
    const window opened = create_dialog(promo);
    if (!opened)
        return true;
    // A promo window takes either the event and the tree room or the event alone, depending on the
    // parameter type it offers. The values have to be in place before do_modal runs it.
    if (auto* params = opened.scripting_object<new_year_2017_promo_params>()) {
        params->event_id = *competition_event_id;
        params->room_id = new_year_2017_tree_room_id;
    } else if (auto* event = opened.scripting_object<competitions::event_id_param>()) {
        event->event_id = *competition_event_id;
    }
    opened.do_modal();
    return true;
}

// Pages.

std::unique_ptr<competitions::event_page> new_year_2017_competition_dlg::load_page(
    std::string_view module, std::string_view page_name, callback counter)
{
    // Null when the module yields no page; the code that uses the pages checks for that.
    std::unique_ptr<competitions::event_page> loaded = competitions::create_event_page(module);
    if (!loaded)
        return nullptr;
    competitions::event_page_context context{.dialog = host(),
        .event_id = *competition_event_id,
        .custom_select_level = static_cast<int>(custom_select_level.value_or(0)),
        .page = std::string(page_name),
        .update_counter = std::move(counter)};
    const competitions::event_page_args args{.tag = std::string(page_name),
        .event_quest = m_competition_quest,
        .competition_quest_id = *competition_event_id};
    // A page without a widget stays, so that its tab is still built; switching skips it.
    loaded->init(std::move(context), args);
    return loaded;
}

void new_year_2017_competition_dlg::load_pages()
{
    // The events page gets no counter callback, so its tab never receives a notification number
    // here. The other two callbacks may run while their page is still loading: the member is
    // assigned only after load_page returns, so the update methods see null and leave.
    m_events_page = load_page(m_modules.events, events_page_name, nullptr);
    m_rewards_page = load_page(m_modules.rewards, rewards_page_name, [this] { update_rewards_page(); });
    m_top_page = load_page(m_modules.top, top_page_name, [this] { update_top_page(); });
}

// Tabs.

void new_year_2017_competition_dlg::add_tabs()
{
    // Collects the indexes of the tabs really added, so that the common width is not applied to
    // one that was left out.
    std::vector<int> built;
    if (!m_need_hide_event_page) {
        m_events_tab_index = host().add_tab(tr("*CityNewYearEventsTab", "Quests"), events_page_name);
        host().set_tab_tag(*m_events_tab_index, "events_tab");
        built.push_back(*m_events_tab_index);
    }
    if (!m_need_hide_rewards_page) {
        m_rewards_tab_index =
            host().add_tab(tr("*CityNewYearRewardsTab", "Rewards"), rewards_page_name, later_tab_style);
        host().set_tab_tag(*m_rewards_tab_index, "rewards_tab");
        built.push_back(*m_rewards_tab_index);
    }
    // The top tab is added in every case, which is why its index is a plain int while the other
    // two are optional.
    m_top_tab_index = host().add_tab(tr("*CityNewYearTopTab", "Top"), top_page_name, later_tab_style);
    host().set_tab_tag(m_top_tab_index, "top_tab");
    built.push_back(m_top_tab_index);
    if (m_tab_width > 0)
        for (const int index : built)
            host().set_tab_width(index, m_tab_width);
}

void new_year_2017_competition_dlg::on_post_init_dialog()
{
    if (m_competition_quest) {
        // The counters wait until the tabs exist, since they are written by tab index.
        update_rewards_page();
        update_top_page();
        activate_first_shown_tab();
    }
    find_child("info_button").set_action([] { info_button_action_callback(); });
}

void new_year_2017_competition_dlg::activate_first_shown_tab()
{
    // Both tests are needed: update_timer already runs within on_init_dialog and may hide a tab
    // that was added just before, which leaves an index that is set but must not be opened.
    if (m_events_tab_index && !m_need_hide_event_page)
        host().activate_tab(*m_events_tab_index);
    else if (m_rewards_tab_index && !m_need_hide_rewards_page)
        host().activate_tab(*m_rewards_tab_index);
    else
        host().activate_tab(m_top_tab_index);
}

void new_year_2017_competition_dlg::create_page(std::string_view page_name, const widget& /*page_container*/)
{
    // The top page is required for every switch, also for one to the quests or the rewards,
    // because it is hidden first whichever page comes next.
    if (!m_top_page) {
        log_error("[create_page] no widget top_page");
        return;
    }
    m_top_page->hide();
    // Hides the tab widgets again at each switch, in step with the flags that update_timer sets.
    if (m_need_hide_event_page)
        find_child("events_tab").hide();
    if (m_need_hide_rewards_page)
        find_child("rewards_tab").hide();

    const bool is_events = page_name == events_page_name;
    const bool is_rewards = page_name == rewards_page_name;
    const bool is_top = page_name == top_page_name;
    if (!is_events && !is_rewards && !is_top)
        return;
    competitions::set_page_shown(m_events_page, is_events);
    competitions::set_page_shown(m_rewards_page, is_rewards);
    // Showing the top page makes it the active one, and fills it the first time.
    competitions::set_page_shown(m_top_page, is_top);
}

// Counters.

void new_year_2017_competition_dlg::update_rewards_page()
{
    if (!m_rewards_page || !m_rewards_tab_index)
        return;
    // A missing count leaves the number on the tab as it is. The top tab differs: there a missing
    // count is taken as 0 and clears the number. A count of 3 is shown as 3.
    if (const auto count = m_rewards_page->tab_counter())
        host().set_tab_notification(*m_rewards_tab_index, shown_counter(*count));
}

void new_year_2017_competition_dlg::update_top_page()
{
    if (!m_top_page)
        return;
    host().set_tab_notification(m_top_tab_index, shown_counter(m_top_page->tab_counter().value_or(0)));
}

// The competition's time.

std::int64_t new_year_2017_competition_dlg::get_competition_remaining_time() const
{
    // 0 stands for a competition that is not running. Past the end date the result turns negative:
    // with an end at 1000, server time 940 gives 60 and 1010 gives -10, so callers compare with <=
    // 0.
    if (!m_competition_quest || !m_competition_quest->started || m_competition_quest->completed)
        return 0;
    return m_competition_quest->end_date_time - game().get_server_time_sec();
}

void new_year_2017_competition_dlg::on_timer(millis tick)
{
    if (!host().attached()) {
        warnlog("[{}] [on_timer] the dialog is gone", new_year_2017_competition_dlg_name);
        return;
    }
    if (!m_timer.is_due(tick))
        return;
    // Runs before the pages get their pass, so the tabs already match the remaining time by then.
    // The rewards page gets no timer pass.
    update_timer();
    if (m_top_page)
        m_top_page->on_page_timer(tick);
    if (m_events_page)
        m_events_page->on_page_timer(tick);
}

void new_year_2017_competition_dlg::update_timer()
{
    if (!m_competition_quest)
        return;
    const std::int64_t remaining = get_competition_remaining_time();
    // The flag makes this a one-time step; without it each later pass would pull the player back
    // to the top tab.
    if (!m_need_hide_event_page && remaining <= 0) {
        m_need_hide_event_page = true;
        if (m_events_tab_index)
            host().set_tab_visible(*m_events_tab_index, false);
        host().activate_tab(m_top_tab_index);
        find_child("events_tab").hide();
    }
    // Tested on every pass after the end, so the tab goes when the last waiting reward is taken,
    // even if that is long after the quests tab went. An unknown count, -1, keeps it.
    if (!m_need_hide_rewards_page && remaining <= 0 && m_rewards_page &&
        m_rewards_page->tab_counter().value_or(-1) == 0) {
        m_need_hide_rewards_page = true;
        if (m_rewards_tab_index) {
            host().set_tab_visible(*m_rewards_tab_index, false);
            // Relies on add_tabs adding the top tab directly after the rewards tab; a tab put
            // between them would be opened instead.
            host().activate_tab(*m_rewards_tab_index + 1);
        }
        find_child("rewards_tab").hide();
    }
    // The holder is hidden as soon as nothing remains, and the label is held at 0 so that it never
    // gets a negative time.
    const widget holder = find_child("timer_holder_widget").set_visible(remaining > 0);
    holder.find_child("timer_date_time_label").set_time(static_cast<double>(std::max<std::int64_t>(remaining, 0)));
}

// Notifications.

void new_year_2017_competition_dlg::notify_callback(const notification& event)
{
    if (m_events_page)
        m_events_page->page_notify(event);
    if (m_top_page)
        m_top_page->page_notify(event);
}

// Travel.

bool focus_final_stage(std::string_view superclass)
{
    for (const object_info* info : framework().object_factory().get_object_info_by_superclass(superclass)) {
        const object_info* final_stage = find_final_building_object(*info);
        if (!final_stage)
            continue;
        const game_object* found = misc_functions::find_object_on_field(final_stage->type_name);
        if (found)
            framework().scene_view().focus_on_object(*found, true);
        // Returns from within the loop on purpose of the rule "first type with a final stage":
        // later types are not tried, even when this stage is not on the field.
        return found != nullptr;
    }
    return false;
}

void go_to_tree_room(const window& dialog, callback on_arrival)
{
    // Holds its own copies of the window handle and the callback, because the travel may finish
    // after this function has returned.
    const auto arrive = [dialog, on_arrival = std::move(on_arrival)] {
        call_if_set(on_arrival);
        dialog.end_dialog();
    };
    // Already in the room, so on_arrival runs before this function returns and other modal windows
    // stay open.
    if (game().room_id == new_year_2017_tree_room_id)
        return arrive();
    framework().windows().close_all_modals();
    // By the arrival the window has ended with the others; it is told to end only in case it has not.
    framework().rooms_api().goto_room(
        new_year_2017_tree_room_id, 0, [] {}, arrive, [] {}, false);
}

// The info window.

void info_button_action_callback()
{
    info_dlg_params params;
    // The title is translated here, while the plates are handed over as key and English text.
    params.m_title = tr("*CityNewYearLocationTitle", "Snowville");
    params.m_indicator_type = indicator_type_orange;
    params.m_vector_plates = {
        {"*CityNewYear2017InfoText1", "Explore Santa's Stash", "new_year_2017_info_1"},
        {"*CityNewYear2017InfoText2", "Find the tools and Christmas tree decorations", "new_year_2017_info_2"},
        {"*CityNewYear2017InfoText3", "Clears the building by using tools", "new_year_2017_info_3"},
        {"*CityNewYear2017InfoText4", "Decorate Christmas tree and win the competition!", "new_year_2017_info_4"},
    };
    show_dialog(info_dlg_4_cells, std::move(params));
}

// The opener.

void show_new_year_2017_competition_dlg::show_action()
{
    // A parameter that is not a number gives no quest: the storage check is skipped and the window
    // opens with level 0.
    const auto quest_id = to_integer(custom_action_param);
    if (const vorn_quest* quest = quest_id ? quests_processor().get_quest_by(*quest_id) : nullptr;
        quest && quest->completed) {
        framework().dialogs().show_storage_dialog();
        return;
    }
    const competition_info* record = competition_manager().get_competition(new_year_2017_competition_id);
    // The controller below is built from the quest, so without a record or its quest nothing
    // opens.
    if (!record || !record->quest_event_base)
        return;
    new_year_2017_competition_params params;
    params.competition_top_controller =
        std::make_shared<city_competition_top_dlg_controller>(*record->quest_event_base);
    params.competition_event_id = new_year_2017_competition_id;
    // The event id is the fixed competition; the quest id of the action only tells the quests tab
    // which sub-event to select.
    params.custom_select_level = quest_id.value_or(0);
    show_dialog(new_year_2017_competition_dlg_name, std::move(params));
}

void register_new_year_2017_competition(engine& host)
{
    host.modules().add<new_year_2017_competition_dlg>(new_year_2017_competition_dlg_name);
    // The same name serves twice, for the script module and for the custom action that opens it.
    host.modules().add<show_new_year_2017_competition_dlg>(show_new_year_2017_competition_dlg_name);
    add_custom_action_opener(host, show_new_year_2017_competition_dlg_name);
}

} // namespace city::new_year_2017
