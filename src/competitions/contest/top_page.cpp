/*
 * Shows the contest's league table, the cells of the prize places and, once the results are final,
 * the player's own place reward. Building the page first loads the competition slot into a member,
 * which the place rewards read by reference, and the table is handed the same slot; if the slot or
 * the league's config does not hold up, the page stays with its button but without lists. Taking
 * the reward schedules a command, and its callback clears the tab's counter, folds the reward
 * panel away and updates the table. The table widget doubles as the sign that there is something
 * to update.
 */
#include "competitions/contest/top_page.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/competition_utils.h"
#include "competitions/contest/contest_utils.h"
#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/competitions/competition_config.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/quests/quest_windows.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"

namespace city::competitions::contest {
namespace {

constexpr int win_place_count = 3;
constexpr double tablet_table_height = 435;

// The bracket stays open on purpose: each message starts with its method's name and the closing
// bracket, as in "get_data] ...".
constexpr prefixed_error log_error{"[factories_competition_top_page:"};

} // namespace

// The table gets is_final() as a callable rather than a value, because no slot is loaded yet at
// construction and the answer changes as the contest ends.
factories_competition_top_page::factories_competition_top_page()
    : m_table(
          [this] {
              top_table_look look = contest_top_table_look(
                  "factories_competition_top_cell", "[factories_competition_top_page:create_cell] ");
              look.visit = [this](const top_list_row& row) { visit_player(row); };
              look.has_progress_marker = false;
              return look;
          }(),
          [this] { return is_final(); })
{
}

std::int64_t factories_competition_top_page::remaining_time() const
{
    return get_competition_remaining_time(find_competition_quest(m_competition_id));
}

// Both conditions are needed. Time that has run out without calculated set is the waiting state
// that init_page() reports separately, and calculated results do not count as final while time
// remains.
bool factories_competition_top_page::is_final() const
{
    return m_competition_data && m_competition_data->owner.calculated && remaining_time() <= 0;
}

widget factories_competition_top_page::init_page(const event_page_args& args)
{
    m_competition_id = args.competition_quest_id;
    const widget page = create_page_widget("factories_competition_top_page", args.tag);
    if (framework().find_component<competition_scripting_manager>())
        competition_utils::report_top_network_state();
    page.find_child("goto_button").set_action([this] { on_goto_button_action(); });
    // Everything below reads m_competition_data without checking it, so a failed load has to leave
    // here; the page is still returned, with its goto button working.
    if (!get_data())
        return page;

    m_table.set_slot(m_competition_data);
    m_competition_table = list_widget(page.find_child("competition_table"));
    if (m_competition_table) {
        m_competition_table.set_delegate(m_table.cells());
        m_competition_table.update_content();
    }
    if (const widget found = page.find_child("win_place_spinboard")) {
        const list_widget spinboard(found);
        // The delegate's indexes 0 to 2 become places 1 to 3 in create_cell().
        spinboard.set_delegate({.get_cell_count = [] { return win_place_count; },
            .create_cell =
                [this](const widget& list, int index, const rectangle& rect) {
                    return m_places.create_cell(list, "factories_competition_win_place_cell", index, rect);
                }});
        spinboard.update_content();
    }
    if (remaining_time() <= 0 && !m_competition_data->owner.calculated)
        competition_utils::report_results_calculating();
    // Works on page_widget() before init_page() has returned, which is possible because
    // create_page_widget() has already stored the widget.
    if (is_final())
        set_place_reward(m_competition_data->owner.global);
    // Comes last, after the table has its rows and the reward panels have had their chance to
    // change its height.
    if (m_competition_table)
        m_table.center_on_row(m_competition_table, m_competition_data->owner.rating_id);
    return page;
}

bool factories_competition_top_page::get_data()
{
    m_competition_data = competition_scripting().get_factories_competition_data();
    if (!m_competition_data || !m_competition_data->top) {
        log_error("get_data] competition_data not valid");
        return false;
    }
    const competition_config* config = get_factories_competition_config();
    if (!config)
        return false;
    const int league = m_competition_data->owner.league;
    const auto& leagues = config->competition_league_item_list;
    // The league is a zero-based index, so league 2 needs at least 3 entries in the list; with 2
    // entries, 2 < 3 stops the load.
    if (leagues.empty() || static_cast<int>(leagues.size()) < league + 1) {
        log_error("get_data] not valid data from city_items.bin");
        return false;
    }
    if (!config->find_league(league)) {
        log_error("get_data] not valid data from get_competition_league_item_list by index = {}", league + 1);
        return false;
    }
    return true;
}

// Only a reward ready to be taken sets the counter to 1, which puts a number on the tab. In the
// other cases it keeps its initial -1, which shows none.
void factories_competition_top_page::set_place_reward(int place)
{
    switch (m_places.show_own_reward(page_widget(), place, [this](vorn_quest_id) { on_take_reward_button(); })) {
    case top_places::own_reward::none: return hide_place_reward_info_widget();
    case top_places::own_reward::to_take:
        // The window hears of it only once the reward is taken.
        m_top_tab_counter = 1;
        return;
    case top_places::own_reward::shown: return;
    }
}

void factories_competition_top_page::hide_place_reward_info_widget() const
{
    hide_place_reward_panels(page_widget(), tablet_table_height);
}

void factories_competition_top_page::on_take_reward_button()
{
    // The place and its quest are looked up again at the tap instead of being kept from the time
    // when the panel was filled.
    const int place = m_competition_data ? m_competition_data->owner.global : 0;
    const vorn_quest* quest = m_places.reward_of(place).quest;
    if (!quest) {
        log_error("on_take_reward_button] quest is empty");
        return;
    }
    // The id is copied out so that the error callback can log it without holding on to the quest
    // pointer.
    const vorn_quest_id quest_id = quest->id;
    vorn_command command = competition_utils::create_place_reward_command(*quest, guard([this] {
        m_top_tab_counter = 0;
        // The counter has to be 0 before this call, since the window reads tab_counter() again in
        // it.
        if (context().update_counter)
            context().update_counter();
        hide_place_reward_info_widget();
        if (m_competition_table)
            m_competition_table.update_content();
    }));
    command.append_error_callback(
        [quest_id] { log_error("on_take_reward_button] quest {} was not completed", quest_id); });
    framework().cmd_processor().schedule(std::move(command), 0);
}

void factories_competition_top_page::on_goto_button_action() const
{
    const std::optional<std::string> main_building = find_main_building_type(find_competition_quest(m_competition_id));
    if (!main_building) {
        log_error("on_goto_button_action] main building not found");
        return;
    }
    // When no such building stands on the field nothing happens and the windows stay open.
    if (const game_object* building = misc_functions::find_object_on_field(*main_building)) {
        framework().scene_view().focus_on_object(*building, true);
        framework().windows().close_all_modals();
    }
}

void factories_competition_top_page::visit_player(const top_list_row& row) const
{
    // The windows close only when the visit call returns true; otherwise the player stays on this
    // page.
    if (framework().rooms_api().visit_to_friend_and_activate_object(
            row.uid, 0, game().room_id, vorn_city_tarvelund_room_id, [] {}, [] {}))
        framework().windows().close_all_modals();
}

void factories_competition_top_page::page_notify(const notification& event)
{
    // An empty table widget means that the page never got its data or that clear() has dropped it,
    // and then there are no avatars to refresh.
    if (event.is(events::query_users_complete) && m_competition_table)
        m_table.refresh_avatars(page_widget());
}

} // namespace city::competitions::contest
