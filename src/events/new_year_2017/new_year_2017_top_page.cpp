/*
 * Runs a ranking tab with a table of players, three prize cells, the player's own position and,
 * after the end, the prize for it. init_page() takes the controller from the window and prepares
 * the prizes, but the table waits for the first activation, when set_active_top_page() calls
 * fill() and then set_post_fill_init(). The latter picks the state: running, ended but not
 * calculated, or calculated. While it runs, page ticks watch the end time, and
 * m_competition_time_is_over_flag lets the change to the ended state happen only once. A message
 * box for a prize's details closes the code.
 */
#include "events/new_year_2017/new_year_2017_top_page.h"

#include "competitions/competition_utils.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/competitions/city_competition_controller.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/info_plate.h"
#include "engine/ui/windows.h"
#include "events/new_year_2017/new_year_2017_competition_dlg.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::new_year_2017 {
namespace {

// The spinboard makes this many cells however long the prize list is. Raising the number without
// adding names to icon_bg_list still compiles, since the array fills up with empty names.
constexpr int win_place_count = 3;
constexpr std::array<std::string_view, win_place_count> icon_bg_list{
    "new_year2017_cell_bg_reward_1", "new_year2017_cell_bg_reward_2", "new_year2017_cell_bg_reward_3"};
constexpr std::string_view competition_quest_type = "competition_new_year2017";
constexpr std::string_view santa_stash_superclass = "treasures_of_santa_base";
constexpr std::string_view small_suffix = "_small";
constexpr double tablet_table_delta = 56;
constexpr double phone_table_delta = 36;

void log_line(std::string_view text)
{
    conlog("[{}] {}", new_year_2017_top_page_name, text);
}

std::string texture(std::string_view name)
{
    return ui_utils::get_texture_name(name);
}

// Index 0 gives the first background; from index 3 on there is none and the name is empty, so
// prizes beyond the third place range need no special case in the callers.
std::string background_of(std::size_t index)
{
    return index < icon_bg_list.size() ? texture(icon_bg_list[index]) : std::string();
}

// Cuts the suffix only at the very end: "ball_small" becomes "ball", while "ball_small.png" stays
// whole.
std::string without_small_suffix(std::string_view image)
{
    if (image.ends_with(small_suffix))
        image.remove_suffix(small_suffix.size());
    return std::string(image);
}

const object_info* prize_info(const competition_top_reward& reward)
{
    return framework().object_factory().get_object_info_by_type_name(reward.object_type_name);
}

double competition_table_delta_height()
{
    return framework().device().is_tablet ? tablet_table_delta : phone_table_delta;
}

} // namespace

// A range of 4 to 10 reads "4-10", and one of 1 to 1 reads just "1".
std::string place_distance_text(const competition_top_reward& reward)
{
    if (reward.position_min == reward.position_max)
        return to_text(reward.position_min);
    return fmt::format("{}-{}", reward.position_min, reward.position_max);
}

// Initialisation.

widget new_year_2017_top_page::init_page(const competitions::event_page_args& args)
{
    const widget page = create_page_widget(new_year_2017_top_page_name, args.tag);
    if (const auto* host = dialog().scripting_object<new_year_2017_competition_params>())
        m_controller = host->competition_top_controller;
    if (!m_controller)
        log_line("init() error: no competition_top_controller");
    // The world ranking is selected before the record and the position are asked for. Without a
    // controller the page still opens, but with no prizes loaded from a record.
    if (m_controller) {
        m_controller->manager_instance = city_top_kind::world;
        if (const competition_info* record = m_controller->get_competition_info())
            m_reward_list = get_post_rewards(*record, true);
        // A negative position becomes 0, which show_positioin() treats as having no place.
        m_current_position = std::max(m_controller->position(), 0);
    }

    // The delegate comes after the rewards are loaded, because create_win_place_cell() reads
    // m_reward_list while it builds a cell. The spinboard belongs to the window, so it is not
    // looked up in the page.
    const list_widget spinboard(dialog().child("win_place_spinboard"));
    spinboard.set_delegate({.get_cell_count = [] { return win_place_count; },
        .create_cell = [this](const widget& list, int index,
                           const rectangle& rect) { return create_win_place_cell(list, index, rect); }});
    spinboard.update_content();

    page.child("title_position_label").set_caption(tr("*CityNewYearYoursPosition", "Yours position"));
    page.child("show_position_button").set_action([this] { show_positioin(); });
    page.child("show_position_label").set_caption(to_text(m_current_position));
    page.child("top_descroption")
        .set_caption(tr("*CityNewYearTopDescription",
            "Get Christmas toys in Santa's hiding place, decorating the Christmas tree and get a prize!"));
    page.child("move_santa_stash_label")
        .set_label_data(
            {texture("new_year2017_button_arrow")}, tr("*CityNewYearMoveSantaStashLabel", "Move {custom_icon}"));
    return page;
}

// Showing.

void new_year_2017_top_page::show()
{
    page_widget().show();
    set_active_top_page(true);
}

void new_year_2017_top_page::hide()
{
    set_active_top_page(false);
    page_widget().hide();
}

// The first activation loads the table and settles the competition's state; later ones only set
// the flag that lets on_page_timer() work. fill() has to come first, as set_post_fill_init() may
// resize the table.
void new_year_2017_top_page::set_active_top_page(bool active)
{
    m_active_page = active;
    if (!active || m_load_by_active_page)
        return;
    fill();
    set_post_fill_init();
    m_load_by_active_page = true;
}

void new_year_2017_top_page::fill()
{
    if (!m_controller)
        return;
    m_rows = competitions::city_top_rows(*m_controller,
        {.layout = "new_year_2017_top_cell",
            .fill = [this](const widget& cell, const competition_top_row& row,
                        bool is_own) { fill_player_cell(cell, row, is_own); },
            .separator_spans_cell = true});
    // own_index() counts from 0 and m_current_position_idx from 1, so an own row at index 4 is
    // kept as 5. The sign of the position is dropped, as in fill_player_cell(): -7 is shown as 7.
    // If the player has no row, the position read in init_page() stays.
    if (const auto own = m_rows.own_index()) {
        m_current_position = std::abs(m_rows.rows()[static_cast<std::size_t>(*own)].player_position);
        m_current_position_idx = *own + 1;
    }
    if (const widget table = dialog().find_child("competition_table")) {
        m_competition_table = list_widget(table);
        // The delegate asks m_rows at each call, so the rows must be assigned before
        // update_content().
        m_competition_table.set_delegate({.get_cell_count = [this] { return m_rows.count(); },
            .create_cell = [this](const widget& list, int index,
                               const rectangle& rect) { return m_rows.create_cell(list, index, rect); }});
        m_competition_table.update_content();
        m_competition_table.scroll_to_top();
    }
    // init_page() wrote this caption from the controller's position; the own row may have brought
    // another one.
    page_widget().child("show_position_label").set_caption(to_text(m_current_position));
}

void new_year_2017_top_page::show_positioin() const
{
    // The table is found on the first activation; until then the button does nothing.
    if (!m_competition_table)
        return;
    if (m_current_position == 0)
        m_competition_table.scroll_to_top();
    else
        m_competition_table.center_on_cell(m_current_position_idx - 1);
}

// Takes the end time only from a quest of the expected type that has started and is not completed.
// In any other case m_competition_timer keeps the value it had.
void new_year_2017_top_page::set_timer()
{
    const competition_info* record = m_controller ? m_controller->get_competition_info() : nullptr;
    const vorn_quest* quest = record ? record->quest_event_base : nullptr;
    if (quest && quest->started && !quest->completed && quest->quest_type == competition_quest_type)
        m_competition_timer = quest->end_date_time;
}

void new_year_2017_top_page::set_post_fill_init()
{
    // The end time must be read first, since the choice below compares it with the server's clock.
    set_timer();
    // Looked up here as well because fill() returns before finding the table when there is no
    // controller.
    if (const widget table = dialog().find_child("competition_table"))
        m_competition_table = list_widget(table);
    // Calculated results win over the clock, so the prize is shown whatever the end time says.
    // Otherwise a difference of 0 already counts as ended: an end at 5000 is over at server time
    // 5000. Only the last branch leaves the over flag alone, which keeps on_page_timer() watching
    // for the end.
    if (m_controller && m_controller->calculated()) {
        hide_santa_stash_info();
        set_place_reward(m_controller->position());
        m_competition_time_is_over_flag = true;
    } else if (m_competition_timer - game().get_server_time_sec() <= 0) {
        hide_santa_stash_info();
        show_calculation_notice();
        m_competition_time_is_over_flag = true;
    } else {
        set_santa_stash_info();
    }
    m_set_init_timer_flag = true;
}

void new_year_2017_top_page::show_calculation_notice() const
{
    dialog().child("timer_holder_widget").hide();
    dialog().child("calculation_tape").show();
    dialog()
        .child("calculation_tape_label")
        .set_caption(tr("*CityNewYearCompetitionCompleteCalc",
            "Competition firs completed. Wait a bit, there is a calculation of the results."));
    dialog().child("calculation_lock_widget").show();
}

// Cells.

void new_year_2017_top_page::fill_player_cell(const widget& cell, const competition_top_row& row, bool is_own) const
{
    cell.child("rating_id").set_caption(to_text(std::abs(row.player_position)));
    cell.child("rating").set_caption(to_text(row.rating));
    std::string arrow;
    // A positive difference is shown as a loss of places and a negative one as a gain. With 0 the
    // name stays empty, so the cell gets no arrow image.
    if (row.player_position_diff > 0)
        arrow = texture("top_light_arrow_ill");
    else if (row.player_position_diff < 0)
        arrow = texture("top_light_arrow_good");
    cell.child("arrow_order_image").set_image_name(arrow);

    std::string name = tr("*CityUnknownProfile", "Player");
    const std::string& city_name = is_own ? game().city_name : row.city_name;
    // With priority_friends_name on, the person's name is used and the city's name is never
    // consulted: if both name parts are empty, the cell says "Player". With it off, the city's
    // name is used and "Player" stands in for an empty one. The player's own city name comes from
    // the game and not from the row.
    if (framework().settings_controller().priority_friends_name) {
        if (!row.first_name.empty() || !row.last_name.empty())
            name = row.first_name + " " + row.last_name;
    } else if (!city_name.empty()) {
        name = city_name;
    }
    // A player's name is shown as it stands.
    cell.child("friend_name").set_caption(name);

    // The own row returns early because there is nobody to visit: it gets the owner label and the
    // highlighted background instead of the button.
    if (is_own) {
        cell.child("move_button").hide();
        cell.child("owner").show().set_caption(tr("*CityNewYearTopThisIsYou", "this is You"));
        cell.child("cell_bg").set_image_name(texture("top_windows_info_plate_select"));
        return;
    }
    // The id is copied into the action, as row is only a reference for the length of this call.
    cell.child("move_button").set_action([this, uid = row.player_id] { visit_player(uid); });
    cell.child("move_button_label").set_caption(tr("*CityNewYear2017VisitButtonTitle", "Visit"));
}

// Fills the cell as far as the data goes: without a reward it stays as the layout has it, and
// without the prize's object info it shows only the background and the place, with no actions on
// its buttons.
widget new_year_2017_top_page::create_win_place_cell(const widget& list, int index, const rectangle& rect) const
{
    const widget cell = list.create_child("new_year_2017_top_win_place_cell", rect);
    const competition_top_reward* reward = element_at(m_reward_list, static_cast<std::size_t>(index));
    if (!reward)
        return cell;
    cell.child("reward_place_image").set_image_name(background_of(static_cast<std::size_t>(index)));
    const std::string place = place_distance_text(*reward);
    cell.child("place_distance").set_caption(place);
    const object_info* info = prize_info(*reward);
    if (!info)
        return cell;
    cell.child("reward_place_texture").set_texture_name(without_small_suffix(info->shop_image_path));
    // All three buttons open the same box. The place text is copied into each action, but the
    // object info is kept as a pointer and so has to outlive the cell.
    for (const std::string_view button : {"info_btn", "visible_info_btn", "reward_place_btn"})
        cell.child(button).set_action([info, place] { show_object_info_dialog(info, place); });
    return cell;
}

// The player's place prize.

void new_year_2017_top_page::set_place_reward(int place)
{
    const widget page = page_widget();
    const widget panel = page.child("place_reward");
    vorn_quest_id quest_id = 0;
    std::optional<std::size_t> matched;
    // Both bounds are inclusive. With ranges 1-1, 2-3 and 4-10, place 5 matches index 2, which
    // gives the third background and the text "4-10". The loop does not stop at a match, so among
    // overlapping ranges the last one decides.
    for (std::size_t index = 0; index < m_reward_list.size(); ++index) {
        const competition_top_reward& reward = m_reward_list[index];
        if (reward.position_min > place || reward.position_max < place)
            continue;
        if (const object_info* info = prize_info(reward))
            panel.child("reward_place_texture").set_texture_name(info->shop_image_path);
        quest_id = reward.quest_id;
        matched = index;
    }
    // A place outside all the ranges leaves quest_id at 0 and matched empty; the panel and the
    // counter then stay as they are. The test of matched also guards its use as an index below.
    const vorn_quest* quest = quests_processor().get_quest_by(quest_id);
    if (!quest || !matched)
        return;
    panel.child("reward_place_image").set_image_name(background_of(*matched));
    panel.child("place_distance").set_caption(place_distance_text(m_reward_list[*matched]));
    panel.child("yours_reward").set_caption(tr("*CityNewYearYoursReward", "yours_reward"));

    const widget spinboard = dialog().child("win_place_spinboard");
    // A completed quest means that the prize has been taken, so the general prize cells return and
    // the tab counts nothing.
    if (quest->completed) {
        spinboard.show();
        panel.hide();
        m_tab_counter = 0;
        return;
    }
    spinboard.hide();
    panel.show();
    // Take is offered where the completion's rules would take it: not on a friend's field, for one.
    const widget take = panel.child("take_reward_button");
    if (framework().cmd_processor().dry_run(quests_processor().create_quest_complete_command(*quest)))
        take.show().set_action([this, quest_id] { on_take_reward_button(quest_id); });
    else
        take.hide();
    panel.child("take_reward_button_label").set_caption(tr("*CityNewYearRewardTake", "Take"));
    // The counter stands for a prize not taken yet, even where the Take button is hidden.
    m_tab_counter = 1;
}

void new_year_2017_top_page::on_take_reward_button(vorn_quest_id quest_id)
{
    // The action holds only the quest's id, so the quest is looked up anew at the press; if it is
    // gone by then, nothing happens.
    const vorn_quest* quest = quests_processor().get_quest_by(quest_id);
    if (!quest)
        return;
    // The quests make no completion that their rules would refuse (not ready, or on a friend's field): Take stays, and
    // so does the counter.
    if (!framework().cmd_processor().dry_run(quests_processor().create_quest_complete_command(*quest)))
        return log_line(fmt::format("on_take_reward_button() command empty for quest {}", quest_id));
    // The prize is the player's whatever becomes of the window: only the page's own part is guarded.
    vorn_command command = competitions::competition_utils::create_place_reward_command(*quest, guard([this] {
        dialog().child("win_place_spinboard").show();
        page_widget().child("place_reward").hide();
    }));
    // This callback captures the id alone and needs no guard: it can still log after the page has
    // gone.
    command.append_error_callback(
        [quest_id] { log_line(fmt::format("on_take_reward_button() quest {} was not completed", quest_id)); });
    framework().cmd_processor().schedule(std::move(command), 0);
    // The counter drops as soon as the command is scheduled, while the panel changes back only in
    // the callback given to the command above.
    m_tab_counter = 0;
    if (context().update_counter)
        context().update_counter();
}

// The competition's end.

void new_year_2017_top_page::on_page_timer(millis /*tick*/)
{
    // Ticks count only after set_post_fill_init() has read the end time, while the page is active,
    // and until the end has been handled. An end that passes while the page is hidden is therefore
    // dealt with on a tick after it is shown again.
    if (!m_set_init_timer_flag || !m_active_page || m_competition_time_is_over_flag)
        return;
    set_competition_time_is_over();
}

void new_year_2017_top_page::set_competition_time_is_over()
{
    if (m_competition_timer - game().get_server_time_sec() > 0)
        return;
    // If the results are already there when the end is noticed, the notice about the calculation
    // would be wrong and is left out.
    if (!m_controller || !m_controller->calculated())
        show_calculation_notice();
    hide_santa_stash_info();
    // Stops later ticks from coming here again; each further hide_santa_stash_info() would enlarge
    // the table once more.
    m_competition_time_is_over_flag = true;
}

// Santa's stash.

void new_year_2017_top_page::set_santa_stash_info() const
{
    dialog().child("win_place_spinboard").show();
    page_widget().child("place_reward").hide();
    // The action holds a copy of the window handle, which go_to_tree_room() needs, and does not
    // refer to this page.
    page_widget().child("move_santa_stash").set_action([dialog = dialog()] {
        go_to_tree_room(dialog, [] { focus_final_stage(santa_stash_superclass); });
    });
}

// Gives the room of the hidden stash line to the table. The top edge moves up by as much as the
// height grows, so the bottom edge stays: on a tablet y 200 and height 300 become 144 and 356,
// both ending at 500. The change adds up when repeated, so this must run once per page.
void new_year_2017_top_page::hide_santa_stash_info() const
{
    page_widget().child("move_santa_stash_info").hide();
    page_widget().child("low_separator").hide();
    if (!m_competition_table)
        return;
    const double delta = competition_table_delta_height();
    rectangle rect = m_competition_table.rect();
    rect.y -= delta;
    rect.height += delta;
    m_competition_table.set_rect(rect);
    m_competition_table.update_content();
}

// Going elsewhere.

void new_year_2017_top_page::visit_player(const std::string& uid) const
{
    // The windows close only if the visit is accepted; after a refusal the player stays in the
    // ranking.
    if (framework().rooms_api().visit_to_friend_and_activate_object(
            uid, 0, new_year_2017_tree_room_id, -1, [] {}, [] {}))
        framework().windows().close_all_modals();
}

// Notifications.

void new_year_2017_top_page::page_notify(const notification& event)
{
    // Refills only a table that was loaded and came out empty. Before the first activation
    // set_active_top_page() will fill it anyway, and a table with rows is not rebuilt under the
    // player's eyes.
    if (event.event_id == competition_history_global_event.event && m_rows.count() == 0 && m_load_by_active_page)
        fill();
}

// The prize's message box.

void show_object_info_dialog(const object_info* info, const std::string& place_distance)
{
    const window box = create_dialog(new_year2017_object_info_msgbox_name);
    if (!box || !info)
        return;
    // The parameters are set before do_modal(), because on_init_dialog() reads them for the title
    // and the plate.
    if (auto* params = box.scripting_object<new_year2017_object_info_params>()) {
        params->m_object_info = info;
        params->m_place_distance = place_distance;
    }
    box.do_modal();
}

void new_year2017_object_info_msgbox::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    host().set_bevel_type(lumo_bevel_type_none);
    load_content(new_year2017_object_info_msgbox_name);
    child("dialog_title")
        .set_caption(replace_fields(
            tr("*CityNewYearTopObjectInfoCaption", "Reward for place {place}"), {{"place", m_place_distance}}));
    const info_plate_widget plate(child("info_plate"));
    // The box has two sources: an object's info, which wins when set, or else the shop item's
    // name, which then also serves as the title.
    if (m_object_info) {
        plate.set_object_name(m_object_info->type_name);
        child("object_title").set_caption(m_object_info->description);
    } else {
        plate.set_shop_item(m_shop_item);
        child("object_title").set_caption(m_shop_item);
    }
    plate.layout_controls();
    child("ok_button").set_action([this] { close(); });
}

void register_new_year_2017_top_page(engine& host)
{
    host.modules().add<new_year_2017_top_page>(new_year_2017_top_page_name);
    // The box is registered under the name that show_object_info_dialog() passes to
    // create_dialog(), so the two must stay the same.
    host.modules().add<new_year2017_object_info_msgbox>(new_year2017_object_info_msgbox_name);
}

} // namespace city::new_year_2017
