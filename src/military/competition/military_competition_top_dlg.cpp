/*
 * Shows the table of the military competition, the prizes of the first places and the time left,
 * and lets the player take a prize won. Opening reads the competition slot, its quest and the end
 * time, and the other methods work from these. While time remains, on_timer refreshes the label.
 * Once it has run out the countdown stops, and the results are either reported as being calculated
 * or, if they are ready on opening, shown with the prize panel.
 */
#include "military/competition/military_competition_top_dlg.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/competition_utils.h"
#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/competitions/competition_config.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/military/military_rank_windows.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialogs.h"
#include "military/competition/military_competition_util.h"
#include "military/military_utils.h"
#include "ui_common/info_dlg_params.h"

namespace city::military {
namespace {

using competitions::competition_scripting;
using military_competition_util::place_reward;

constexpr double full_table_height_phone = 250;
constexpr double full_table_height = 435;

void show_place(const widget& panel, int place, const place_reward& reward)
{
    panel.child("reward_place_image")
        .set_image_name(ui_utils::get_texture_name(fmt::format("military_competition_reward_{}_place", place)));
    military_competition_util::show_reward_icons(panel, reward.place_top_reward_vector);
}

bool is_taken(const place_reward& reward)
{
    return reward.quest && reward.quest->completed;
}

/// A ready reward whose completion the rules would take now: not on a friend's field, for one.
bool can_take(const place_reward& reward)
{
    return reward.quest && reward.quest->quest_ready &&
        framework().cmd_processor().dry_run(quests_processor().create_quest_complete_command(*reward.quest));
}

} // namespace

void military_competition_top_dlg::on_init_dialog()
{
    bind_delegate("competition_table_delegate", m_table.cells());
    bind_delegate("win_place_spinboard_delegate",
        cells_from(
            "military_competition_win_place_cell", [] { return prize_place_count; },
            [this](int index, const widget& cell) { fill_win_place_cell(cell, index + 1); }));
    load_content("military_competition_top");
    host().set_theme_flags(theme_flag_close | theme_flag_info);
    competitions::competition_utils::report_top_network_state();

    read_competition();
    host().set_caption(short_name());
    child("move_main_military_object_button").set_action(military_objects::go_to_pentagon);
    set_timer();

    // When no competition data was read, m_competition_timer is still 0 and the time left is
    // negative, so the countdown stops here. That also keeps on_timer from reaching
    // set_complete_competition_by_time, which reads the slot.
    if (!m_table.get_data(m_military_competition_data)) {
        if (seconds_left() <= 0)
            stop_countdown();
        return;
    }
    // At most one of these two acts: the first on an ended competition without results, the second
    // on one with results. Both come before the table update because the second may change the
    // table's height, and the centring on the player's row should follow that.
    set_complete_competition_by_time();
    set_complete_competition_by_time_calculated();
    m_table.center_on_own_row(competition_table().update_content());
}

void military_competition_top_dlg::on_post_init_dialog()
{
    child("info_button").set_action([this] { on_info_button_action(); });
    if (const device_info& device = framework().device(); device.is_phone || device.is_tablet)
        child("dialog_title_caption").set_text_adjust_font_size(true);
}

void military_competition_top_dlg::on_timer(millis tick)
{
    if (!m_is_counting_down || !m_countdown.is_due(tick))
        return;
    // Only the switch to calculating happens while the dialog is open; the prize panel is set up
    // on opening alone.
    set_complete_competition_by_time();
    set_timer();
}

void military_competition_top_dlg::notify_callback(const notification& event)
{
    if (event.is(events::query_users_complete))
        m_table.refresh_avatars(competition_table());
}

void military_competition_top_dlg::read_competition()
{
    m_military_competition_data = competition_scripting().get_military_competition_data();
    if (!m_military_competition_data)
        return;
    const competition_info* competition = competition_manager().get_competition(m_military_competition_data->owner.id);
    // The quest is kept whether or not it is running, since short_name takes the caption from it.
    m_quest_event_base = competition ? competition->quest_event_base : nullptr;

    const vorn_quest* quest = m_quest_event_base;
    // Only a started, uncompleted quest of a military competition sets the end time. Otherwise it
    // stays 0, which the rest of the dialog treats as a competition that is over.
    if (quest && quest->started && !quest->completed && quest->facet<competition_quest_info>().military_competition)
        m_competition_timer = quest->end_date_time;
}

std::string military_competition_top_dlg::short_name() const
{
    return m_quest_event_base ? get_client_string(m_quest_event_base->internal_name + ":short_name") : "";
}

void military_competition_top_dlg::on_info_button_action() const
{
    // In these keys the first letter of "Competition" is Cyrillic.
    show_dialog(info_dlg_3_cells,
        info_dlg_params{short_name(),
            {
                {"*CityMilitaryСompetitionAboutCell1", "Make military orders", "military_competition_info_0"},
                {"*CityMilitaryСompetitionAboutCell2", "Get military points", "military_competition_info_1"},
                {"*CityMilitaryСompetitionAboutCell3", "Achieve top-plaxes and get reward",
                    "military_competition_info_2"},
            }});
}

std::int64_t military_competition_top_dlg::seconds_left() const
{
    // An end at 5000 and a server time of 4940 leave 60 seconds; zero or less means that the time
    // is up.
    return m_competition_timer - game().get_server_time_sec();
}

// Needs a loaded slot, because it is read without a check. Results that are ready while time
// remains do not yet count as final.
bool military_competition_top_dlg::is_final() const
{
    return m_military_competition_data->owner.calculated && seconds_left() <= 0;
}

void military_competition_top_dlg::set_timer() const
{
    child("timer_date_time_label").set_time(static_cast<double>(seconds_left()));
}

void military_competition_top_dlg::stop_countdown()
{
    // Nothing sets the flag again, so the countdown stays stopped for as long as this dialog
    // lives.
    m_is_counting_down = false;
    child("timer_holder_widget").hide();
}

void military_competition_top_dlg::set_complete_competition_by_time()
{
    if (seconds_left() > 0 || m_military_competition_data->owner.calculated)
        return;
    stop_countdown();
    competitions::competition_utils::report_results_calculating();
}

void military_competition_top_dlg::set_complete_competition_by_time_calculated()
{
    if (!is_final())
        return;
    stop_countdown();
    const int place = m_military_competition_data->owner.global;
    set_place_reward(place);
    set_table_area(place);
}

place_reward military_competition_top_dlg::reward_of(int place) const
{
    // The prize cells may ask for rewards when there is no competition data; they then get an
    // empty reward with no quest.
    if (!m_military_competition_data)
        return {};
    return military_competition_util::get_win_reward_vector(m_military_competition_data->owner.league, place);
}

void military_competition_top_dlg::fill_win_place_cell(const widget& cell, int place) const
{
    // The button keeps only the place and looks the reward up again when pressed.
    cell.child("show_reward_info").set_action([this, place] { show_win_reward(place); });
    show_place(cell, place, reward_of(place));
}

void military_competition_top_dlg::show_win_reward(int place) const
{
    competitions::competition_utils::show_place_rewards(place, reward_of(place).place_top_reward_vector);
}

// Fills the panel of the player's own prize. A reward already taken changes nothing here, and
// set_table_area then hides the panel. An untaken prize is shown even when it cannot be taken now;
// in that case only the button is hidden.
void military_competition_top_dlg::set_place_reward(int place) const
{
    const place_reward reward = reward_of(place);
    if (is_taken(reward))
        return;
    if (is_prize_place(place)) {
        const widget panel = child("place_reward").show();
        show_place(panel, place, reward);
        panel.child("yours_reward").set_caption(tr("*MilitaryCompetitionYoursReward", "Yours reward"));
    }
    if (!can_take(reward)) {
        child("take_reward_button").hide();
        return;
    }
    child("take_reward_button").set_action([this, place] { take_place_reward(place); });
    child("take_reward_button_label").set_caption(tr("*MilitaryCompetitionTakeReward", "Take"));
}

// The reward is looked up again on the press, and if it has no quest the panel just closes. The
// table is updated last, since hiding the panel has changed its height.
void military_competition_top_dlg::take_place_reward(int place) const
{
    if (const vorn_quest* quest = reward_of(place).quest)
        complete_military_top_quest_and_show_prize_dlg(*quest);
    hide_place_reward_info_widget();
    competition_table().update_content();
}

void military_competition_top_dlg::set_table_area(int place) const
{
    // An untaken prize leaves the table at its layout height, with the prize panel in place of the
    // general reward information. A taken prize, or a place without one, gives the table the full
    // height.
    if (is_prize_place(place) && !is_taken(reward_of(place)))
        child("reward_info").hide();
    else
        hide_place_reward_info_widget();
}

void military_competition_top_dlg::hide_place_reward_info_widget() const
{
    // The table, its area and its background take the same height so that they keep covering one
    // another. A tablet counts as not a phone and gets 435.
    for (const std::string_view tag : {"table_area", "competition_table", "table_area_bg"})
        child(tag).set_height(framework().device().is_phone ? full_table_height_phone : full_table_height);
    child("place_reward").hide();
    child("reward_info").hide();
}

} // namespace city::military
