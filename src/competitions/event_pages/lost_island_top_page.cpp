/*
 * Runs the leaderboard tab of an event window through three phases: a countdown before the
 * competition starts, a live table while it runs, and a results view once time is up. init_page
 * builds the widgets, show picks the phase each time the tab is displayed, and page_notify fills
 * the table when a new top arrives. These paths share m_competition_data, which get_data refreshes
 * from the scripting manager. Code that fills the table dereferences that record unchecked, so
 * get_data has to return true first.
 */
#include "competitions/event_pages/lost_island_top_page.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/competition_utils.h"
#include "competitions/contest/contest_utils.h"
#include "competitions/event_pages/event_quest_fields.h"
#include "core/city_utils.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/competitions/competition_config.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/device.h"
#include "engine/platform/networks.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/quests/quest_windows.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "support/text.h"

namespace city::competitions {
namespace {

constexpr int new_snowville_room_id = 104;
// Rooms with an id below this get the large prize places while results are being calculated: room
// 99 does, room 104 does not.
constexpr int first_event_room_id = 100;
constexpr int competition_tab = 1;
constexpr int win_place_count = 3;
constexpr double tablet_table_height = 412;
constexpr std::string_view christmas_tree_tag = "ny2018_christmas_tree";

/// Of the contest configuration: where its go-to button leads.
struct competition_goto_target {
    // The room is optional: when the configuration has none, on_goto_button_action falls back to
    // the Tarvelund room.
    explicit competition_goto_target(json_view source)
        : button_go_room(source["button_go_room"].as_integer()), button_go_tag(source["button_go_tag"].text())
    {
    }

    std::optional<std::int64_t> button_go_room;
    std::string button_go_tag;
};

// The tag serves as both arguments of the lookup. When no object is found, the view stays where it
// is.
void focus_to_main_object(std::string_view tag)
{
    if (const auto found = city_utils::fast_move_logic(tag, tag))
        framework().scene_view().focus_on_object(found->game_object, true);
}

} // namespace

// The first lambda runs during construction and reads m_look, so m_look has to stay declared
// before m_table in the class: members are initialised in declaration order. Inside that lambda,
// `look` is the table's own look and hides the constructor argument, which has already been moved
// from.
lost_island_top_page::lost_island_top_page(event_top_page_look look)
    : m_look(std::move(look)),
      m_table(
          [this] {
              top_table_look look = contest::contest_top_table_look(
                  "lost_island_top_cell", fmt::format("[{}:create_cell] ", m_look.page_name));
              look.visit = [this](const top_list_row& row) { visit_player(row); };
              look.centres_past_min_points_row_only = m_look.centres_past_min_points_row_only;
              return look;
          }(),
          [this] {
              // Evaluated when the table asks, not at construction, so it follows later changes of
              // the record and of the clock.
              return m_competition_data && m_competition_data->owner.calculated && get_main_event_remaining_time() <= 0;
          })
{
}

// Initialisation.

widget lost_island_top_page::init_page(const event_page_args& args)
{
    m_main_event = args.event_quest;
    // The lookup may yield null, so uses of this pointer test it first.
    m_competition_event_quest = quests_processor().get_quest_by(args.competition_quest_id);
    m_snowville_event = args.winter_look;
    // The helpers called below reach the widgets through page_widget(), so the page has to be
    // created before them.
    const widget page = create_page_widget(m_look.layout, args.tag);

    show_table_area(is_top_requested() || (m_competition_event_quest && m_competition_event_quest->completed));
    page.child("goto_button").set_action([this] { on_goto_button_action(); });
    if (m_snowville_event) {
        page.child("lost_island_icon").hide();
        page.child("new_year_icon").show();
    }
    update_win_places(false);

    // Without a valid top the page is still returned with its button and prize places working;
    // page_notify fills the table once a top is received.
    if (!get_data())
        return page;
    set_min_progress_reward_position();
    m_competition_table = list_widget(page.find_child("competition_table"));
    if (!m_competition_table)
        return page;
    fill_table();
    return page;
}

std::int64_t lost_island_top_page::get_main_event_remaining_time() const
{
    // Zero or less means that the main event is over, which is how the completion methods below
    // read it.
    return get_quest_remaining_time(m_main_event);
}

bool lost_island_top_page::is_top_requested() const
{
    const competition_slot slot = competition_scripting().get_factories_competition_data();
    // All three must hold: the competition quest has started, a record exists, and its request has
    // been sent.
    return m_competition_event_quest && m_competition_event_quest->started && slot && slot->post_request_sent;
}

// Replaces the shared record even when it then returns false. True means that the record has a top
// and that the configuration knows the owner's league.
bool lost_island_top_page::get_data()
{
    m_competition_data = competition_scripting().get_factories_competition_data();
    // The table reads its rows from the record that was read last, as a top without rows when it has none.
    m_table.keep_rows_of(m_competition_data);
    if (!m_competition_data || !m_competition_data->top) {
        log_error("get_data", "competition_data not valid");
        return false;
    }
    const competition_config* config = get_factories_competition_config();
    if (!config)
        return false;
    const std::int64_t league = m_competition_data->owner.league;
    const auto& leagues = config->competition_league_item_list;
    // The league counts from zero, so league 2 needs at least three entries: with two, 2 < 3 holds
    // and the data is refused.
    if (leagues.empty() || static_cast<std::int64_t>(leagues.size()) < league + 1) {
        log_error("get_data", "not valid data from city_items.bin");
        return false;
    }
    // A long enough list does not prove that this league can be found in it, so it is looked up as
    // well.
    if (!config->find_league(m_competition_data->owner.league)) {
        log_error("get_data", "not valid data from get_competition_league_item_list by index = {}", league + 1);
        return false;
    }
    return true;
}

void lost_island_top_page::set_min_progress_reward_position()
{
    m_table.set_slot(m_competition_data);
}

void lost_island_top_page::fill_table()
{
    m_competition_table.set_delegate(m_table.cells());
    m_competition_table.update_content();
    // Centring comes after the update, as it needs the rows in place. The owner's rating id picks
    // the row.
    m_table.center_on_row(m_competition_table, m_competition_data->owner.rating_id);
}

void lost_island_top_page::show_table_area(bool shown) const
{
    // The table and the waiting panel share one flag, so exactly one of them is set visible.
    page_widget().child("bevels").set_visible(shown);
    page_widget().child("bevel_waiting").set_visible(!shown);
}

// Showing.

void lost_island_top_page::show()
{
    page_widget().show();
    if (!is_top_requested())
        return write_start_text();

    competition_utils::report_top_network_state();
    const bool is_loaded = competition_scripting().get_competition_network_error() == e_success;
    const auto& link = competition_scripting().get_competition_link_quest_data();
    // The alert counts as seen only if the last network exchange succeeded. It is stored per
    // event, so event 7 uses the key "competition_link_quest_7" and a later event starts with its
    // own.
    if (is_loaded && link.active_main_event_id) {
        framework().preferences().set_bool(
            fmt::format("competition_link_quest_{}", *link.active_main_event_id), "alert_icon_shown", true);
        dialog().set_tab_alert(competition_tab, "");
    }
    // These two calls test opposite values of `calculated`, so at most one acts: the waiting tape
    // before the results are in, the player's reward after.
    set_complete_competition_by_time();
    set_complete_competition_by_time_calculated();
}

void lost_island_top_page::set_complete_competition_by_time()
{
    if (get_main_event_remaining_time() > 0 || !m_competition_data || m_competition_data->owner.calculated)
        return;
    dialog().child("calculation_tape").show();
    std::string text;
    // The event's own text comes first: an event named "abc" looks up "abc:wait". The general text
    // covers a missing quest, an unnamed event or an empty result.
    if (m_competition_event_quest && !m_competition_event_quest->event.empty())
        text = get_client_string(m_competition_event_quest->event + ":wait");
    if (text.empty())
        text = tr("*CityLostIslandCompetitionCompleteCalc",
            "Competition is completed. Wait a bit, there is a calculation of the results.");
    // A server text is shown as it stands.
    dialog().child("calculation_tape_label").set_caption(text);
    if (game().room_id < first_event_room_id)
        update_win_places(true);
    page_widget().child("bevels").set_disabled(true);
}

void lost_island_top_page::set_complete_competition_by_time_calculated()
{
    if (!m_competition_data || !m_competition_data->owner.calculated || get_main_event_remaining_time() > 0)
        return;
    set_place_reward(m_competition_data->owner.global);
    // Runs after set_place_reward so that its hiding of the reward panels has the last word.
    set_table_area(m_competition_data->owner.global);
}

void lost_island_top_page::write_start_text() const
{
    const widget label = page_widget().child("start_timeout_tape_label");
    const std::int64_t timeout = m_competition_event_quest ? get_start_timeout(*m_competition_event_quest) : 0;
    if (timeout <= 0) {
        label.set_caption(tr("*CityLostIslandCompetitionWillBeginSoon", "Competitions will begin soon"));
        return;
    }
    const widget timer = page_widget().find_child("timer_widget");
    std::string text;
    if (timer) {
        timer.set_time(static_cast<double>(timeout));
        text = replace_fields(
            tr("*CityLostIslandCompetitionWillStartAfter", "The search for treasure will begin through: {timer}"),
            {{"timer", timer.caption()}});
    }
    label.set_caption(text);
}

void lost_island_top_page::on_page_timer(millis /*tick*/)
{
    if (!m_competition_event_quest || m_competition_event_quest->started)
        return;
    if (get_start_timeout(*m_competition_event_quest) > 0)
        return write_start_text();
    // exchange returns the old flag, so the first tick after the countdown reaches zero writes the
    // "begin soon" text and later ticks do nothing.
    if (!std::exchange(m_show_once_in_timer_start_competition_quest, true))
        write_start_text();
}

// The prize places.

void lost_island_top_page::update_win_places(bool large)
{
    // Stored before the list is updated, because create_cell reads the member, not the argument,
    // whenever a cell is built.
    m_large_win_places = large;
    page_widget().child("reward_info").set_visible(!large);
    page_widget().child("reward_info_large").set_visible(large);
    const list_widget spinboard(page_widget().child(large ? "win_place_spinboard_large" : "win_place_spinboard"));
    spinboard.set_delegate({.get_cell_count = [] { return win_place_count; },
        .create_cell =
            [this](const widget& list, int index, const rectangle& rect) {
                return m_places.create_cell(list,
                    m_large_win_places ? "lost_island_win_place_cell_large" : "lost_island_win_place_cell", index,
                    rect);
            }});
    spinboard.update_content();
}

// The player's own place.

void lost_island_top_page::set_place_reward(int place)
{
    // The counter is raised only while a reward waits to be taken; on_take_reward_button sets it
    // back to 0 when the command completes.
    if (m_places.show_own_reward(page_widget(), place, [this](vorn_quest_id id) { on_take_reward_button(id); }) ==
        contest::top_places::own_reward::to_take)
        set_top_tab_counter(1);
}

void lost_island_top_page::set_table_area(int place)
{
    const league_rewards::place_reward reward = m_places.reward_of(place);
    // A reward already taken and a place without a prize end alike, with the reward panels hidden.
    // Otherwise just the general prize list goes.
    if ((reward.quest && reward.quest->completed) || !is_prize_place(place))
        hide_place_reward_info_widget();
    else
        page_widget().child("reward_info").hide();
}

void lost_island_top_page::hide_place_reward_info_widget() const
{
    contest::hide_place_reward_panels(page_widget(), tablet_table_height);
}

void lost_island_top_page::on_take_reward_button(vorn_quest_id quest_id)
{
    const vorn_quest* quest = quests_processor().get_quest_by(quest_id);
    if (!quest) {
        log_error("on_take_reward_button", "quest is empty");
        return;
    }
    // The completion is the player's whatever becomes of the window: only the page's own part is guarded.
    vorn_command command = competition_utils::create_place_reward_command(*quest, guard([this] {
        set_top_tab_counter(0);
        hide_place_reward_info_widget();
        update_table_content();
    }));
    // Captures copies instead of the page, so the failure can still be logged after the page is
    // gone.
    command.append_error_callback([quest_id, page = m_look.page_name] {
        errlog("[{}:on_take_reward_button] quest {} was not completed", page, quest_id);
    });
    framework().cmd_processor().schedule(std::move(command), 0);
}

void lost_island_top_page::update_table_content() const
{
    if (m_competition_table)
        m_competition_table.update_content();
    else
        log_error("update_table_content", "Can't find competition_table");
}

void lost_island_top_page::set_top_tab_counter(int counter)
{
    // Stored before the callback runs, so that a window reading the counter from it gets the new
    // value. The callback is optional.
    m_top_tab_counter = counter;
    if (context().update_counter)
        context().update_counter();
}

// Going elsewhere.

void lost_island_top_page::visit_player(const top_list_row& row) const
{
    const auto& link = competition_scripting().get_competition_link_quest_data();
    const event_link_updates* updates =
        link.active_main_event_id ? get_event_link_updates(*link.active_main_event_id) : nullptr;
    if (!updates)
        return;
    const int room_id = updates->room_id.value_or(vorn_city_tarvelund_room_id);
    // Holds just the room id, as the window may be closed by the time of arrival. The tree is
    // focused only in another player's city and only in room 104.
    const auto on_arrival = [room_id] {
        if (game().get_country_owner() != vorn_country_owner_me && room_id == new_snowville_room_id)
            if (const auto found = city_utils::fast_move_logic(christmas_tree_tag, ""))
                framework().scene_view().focus_on_object(found->game_object, true);
    };
    // The windows close only when the visit is accepted; otherwise the player stays on this page.
    if (framework().rooms_api().visit_to_friend_and_activate_object(
            row.uid, 0, room_id, vorn_city_tarvelund_room_id, on_arrival, [] {}))
        framework().windows().close_all_modals();
}

void lost_island_top_page::on_goto_button_action() const
{
    const competition_config* config = get_factories_competition_config();
    if (!config)
        return;
    const auto& target = config->facet<competition_goto_target>();
    const int room_id = static_cast<int>(target.button_go_room.value_or(vorn_city_tarvelund_room_id));
    // Closing the windows may end this page, so nothing after this line reads its members.
    framework().windows().close_all_modals();
    if (game().room_id == room_id)
        return focus_to_main_object(target.button_go_tag);
    // Entering a room finishes later, so the tag is copied into the callback and the focus waits
    // for arrival.
    framework().rooms_api().enter_room(
        room_id, [tag = target.button_go_tag] { focus_to_main_object(tag); },
        [] { framework().rooms_api().show_need_connect_message(false); });
}

// Notifications.

void lost_island_top_page::page_notify(const notification& event)
{
    if (event.is(events::query_users_complete)) {
        if (m_competition_table)
            m_table.refresh_avatars(page_widget());
        return;
    }
    // The order matters: get_data runs only for this event, and a refused record leaves the
    // displayed table as it was.
    if (!event.is(competition_top_received_event) || !get_data())
        return;
    set_min_progress_reward_position();
    // Looked up again because init_page leaves the list unset when it had no valid data.
    m_competition_table = list_widget(page_widget().find_child("competition_table"));
    if (m_competition_table)
        fill_table();
    show_table_area(true);
}

// With the pointers null, a late timer tick returns at once, and a late table update only logs.
void lost_island_top_page::clear()
{
    m_competition_table = {};
    m_competition_event_quest = nullptr;
    m_main_event = nullptr;
}

} // namespace city::competitions
