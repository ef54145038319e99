#include "competitions/contest/top_page.h"

#include "competitions/competition_dlg_params.h"
#include "competitions/competition_scripting_manager.h"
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
constexpr double phone_table_height = 250;
constexpr double tablet_table_height = 435;
constexpr event_name quests_ready_completed{"quests_provider_id", "quests_ready_completed"};

template <class... Args>
void log_error(fmt::format_string<Args...> format, Args&&... args)
{
    errlog("[factories_competition_top_page:{}", fmt::format(format, std::forward<Args>(args)...));
}

void set_height(const widget& parent, std::string_view tag, double height)
{
    if (const widget found = parent.find_child(tag))
        found.set_height(height);
}

} // namespace

factories_competition_top_page::factories_competition_top_page()
    : m_table({
                  .cell_layout = "factories_competition_top_cell",
                  .log_prefix = "[factories_competition_top_page:create_cell] ",
                  .config = get_factories_competition_config,
                  .points_cup = [] { return get_competition_icon("competition_top_points_icon"); },
                  .place_cup =
                      [](int place) { return get_competition_icon(fmt::format("competition_place_icon_{}", place)); },
                  .try_get_progress_reward = "Get the chance to fight for the grand prizes",
                  .cups_show_loading = true,
                  .visit = [this](const top_list_row& row) { visit_player(row); },
                  .has_progress_marker = false,
              },
          [this] { return is_final(); })
{
}

std::int64_t factories_competition_top_page::remaining_time() const
{
    return get_competition_remaining_time(find_competition_quest(m_competition_id));
}

bool factories_competition_top_page::is_final() const
{
    return m_competition_data && m_competition_data->owner.calculated && remaining_time() <= 0;
}

widget factories_competition_top_page::init_page(const event_page_args& args)
{
    m_competition_id = args.competition_quest_id;
    const widget page = create_page_widget("factories_competition_top_page", args.tag);
    if (framework().find_component<competition_scripting_manager>())
        report_network_state();
    page.find_child("goto_button").set_action([this] { on_goto_button_action(); });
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
        spinboard.set_delegate({.get_cell_count = [] { return win_place_count; },
            .create_cell = [this](const widget& list, int index,
                               const rectangle& rect) { return create_win_place_cell(list, index, rect); }});
        spinboard.update_content();
    }
    if (remaining_time() <= 0 && !m_competition_data->owner.calculated)
        framework().dialogs().show_message_box({.type = message_box_local_error,
            .dlg_title = tr("*CityCompetitionCompleteTitle", "Competition has finished"),
            .dlg_text = tr("*CityCompetitionCompleteCalc", "Wait a bit, there is a calculation results"),
            .button_text = tr("*CityOKButton", "OK")});
    if (is_final())
        set_place_reward(m_competition_data->owner.global);
    if (m_competition_table)
        m_table.center_on_row(m_competition_table, m_competition_data->owner.rating_id);
    return page;
}

void factories_competition_top_page::report_network_state() const
{
    const competition_network_type_error state = competition_scripting().get_competition_network_error();
    if (state == e_success)
        return;
    const std::string text = state == e_waiting_for_data
        ? tr("*CityCompetitionTopErrorWaitingForData",
              "The list of players is loaded right now, try to look at this dialog later.")
        : tr("*CityCompetitionTopErrorInternetConnectionProblem",
              "To download the correct list of players must be connected to the Internet.");
    framework().dialogs().show_message_box({.type = message_box_local_error,
        .dlg_title = tr("*CityServerRespondErrorTitle", "Error"),
        .dlg_text = text,
        .button_text = tr("*CityOKButton", "OK")});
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

widget factories_competition_top_page::create_win_place_cell(const widget& spinboard, int index, const rectangle& rect)
{
    const int place = index + 1;
    const widget cell = spinboard.create_child("factories_competition_win_place_cell", rect);
    cell.find_child("show_reward_info").set_action([this, place] { show_win_reward_dlg(place); });
    cell.find_child("reward_place_image")
        .set_ready_progress_as_indicator()
        .set_image_name(get_competition_icon(fmt::format("competition_top_reward_icon_{}", place)));
    league_rewards::show_reward_icons(cell, get_win_reward_vector(place).place_top_reward_vector);
    return cell;
}

league_rewards::place_reward factories_competition_top_page::get_win_reward_vector(int place) const
{
    const int league = m_competition_data ? m_competition_data->owner.league : -1;
    return league_rewards::get_win_reward_vector(get_factories_competition_config(), league, place);
}

void factories_competition_top_page::show_win_reward_dlg(int place) const
{
    std::vector<vorn_reward_item> rewards = get_win_reward_vector(place).place_top_reward_vector;
    if (rewards.empty())
        return;
    show_dialog(competition_reward_info_dlg_name, competition_reward_info_dlg_params{place, std::move(rewards)});
}

void factories_competition_top_page::set_place_reward(int place)
{
    const league_rewards::place_reward reward = get_win_reward_vector(place);
    if ((reward.quest && reward.quest->completed) || !is_prize_place(place))
        return hide_place_reward_info_widget();
    const widget page = page_widget();
    page.find_child("reward_info").hide();
    const widget panel = page.find_child("place_reward");
    panel.show();
    panel.find_child("reward_place_image")
        .set_ready_progress_as_indicator()
        .set_image_name(get_competition_icon(fmt::format("competition_top_reward_icon_{}", place)));
    panel.find_child("yours_reward").set_caption(tr("*MilitaryCompetitionYoursReward", "Yours reward"));
    league_rewards::show_reward_icons(panel, reward.place_top_reward_vector);

    const widget take = panel.find_child("take_reward_button");
    if (reward.quest && reward.quest->quest_ready && !reward.quest->completed) {
        take.show().set_action([this] { on_take_reward_button(); });
        panel.find_child("take_reward_button_label").set_caption(tr("*MilitaryCompetitionTakeReward", "Take"));
        // The window hears of it only once the reward is taken.
        m_top_tab_counter = 1;
    } else {
        take.hide();
    }
}

void factories_competition_top_page::hide_place_reward_info_widget() const
{
    const double height = framework().device().is_phone ? phone_table_height : tablet_table_height;
    for (const std::string_view tag : {"table_area", "competition_table", "table_area_bg"})
        set_height(page_widget(), tag, height);
    page_widget().find_child("place_reward").hide();
    page_widget().find_child("reward_info").hide();
}

void factories_competition_top_page::on_take_reward_button()
{
    const int place = m_competition_data ? m_competition_data->owner.global : 0;
    const vorn_quest* quest = get_win_reward_vector(place).quest;
    if (!quest) {
        log_error("on_take_reward_button] quest is empty");
        return;
    }
    const vorn_quest_id quest_id = quest->id;
    auto refresh_page = guard([this] {
        m_top_tab_counter = 0;
        if (context().update_counter)
            context().update_counter();
        hide_place_reward_info_widget();
        if (m_competition_table)
            m_competition_table.update_content();
    });
    vorn_command command = quests_processor().create_quest_complete_command(*quest);
    command.append_complete_callback([quest_id, refresh_page] {
        framework().notify_center().fire_event(quests_ready_completed, call_async);
        if (const vorn_quest* completed = quests_processor().get_quest_by(quest_id))
            create_quest_success_dialog(*completed).do_modal();
        refresh_page();
    });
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
    if (const game_object* building = misc_functions::find_object_on_field(*main_building)) {
        framework().scene_view().focus_on_object(*building, true);
        framework().windows().close_all_modals();
    }
}

void factories_competition_top_page::visit_player(const top_list_row& row) const
{
    if (framework().rooms_api().visit_to_friend_and_activate_object(
            row.uid, 0, game().room_id, vorn_city_tarvelund_room_id, [] {}, [] {}))
        framework().windows().close_all_modals();
}

void factories_competition_top_page::page_notify(const notification& event)
{
    if (event.is(events::query_users_complete) && m_competition_table)
        m_table.refresh_avatars(page_widget());
}

} // namespace city::competitions::contest
