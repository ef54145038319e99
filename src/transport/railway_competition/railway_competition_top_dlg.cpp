/*
 * Runs the railway race window from one competition data handle taken at opening, and leaves the
 * row geometry and animation clock to `m_race`. `on_init_dialog` works out the end time first,
 * derives from it whether the race is running, being calculated or calculated, and then builds the
 * rows, from which the table delegate makes player cells and marker cells. The timer feeds the
 * race clock and moves a running race into the calculating state when time is up. Changes to the
 * shared competition data go out as commands, one at opening and one at closing, while the open
 * table keeps drawing from its own copy, `m_list`.
 */
#include "transport/railway_competition/railway_competition_top_dlg.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/competition_utils.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/competitions/competition_config.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/notifications.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/quests/quest_windows.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/navigation.h"
#include "engine/ui/dialogs.h"
#include "support/text.h"
#include "transport/railway_competition/railway_competition_top_cell.h"
#include "transport/railway_competition/railway_competition_utils.h"
#include "ui_common/info_dlg_params.h"
#include "ui_common/reward_info.h"

namespace city::transport {
namespace {

using competitions::competition_scripting;
using railway_competition_utils::place_reward;

constexpr std::string_view station_quest_tag = "train_station_global_comp";
constexpr int prize_places = 3;

// Upper limits only: `fit_title` leaves a title narrower than these at its own width.
struct title_widths {
    double caption;
    double bevel;
};
constexpr title_widths tablet_title{350, 370};
constexpr title_widths phone_title{245, 255};
// Table heights for when both reward panels are hidden and the table takes over their space.
constexpr double stretched_table_tablet = 435;
constexpr double stretched_table_phone = 250;

// False for 0 as well, so a row or owner without an assigned place counts as having no prize: 1 to
// 3 pass, 0 and 4 do not.
bool is_prize_place(int place)
{
    return place >= 1 && place <= prize_places;
}

/// A reward that its completion's rules would take now: ready, and not on a friend's field, for one.
bool can_take(const place_reward& reward)
{
    // The null test must come first, because the command is built from the dereferenced quest. The
    // dry run only asks whether the command would go through; the reward is taken in
    // `take_place_reward`.
    return reward.quest &&
        framework().cmd_processor().dry_run(quests_processor().create_quest_complete_command(*reward.quest));
}

void report_top_request()
{
    if (framework().find_component<competitions::competition_scripting_manager>())
        competitions::competition_utils::report_top_network_state();
}

// Shrinks but never widens: with a limit of 255, a width of 300 becomes 255 and a width of 200
// stays.
void cut_width(const widget& target, double widest)
{
    if (target.rect().width > widest)
        target.set_width(widest);
}

} // namespace

void railway_competition_top_dlg::on_init_dialog()
{
    m_data = competition_scripting().get_railway_competition_data();
    // Without data nothing is loaded and the dialog is only marked for destruction. The later
    // hooks test `m_data` again for this case.
    if (!m_data)
        return host().delay_destroy_dialog();

    // The list counts cells from 0 and places from 1, so indices 0 to 2 fill places 1 to 3.
    bind_delegate("win_place_spinboard_delegate",
        cells_from(
            "military_competition_win_place_cell", [] { return prize_places; },
            [this](int index, const widget& cell) { fill_win_place_cell(cell, index + 1); }));
    host().set_theme_flags(theme_flag_close | theme_flag_info);
    load_content(name);
    host().center_dialog();
    child("move_main_railway_object_button").set_action(move_to_train_station);
    report_top_request();

    // The order matters. `read_competition` sets the end time that `read_end_state` and
    // `set_up_countdown` measure against, and `read_end_state` sets the calculated flag that
    // `create_player_cell` reads once `set_up_race` has given the table its delegate.
    read_competition();
    report_view();
    read_end_state();
    set_up_countdown();
    if (check_list_data())
        set_up_race();
}

void railway_competition_top_dlg::on_post_init_dialog()
{
    if (!m_data)
        return;
    child("info_button").set_action([this] { show_info(); });
    // `m_rows` stays empty when the data came without a top list, and then there is no view to
    // place.
    if (m_rows)
        m_race.set_initial_view(m_rows->owner_row, m_rows->owner_rating, m_rows->start_rating);
    fit_title();
}

void railway_competition_top_dlg::on_timer(millis tick)
{
    // The race clock advances before the early return, so the animation goes on after the
    // countdown has stopped.
    m_race.advance_clock(tick);
    if (!m_data || m_competition_calculated || m_competition_calculation || !m_countdown.is_due(tick))
        return;
    child("timer_date_time_label").set_time(static_cast<double>(seconds_left()));
    // Zero still counts as running; the change comes on the first due tick below zero.
    // `show_competition_finished` sets a flag that the test above checks, so this branch runs
    // once, and `set_up_countdown` then hides the timer.
    if (seconds_left() < 0) {
        show_competition_finished();
        set_up_countdown();
    }
}

bool railway_competition_top_dlg::on_end_dialog()
{
    // The next opening animates only what the player gains from now on.
    if (m_data && m_data->top)
        framework().cmd_processor().land_outside("the railway top seen", [data = m_data] {
            // Writes to the shared top list and not to `m_list`. A row with rating 120 and old
            // rating 100 is left with 120 in both, so its next drive starts from 120.
            for (competitions::top_list_row& row : data.write().top->list)
                row.old_rating = row.rating;
        });
    return true;
}

void railway_competition_top_dlg::read_competition()
{
    // A competition that is not registered leaves `m_quest` null; the caption and the end time are
    // then left as they were.
    const competition_info* competition = competition_manager().get_competition(m_data->owner.id);
    m_quest = competition ? competition->quest_event_base : nullptr;
    if (m_quest) {
        m_quest_event_base_internal_name = m_quest->internal_name;
        host().set_caption(short_name());
    }
    const vorn_quest* quest = m_quest;
    // The end time is taken only from a started, uncompleted quest marked as a railway
    // competition. In any other case `m_end_time` keeps its initial value, and `seconds_left`
    // counts from that.
    if (quest && quest->started && !quest->completed && quest->facet<competition_quest_info>().railway_competition)
        m_end_time = quest->end_date_time;
}

std::string railway_competition_top_dlg::short_name() const
{
    return get_client_string(m_quest_event_base_internal_name + ":short_name");
}

void railway_competition_top_dlg::report_view() const
{
    const competitions::competition_data& data = *m_data;
    // Worked out before the command is sent, because the command changes both values it depends
    // on. With 100 points seen and a rating of 140 this is news; once 140 is stored and the view
    // counted, the next opening at 140 is not.
    const bool is_news =
        !data.owner.calculated && (data.top_window_viewed == 0 || data.self_points < data.owner.rating);
    framework().cmd_processor().land_outside("the railway top viewed", [data = m_data, is_news] {
        competitions::competition_data& viewed = data.write();
        if (is_news)
            viewed.self_points = viewed.owner.rating;
        ++viewed.top_window_viewed;
    });
    if (is_news)
        competitions::competition_utils::set_view_user_top_cache(data.owner.id, data.owner.rating);
}

// Signed on purpose: callers tell a finished race by a negative result. It counts by server time,
// not the device clock.
std::int64_t railway_competition_top_dlg::seconds_left() const
{
    return m_end_time - game().get_server_time_sec();
}

// Past the end there are two states: results are in, and the owner's place decides the reward
// panel, or they are still being calculated. Either flag stops the countdown in `on_timer`.
void railway_competition_top_dlg::read_end_state()
{
    if (seconds_left() >= 0)
        return;
    if (m_data->owner.calculated) {
        m_competition_calculated = true;
        set_place_reward(m_data->owner.global);
    } else {
        show_competition_finished();
    }
}

void railway_competition_top_dlg::set_up_countdown() const
{
    const std::int64_t left = seconds_left();
    child("timer_holder_widget").set_visible(left > 0);
    if (left > 0)
        child("timer_date_time_label").set_time(static_cast<double>(left));
}

void railway_competition_top_dlg::show_competition_finished()
{
    m_competition_calculation = true;
    competitions::competition_utils::report_results_calculating();
}

bool railway_competition_top_dlg::check_list_data() const
{
    if (!m_data->top) {
        conlog("[railway_competition_top_dlg:check_list_data] competition_data.top not valid");
        return false;
    }
    return true;
}

// Needs a valid `top`, which `check_list_data` has confirmed. The delegate goes in last, since the
// cells it creates read `m_rows`, `m_list` and the passenger to pixel factor.
void railway_competition_top_dlg::set_up_race()
{
    const competitions::competition_data& data = *m_data;
    // The rows as they stand at opening: a reply that comes later does not reshape an open race.
    m_list = data.top->list;
    m_rows.emplace(m_list, game().owner_id, data.points_progress_reward, data.min_points_for_reward);
    m_race.set_passengers_range(m_rows->min_passengers, m_rows->max_passengers);
    // The stored league is passed on raised by one, so league 0 goes in as 1.
    m_race.calculate_passenger_to_pixel_factor(data.owner.league + 1);
    m_race.set_up_table(table(), data.points_progress_reward, m_rows->is_animated);
    table().set_delegate(table_delegate());
}

void railway_competition_top_dlg::fit_title() const
{
    const title_widths& widths = framework().device().is_tablet ? tablet_title : phone_title;
    const widget caption = child("dialog_title_caption");
    if (caption.rect().width > widths.caption) {
        caption.set_width(widths.caption);
        caption.set_text_adjust_font_size(true);
    }
    cut_width(child("dialog_title_bevel"), widths.bevel);
}

// The callbacks read the dialog's members when called. The count is 0 while `m_rows` is empty,
// which keeps `create_cell` from dereferencing it.
list_delegate railway_competition_top_dlg::table_delegate()
{
    return {
        .get_cell_count = [this] { return m_rows ? m_rows->count() : 0; },
        .create_cell = [this](const widget& table, int index,
                           const rectangle& rect) { return create_cell(table, index, rect); },
        .on_scroll = [] {},
        .allow_manual_scroll = [] { return true; },
    };
}

// Rows count from 1, like `owner_row` and the cell tags, so index 0 becomes "cell1". Markers take
// up rows of their own, so a player's place in `m_list` comes from `list_index` and can't be
// derived from the row.
widget railway_competition_top_dlg::create_cell(const widget& table, int index, const rectangle& rect)
{
    const int row = index + 1;
    const race_rows::row shown = m_rows->at(row);
    const widget cell = shown.is == race_rows::kind::player ? create_player_cell(table, row, shown.list_index, rect)
                                                            : create_marker(table, shown.is, rect);
    return cell.set_tag(fmt::format("cell{}", row));
}

widget railway_competition_top_dlg::create_marker(
    const widget& table, race_rows::kind kind, const rectangle& rect) const
{
    const widget cell = table.create_child("railway_competition_reward_cell", rect);
    if (kind == race_rows::kind::min_points_marker) {
        cell.child("rating_label").set_caption(to_text(m_data->min_points_for_reward));
        cell.child("min_points_for_reward_description").show();
        return cell;
    }
    // Every kind other than the minimum points marker ends up here. Only the first progress reward
    // is pictured; with none, the marker still shows its rating.
    cell.child("rating_label").set_caption(to_text(m_data->points_progress_reward));
    cell.child("progress_rewards").show();
    const railway_competition_utils::progress_reward progress = railway_competition_utils::get_progress_rewards();
    if (progress.progress_reward_vector.empty())
        return cell;
    const vorn_reward_item& first = progress.progress_reward_vector.front();
    if (const object_info* info = find_reward_info(first.type_name))
        ui_utils::set_picture(cell.child("progress_reward_image"), info->shop_image_path + "_small");
    cell.child("progress_reward_quantity")
        .set_caption(replace_fields(
            tr("*CityMilitaryProductionDlgEquipmentCountLabel", "x{value}"), {{"value", first.min_quantity}}));
    return cell;
}

widget railway_competition_top_dlg::create_player_cell(
    const widget& table, int row, int list_index, const rectangle& rect)
{
    auto* cell = create_scriptable_widget<railway_competition_top_cell>(railway_competition_top_cell::name, table);
    if (!cell)
        return {};
    const widget view = cell->view();
    view.set_rect(rect);
    const competitions::competition_data& data = *m_data;
    const competitions::top_list_row& user = m_list[static_cast<std::size_t>(list_index)];
    const bool is_owner = row == m_rows->owner_row;
    // Only the owner's row gets this callback, so a single train drives the sideways movement of
    // the table.
    if (is_owner)
        cell->set_move_table_callback([this](double distance) { m_race.on_animation_horisontal_move(distance); });

    // `time_from_start` tells a row created late, for instance after scrolling, how far the
    // animation has already run.
    race_cell_data record{.user = user,
        .rating = user.rating,
        .time_from_start = m_race.time_from_start(),
        .is_more_then_min_rating = user.rating >= data.min_points_for_reward,
        .is_owner = is_owner};
    // With equal old and new ratings there is nothing left to drive, and the positions stay 0. A
    // row without a place falls back to its list order, so index 4 shows 5, but it gets no rewards
    // because the prize test uses the stored place.
    if (m_competition_calculated) {
        record.old_rating = user.rating;
        record.place = user.place > 0 ? user.place : list_index + 1;
        if (is_prize_place(user.place))
            cell->set_reward_vector(
                railway_competition_utils::get_place_top_rewards(user.place).place_top_reward_vector);
    } else {
        record.place = list_index + 1;
        record.old_rating = user.old_rating;
        record.old_position = m_race.convert_passengers_to_pixel(user.old_rating);
        record.current_position = m_race.convert_passengers_to_pixel(user.rating);
        cell->set_guaranteed_reward(
            m_race.convert_passengers_to_pixel(data.points_progress_reward), data.points_progress_reward);
        cell->set_min_points_for_reward_position(
            m_race.convert_passengers_to_pixel(data.min_points_for_reward), data.min_points_for_reward);
        cell->set_counter_offset_sensor(get_counter_offset_sensor());
        cell->set_left_offset(get_left_offset());
    }
    cell->set_animation_time(race_layout::start_animation_time);
    cell->set_competition_calculated(m_competition_calculated);
    cell->set_number_width(get_number_width());
    cell->set_data(std::move(record));
    cell->set_content();
    cell->set_train_type(railway_competition_utils::get_train_type(user.uid));
    // Applies when the owner's drive begins below the lowest rating on the track. The factor is
    // passengers per pixel: an owner at 500, a minimum of 300 and a factor of 2 give 100 pixels.
    // The cast comes before the division to keep the fraction.
    if (is_owner && m_rows->start_rating < m_rows->min_passengers)
        cell->set_delta_between_owner_and_min_rating(
            static_cast<double>(m_rows->owner_rating - m_rows->min_passengers) /
            m_race.get_passenger_to_pixel_factor());
    return view;
}

void railway_competition_top_dlg::fill_win_place_cell(const widget& cell, int place) const
{
    cell.child("show_reward_info").set_action([this, place] { show_reward_info(place); });
    show_place_pictures(cell, place);
}

void railway_competition_top_dlg::show_reward_info(int place) const
{
    competitions::competition_utils::show_place_rewards(
        place, railway_competition_utils::get_place_top_rewards(place).place_top_reward_vector);
}

void railway_competition_top_dlg::show_place_pictures(const widget& panel, int place) const
{
    panel.child("reward_place_image")
        .set_image_name(ui_utils::get_texture_name(fmt::format("railway_reward_{}_place", place)));
    railway_competition_utils::show_reward_icons(
        panel, "{}_reward", railway_competition_utils::get_place_top_rewards(place).place_top_reward_vector);
}

// Called once results are in. No prize place or a completed reward quest hides the panels;
// otherwise the owner's reward is shown, with the button only if it can be taken now. A missing
// quest also shows the panel without the button.
void railway_competition_top_dlg::set_place_reward(int place)
{
    if (!is_prize_place(place))
        return hide_reward_panels();
    const place_reward reward = railway_competition_utils::get_place_top_rewards(place);
    if (reward.quest && reward.quest->completed)
        return hide_reward_panels();

    child("reward_info").hide();
    const widget panel = child("place_reward").show();
    show_place_pictures(panel, place);
    panel.child("yours_reward").set_caption(tr("*MilitaryCompetitionYoursReward", "Yours reward"));
    if (!can_take(reward)) {
        child("take_reward_button").hide();
        return;
    }
    child("take_reward_button").set_action([this, place] { take_place_reward(place); });
    child("take_reward_button_label").set_caption(tr("*MilitaryCompetitionTakeReward", "Take"));
}

void railway_competition_top_dlg::take_place_reward(int place)
{
    // Looked up again at the press instead of reusing the reward found at opening, so a quest that
    // is gone by then is noticed.
    const place_reward reward = railway_competition_utils::get_place_top_rewards(place);
    if (!reward.quest) {
        conlog("[railway_competition_top_dlg:take_reward] no quest of place {}", place);
        return;
    }
    const vorn_quest_id quest_id = reward.quest->id;
    // The success step touches the dialog and therefore goes through `guard`. The failure step
    // uses nothing but the copied id, so it does not depend on the window.
    schedule(competitions::competition_utils::create_place_reward_command(*reward.quest, guard([this] {
        hide_reward_panels();
        table().update_content();
    })),
        {}, [quest_id] { conlog("[railway_competition_top_dlg:take_reward] quest {} was not completed", quest_id); });
}

void railway_competition_top_dlg::hide_reward_panels() const
{
    const double height = framework().device().is_tablet ? stretched_table_tablet : stretched_table_phone;
    // The table and its background are separate widgets and must get the same height.
    child("table").set_height(height);
    child("table_area_bg").set_height(height);
    child("place_reward").hide();
    child("reward_info").hide();
}

void railway_competition_top_dlg::show_info() const
{
    // In these keys the first letter of "Competition" is Cyrillic.
    show_dialog(info_dlg_3_cells,
        info_dlg_params{short_name(),
            {
                {"*CityRailwayСompetitionAboutCell1", "Collect passengers at stations", "railway_competition_info_0"},
                {"*CityRailwayСompetitionAboutCell2", "Send them through the International Terminal",
                    "railway_competition_info_1"},
                {"*CityRailwayСompetitionAboutCell3", "Win prizes and get a reward!", "railway_competition_info_2"},
            }});
}

// Handed to the button as a plain function, so it uses no dialog state. When no object on the
// field carries the tag it only logs, and the view stays where it is.
void railway_competition_top_dlg::move_to_train_station()
{
    const game_object* station = quests_processor().find_object_on_field_by_quest_tag(station_quest_tag);
    if (!station) {
        conlog("[railway_competition_top_dlg::move_to_train_station] ERROR! object is nil!");
        return;
    }
    go_to_object(*station);
}

} // namespace city::transport
