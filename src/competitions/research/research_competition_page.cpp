/*
 * Builds the competition page inside the host's dialog and keeps it current while it is open.
 * Initialisation loads the competition data first; if that fails, the bare page is returned and
 * the table, reward and booster parts stay unbuilt. Otherwise the mission lines are read before
 * the table is filled, since row decoration uses them. A throttled timer then refreshes the
 * booster panel and watches for the competition's end. Once results are final, the booster panel
 * gives way to the place reward, and taking that reward removes its area as well.
 */
#include "competitions/research/research_competition_page.h"

#include "boosters/boosters_utils.h"
#include "competitions/competition_scripting_manager.h"
#include "competitions/competition_utils.h"
#include "competitions/contest/contest_utils.h"
#include "competitions/research/additional_missions_manager.h"
#include "competitions/research/research_page_host.h"
#include "core/city_utils.h"
#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/competitions/competition_config.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/notifications.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::competitions::research {
namespace {

constexpr std::string_view page_layout = "research_competition_dlg_competition_page";
constexpr std::string_view log_prefix = "[research_competition_dlg_competition_page] ";
constexpr millis refresh_period = 300;
constexpr int win_place_count = 3;
/// The last of a line's additional missions: flying it completes the line.
constexpr std::string_view last_line_mission = "mission6";

// Some widgets in the layout serve as measurements: their height is the value to apply elsewhere.
// A missing one yields 0, which callers use as it is.
double placeholder_height(const widget& page, std::string_view tag)
{
    const widget found = page.find_child(tag);
    return found ? found.rect().height : 0;
}

// The list, its area and its background are resized together so that the frame keeps matching the
// rows.
void set_table_height(const widget& page, double height)
{
    for (const std::string_view tag : {"table_area", "competition_table", "table_area_bg"})
        page.find_child(tag).set_height(height);
}

// The dialogs close only when the visit call reports success; otherwise the player stays on this
// page.
void visit_player(const top_list_row& row)
{
    if (framework().rooms_api().visit_to_friend_and_activate_object(
            row.uid, 0, game().room_id, vorn_city_tarvelund_room_id, [] {}, [] {}))
        framework().windows().close_all_modals();
}

} // namespace

// The callbacks handed to the table capture this page, so the page must outlive the table's use of
// them and must not move. Finality is passed as a callable because it changes while the page is
// open.
research_competition_page::research_competition_page(research_page_host& host)
    : m_host(host),
      m_table(
          [this] {
              top_table_look look = contest::contest_top_table_look(
                  "research_competition_top_cell", "[research_competition_dlg_competition_page] [create_cell] ");
              look.decorate_row = [this](const widget& part, const top_list_row& row) { decorate_row(part, row); };
              look.visit = visit_player;
              look.centres_past_min_points_row_only = true;
              return look;
          }(),
          [this] { return is_final(); })
{
}

// Both conditions matter: time can run out before the results are calculated, and in that gap the
// page is not yet final.
bool research_competition_page::is_final() const
{
    return m_competition_data && m_competition_data->owner.calculated && m_host.get_competition_remaining_time() <= 0;
}

// The order of steps matters. Data is validated before anything dereferences it, the slot and
// mission lines are set before the table content is updated, and the table exists before the
// end-of-competition check, which may resize and update it.
widget research_competition_page::init_competition_page(std::string_view tag, std::string_view booster_item)
{
    const window dialog = m_host.dialog();
    m_page = dialog.create_child(page_layout, rectangle{0, 0, dialog.rect().width, dialog.rect().height});
    m_page.set_tag(tag);
    if (framework().find_component<competition_scripting_manager>())
        competition_utils::report_top_network_state();
    // The result is kept because the timer later uses it to decide whether the competition data
    // may be touched. On failure m_competition_table stays unset, which is why other methods test
    // it.
    if (!(m_is_data_valid = get_data()))
        return m_page;

    m_table.set_slot(m_competition_data);
    read_mission_lines();
    m_competition_table = list_widget(m_page.child("competition_table"));
    m_competition_table.set_delegate(m_table.cells());
    m_competition_table.update_content();
    const list_widget spinboard(m_page.child("win_place_spinboard"));
    spinboard.set_delegate({.get_cell_count = [] { return win_place_count; },
        .create_cell =
            [this](const widget& list, int index, const rectangle& rect) {
                return m_places.create_cell(list, "research_competition_win_place_cell", index, rect);
            }});
    spinboard.update_content();

    // This covers the time between the end and the calculated results. The block below covers
    // calculated results, so at most one of the two acts here.
    check_finished_message();
    if (is_final()) {
        set_place_reward(m_competition_data->owner.global);
        set_table_area(m_competition_data->owner.global);
    }
    m_table.center_on_row(m_competition_table, m_competition_data->owner.rating_id);
    init_boosters_panel(booster_item);
    m_page.child("goto_button").set_action([this] { on_goto_button(); });
    // m_active_mechanic was chosen by read_mission_lines. When no mechanic was found, the button
    // keeps the texture from its layout.
    const additional_missions_manager* manager = m_host.get_add_mission_manager();
    const mechanic_config* mechanic =
        manager && manager->config ? manager->config->find_mechanic(m_active_mechanic) : nullptr;
    if (mechanic)
        m_page.child("icon_button").set_texture_name(mechanic->research_center_button);
    return m_page;
}

bool research_competition_page::get_data()
{
    m_competition_data = competition_scripting().get_factories_competition_data();
    if (!m_competition_data || !m_competition_data->top) {
        errlog("{}[get_data] competition_data not valid", log_prefix);
        return false;
    }
    const competition_config* config = get_factories_competition_config();
    if (!config)
        return false;
    // The league is a zero-based index, so league 2 needs a list of at least 3 items.
    const int league = m_competition_data->owner.league;
    if (config->competition_league_item_list.empty() ||
        static_cast<int>(config->competition_league_item_list.size()) < league + 1) {
        errlog("{}[get_data] not valid data from city_items.bin", log_prefix);
        return false;
    }
    if (!config->find_league(league)) {
        errlog(
            "{}[get_data] not valid data from get_competition_league_item_list by index = {}", log_prefix, league + 1);
        return false;
    }
    return true;
}

// Fills m_mission with one entry per line of the mechanic, in display order. It appends without
// clearing, so a second call would duplicate the icons. With no manager, config or matching
// mechanic the list stays empty and rows show no line icons.
void research_competition_page::read_mission_lines()
{
    additional_missions_manager* manager = m_host.get_add_mission_manager();
    if (!manager || !manager->config)
        return;
    m_active_mechanic = manager->active_mechanic;
    if (m_active_mechanic.empty()) {
        // The results of a competition keep their line icons for as long as its badges show. Of several, the first in
        // key order.
        for (const auto& [name, mechanic] : manager->config->get_mechanics()) {
            const vorn_quest* quest = quests_processor().get_quest_by(mechanic.competition_id);
            // For example, an end time of 1000 with 500 for the badges keeps the mechanic until
            // server time 1499; at 1500 it no longer matches.
            if (quest && (quest->started || quest->completed) &&
                quest->end_date_time + quest->complete_badges_time > game().get_server_time_sec()) {
                m_active_mechanic = name;
                break;
            }
        }
    }
    const mechanic_config* mechanic = manager->config->find_mechanic(m_active_mechanic);
    if (!mechanic)
        return;
    const mechanic_lines* entries = manager->mechanic_entries.find(m_active_mechanic);
    for (const auto& [line, config] : mechanic->get_missions()) {
        // Completion starts out unset and is filled in only when the player has a state for the
        // line's last mission. Unset is later treated as not complete.
        top_mission_line entry{line, config.sort_order, std::nullopt};
        const line_entry* state = entries ? find_in(*entries, line) : nullptr;
        const mission_state* last = state ? find_in(state->missions, last_line_mission) : nullptr;
        if (last)
            entry.complete = last->c;
        m_mission.push_back(std::move(entry));
    }
    // The sort is stable, so lines with an equal sort order keep the order in which the config
    // lists them.
    std::ranges::stable_sort(m_mission, {}, &top_mission_line::sort_order);
}

// The player's own row is green whatever its rating, so that test comes first. Other rows turn
// blue from the reward minimum upwards: with a minimum of 100, a rating of 100 is blue and 99 is
// grey.
void research_competition_page::decorate_row(const widget& part, const top_list_row& row) const
{
    const widget background = part.find_child("owner_cell_bg");
    if (row.uid == game().owner_id)
        background.show().set_color_type(lumo_substrate_color_type::green);
    else if (m_competition_data && m_competition_data->min_points_for_reward <= row.rating)
        background.show().set_color_type(lumo_substrate_color_type::blue);
    else
        background.show().set_color_type(lumo_substrate_color_type::grey);
    show_line_icons(part, row);
}

// Adds one icon cell per mission line, placed over the numbered slots of the row's layout. The
// position in m_mission decides the slot, so the sort order there is also the icon order.
void research_competition_page::show_line_icons(const widget& part, const top_list_row& row) const
{
    const additional_missions_manager* manager = m_host.get_add_mission_manager();
    const mechanic_config* mechanic =
        manager && manager->config ? manager->config->find_mechanic(m_active_mechanic) : nullptr;
    const std::vector<std::string> flown = city_utils::split(row.missions);
    const bool is_own = row.uid == game().owner_id;
    for (std::size_t index = 0; index < m_mission.size(); ++index) {
        // Slot names count from 1, so the first line goes to mechanic_factory_1. Lines without a
        // matching slot are skipped.
        const widget slot = part.find_child(fmt::format("mechanic_factory_{}", index + 1));
        if (!slot)
            continue;
        const top_mission_line& line = m_mission[index];
        const name_line_missions* line_cfg = mechanic ? find_in(mechanic->get_missions(), line.id) : nullptr;
        const std::string icon = line_cfg ? line_cfg->get_top_icon_name() : "";
        const widget cell = part.create_child("research_competition_top_mechanic_factory_cell", slot.rect());
        // The player's own row uses the local mission state, while other rows rely on the line ids
        // listed in the row's missions text.
        const bool is_complete = is_own ? line.complete.value_or(false) : contains(flown, line.id);
        if (is_complete) {
            cell.child("unlock_bg").show();
            cell.child("unlock_icon").show().set_texture_name(icon);
            // A single completed line is enough to show the border; further ones leave it shown.
            part.find_child("complete_add_mission_border").show();
        } else {
            cell.child("lock_bg").show();
            cell.child("lock_icon").show().set_texture_name(icon);
        }
    }
}

// Runs from initialisation and from each accepted timer tick, so the flag is needed to report and
// rearrange the page just once. Nothing happens while time remains or when results are already
// calculated. It dereferences the competition data and may be called only after get_data
// succeeded.
void research_competition_page::check_finished_message()
{
    if (m_host.get_competition_remaining_time() > 0 || m_competition_data->owner.calculated ||
        m_complete_by_time_executed)
        return;
    competition_utils::report_results_calculating();
    remove_boosters_panel();
    m_complete_by_time_executed = true;
}

void research_competition_page::set_place_reward(int place)
{
    // The quest id passed to the callback is ignored, because the handler looks the quest up again
    // from the player's current place.
    m_places.show_own_reward(m_page, place, [this](vorn_quest_id) { on_take_reward_button(); });
}

// Lays out the page for final results. The reward area goes away when the place wins nothing or
// its quest is already completed; otherwise the reward stays and takes over the room of the
// booster panel.
void research_competition_page::set_table_area(int place)
{
    const league_rewards::place_reward reward = m_places.reward_of(place);
    if ((reward.quest && reward.quest->completed) || !is_prize_place(place))
        return remove_place_reward_area();
    remove_boosters_panel();
    m_page.child("reward_info").hide();
}

void research_competition_page::remove_place_reward_area() const
{
    set_table_height(m_page, placeholder_height(m_page, "table_area_hide_reward_info"));
    for (const std::string_view tag : {"place_reward", "reward_info", "buster_bg"})
        m_page.find_child(tag).hide();
}

// Gives the booster panel's room to the table and moves the reward widgets to match. The height of
// reward_info_hide_booster serves as their new y coordinate, so a height of 40 puts them at y 40
// with x unchanged.
void research_competition_page::remove_boosters_panel()
{
    set_table_height(m_page, placeholder_height(m_page, "table_area_hide_booster"));
    const double y = placeholder_height(m_page, "reward_info_hide_booster");
    for (const std::string_view tag : {"reward_info", "place_reward"})
        if (const widget moved = m_page.find_child(tag))
            moved.set_position({moved.rect().x, y});
    // The list is updated after its height has changed so that its content follows the new size.
    if (m_competition_table)
        m_competition_table.update_content();
    m_page.find_child("buster_bg").hide();
}

void research_competition_page::on_take_reward_button()
{
    const int place = m_competition_data ? m_competition_data->owner.global : 0;
    const vorn_quest* quest = m_places.reward_of(place).quest;
    if (!quest)
        return errlog("{}[on_take_reward_button] quest is empty", log_prefix);
    // The id is copied so that the error callback depends on neither the quest pointer nor this
    // page. The success callback does use the page and therefore goes through the host's guard.
    const vorn_quest_id quest_id = quest->id;
    vorn_command command = competition_utils::create_place_reward_command(*quest, m_host.guarded([this] {
        remove_place_reward_area();
        m_competition_table.update_content();
    }));
    command.append_error_callback(
        [quest_id] { errlog("{}[on_take_reward_button] quest {} was not completed", log_prefix, quest_id); });
    framework().cmd_processor().schedule(std::move(command), 0);
}

void research_competition_page::on_goto_button() const
{
    // An empty tag skips the lookup. The dialogs close only if an object was found, so otherwise
    // the button has no effect.
    const std::string tag = m_host.focus_object_quest_id();
    if (const game_object* object = tag.empty() ? nullptr : quests_processor().find_object_on_field_by_quest_tag(tag)) {
        framework().scene_view().focus_on_object(*object, true);
        framework().windows().close_all_modals();
    }
}

// The boosters panel.

void research_competition_page::init_boosters_panel(std::string_view booster_item)
{
    // Each check below logs and leaves the rest of the panel unset. While the type name and type
    // are still empty, later refreshes skip the panel.
    if (booster_item.empty())
        return errlog("{}[init_boosters_panel] input booster item is nil", log_prefix);
    const object_info* info = boosters::boosters_utils::find_item_info(booster_item);
    if (!info)
        return errlog("{}[init_boosters_panel] can't get booster info by type name \"{}\"", log_prefix, booster_item);
    m_booster_typename = booster_item;
    m_booster_type = info->facet<city::booster_item>().booster_type;
    const boosters::boosters_manager* manager = boosters::boosters_utils::get_boosters_manager();
    if (!manager)
        return errlog("{}[init_boosters_panel] can't get boosters manager", log_prefix);
    // Both accelerations must be read before the forced update below, since that update draws the
    // icon, bar and label from them.
    m_boosters_cur_acc = manager->get_boosters_acceleration(m_booster_type);
    m_boosters_max_acc = manager->get_booster_max_time_ratio_by_typename(m_booster_typename);
    // Forced, because the active flag may already equal the real state, and then nothing would set
    // the initial visibility.
    update_booster_timer(true);
    // The action holds its own copy of the type name and asks for the manager on each click, so it
    // needs nothing from the page.
    m_page.child("boosters_button").set_action([item = m_booster_typename] {
        if (const auto* boosters = boosters::boosters_utils::get_boosters_manager())
            boosters->show_level_boosters_dialog(item);
    });
    m_page.child("boosters_max_counter").set_caption(fmt::format("x{}", to_text(m_boosters_max_acc)));
    update_boosters_panel();
}

// Redraws the icon, progress bar and label from the stored fields. It does not read the
// acceleration itself, so callers update the fields first.
void research_competition_page::update_boosters_panel() const
{
    const boosters::boosters_manager* manager = boosters::boosters_utils::get_boosters_manager();
    if (!manager || m_booster_typename.empty())
        return vrblog("general", "{}[update_boosters_panel] boosters manager is nil, skip", log_prefix);
    const widget icon = m_page.child(m_is_boosters_active ? "booster_icon_active" : "booster_icon_inactive");
    m_page.child("booster_icon_active").set_visible(m_is_boosters_active);
    m_page.child("booster_bg_inactive").set_visible(!m_is_boosters_active);
    icon.show().set_image_name(
        manager->get_booster_icon_by_acceleration_for_typename(m_booster_typename, m_boosters_cur_acc));

    const widget bar = m_page.child("boosters_progress_bar");
    // Below the maximum the bar is offset: a current value of 2 with a maximum of 5 gives the
    // range 0 to 6 and position 4, while 0 stays at the empty end. At or above the maximum another
    // texture is used and the bar is full.
    if (m_boosters_cur_acc < m_boosters_max_acc)
        bar.set_image_name(ui_utils::get_texture_name("booster_quest_list_progressbar_half"))
            .set_range(0, m_boosters_max_acc + 1)
            .set_pos(m_boosters_cur_acc == 0 ? 0 : m_boosters_cur_acc + 2);
    else
        bar.set_image_name(ui_utils::get_texture_name("booster_quest_list_progressbar_full"))
            .set_range(0, m_boosters_max_acc)
            .set_pos(m_boosters_max_acc);
    // No acceleration is stored as 0 but shown as the neutral factor x1.
    m_page.child("boosters_boost_label")
        .set_caption(m_boosters_cur_acc == 0 ? "x1" : fmt::format("x{}", to_text(m_boosters_cur_acc)));
}

// Does the least work the change requires: the countdown is set whenever time is left, visibility
// changes only on a switch or when forced, and otherwise the panel is redrawn only for a new
// acceleration. A switch returns before the acceleration is read, so that value is picked up by
// the next call.
void research_competition_page::update_booster_timer(bool forced)
{
    const boosters::boosters_manager* manager = boosters::boosters_utils::get_boosters_manager();
    if (!manager || m_booster_type.empty())
        return vrblog("general", "{}[update_timer] boosters manager is nil, skip", log_prefix);
    const double time_left = manager->get_boosters_end_time(m_booster_type);
    const widget timer = m_page.child("boosters_timer");
    if (time_left > 0)
        timer.set_time(time_left);
    if (forced || (time_left > 0) != m_is_boosters_active) {
        m_is_boosters_active = time_left > 0;
        if (!m_is_boosters_active)
            timer.set_time(0);
        timer.set_visible(m_is_boosters_active);
        m_page.child("boosters_timer_not_work").set_visible(!m_is_boosters_active);
        return update_boosters_panel();
    }
    if (const double acceleration = manager->get_boosters_acceleration(m_booster_type);
        acceleration != m_boosters_cur_acc) {
        m_boosters_cur_acc = acceleration;
        update_boosters_panel();
    }
}

// The first call always passes because no next time is set. After a refresh at tick 1000 the next
// time is 1300, so tick 1300 is still skipped and 1301 refreshes.
void research_competition_page::on_competition_page_timer(millis tick)
{
    if (m_next_refresh && tick <= *m_next_refresh)
        return;
    m_next_refresh = tick + refresh_period;
    update_booster_timer(false);
    // The check dereferences the competition data, which is usable only if initialisation
    // validated it.
    if (m_is_data_valid)
        check_finished_message();
}

void research_competition_page::follow_state_change()
{
    // The first refresh may only switch the panel on or off, which leaves the acceleration as it was; the second
    // reads it.
    update_booster_timer(false);
    update_booster_timer(false);
}

void research_competition_page::top_notify_callback(const notification& event)
{
    // The table is unset when initialisation stopped early, and then there are no avatars to
    // refresh.
    if (event.is(events::query_users_complete) && m_competition_table)
        m_table.refresh_avatars(m_page);
}

} // namespace city::competitions::research
