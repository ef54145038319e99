/*
 * Shows the rewards of a classic competition: a list of cells for ranges of places, and a bottom
 * panel for the rewards given for points. The data comes from the shared controller, and the
 * dialog keeps little more than the helper that draws the bar. Opening builds the bar and then
 * chooses a tab, which refreshes title, list and panel through update_content(). Notifications
 * later repeat either that full refresh or the panel's part alone. The bar has to be built before
 * the first refresh, because refreshing only changes elements that already exist.
 */
#include "competitions/classic/city_competition_rewards_dlg.h"

#include "competitions/classic/classic_window_parts.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/platform/strings.h"
#include "engine/ui/list.h"
#include "support/containers.h"
#include "ui_common/reward_info.h"

namespace city::competitions {
namespace {

// A range is named by its far end: places 4 to 10 give "TOP" and 10 on two lines.
std::string cell_title(const competition_top_reward& reward)
{
    if (reward.position_max == participation_position)
        return tr("*CityCompetitionRewardsCellDescription_first", "For participation\nin competition");
    return format_checked(tr("*CityCompetitionRewardsCellDescription_d", "TOP\n%u"), {reward.position_max});
}

/// Green for what the player ranks above, yellow for the player's own range, grey for what is not reached.
std::string cell_color(const competition_top_reward& reward, int place)
{
    // The reward for taking part does not depend on a place, so it is tested before the unknown
    // place, which is negative and would turn it grey.
    if (reward.position_min == participation_position)
        return "green";
    if (place < 0)
        return "grey";
    // Smaller places are better. For the range 4 to 10, place 2 gives green, place 5 yellow and
    // place 12 grey.
    if (place < reward.position_min)
        return "green";
    return place > reward.position_max ? "grey" : "yellow";
}

bool has_not_taken_score_reward(const score_reward_list& score_rewards, amount player_points)
{
    return count_waiting_score_rewards(score_rewards, player_points) > 0;
}

} // namespace

void city_competition_rewards_dlg::on_init_dialog()
{
    // controller() dereferences the pointer without a test, so nothing below may run without one.
    if (!competition_controller) {
        errlog("[city_competition_rewards_dlg] no controller");
        close();
        return;
    }
    host().set_theme_flags(theme_flag_close | theme_flag_info).set_bevel_type(lumo_bevel_type_none);
    // The count and the cells are asked from the controller whenever the list needs them, so a
    // change of tab needs no new binding.
    bind_delegate("rewards_spinboard_delegate",
        cells_from(
            "city_competition_rewards_cell", [this] { return controller().top_rewards_count(); },
            [this](int index, const widget& cell) { fill_cell(index, cell); }));
    load_content("city_competition_rewards_dlg");

    // The elements come first, as choose_tab() refreshes the bar at once. The tab that opens is
    // the one the controller's flag holds.
    create_dialog_elements();
    choose_tab(controller().data_source_bool ? city_top_kind::world : city_top_kind::local);
}

void city_competition_rewards_dlg::on_post_init_dialog()
{
    child("info_button").set_action([this] { controller().on_info_button_pressed(); });
}

void city_competition_rewards_dlg::notify_callback(const notification& event)
{
    constexpr event_name state = events::initial_state_loaded;
    constexpr event_name reward = events::quests_new_reward_finished;
    if ((event.provider_id == state.provider || event.provider_id == reward.provider) &&
        (event.event_id == state.event || event.event_id == reward.event))
        update_content();
    // The points and the gifts taken are the country's: a refused take or a point brought from outside shows at once.
    else if (event.is(events::country_state_changed))
        update_bottom_panel();
}

void city_competition_rewards_dlg::create_dialog_elements()
{
    bind_top_tabs(view(), [this](city_top_kind kind) { choose_tab(kind); });
    // The ticks and gifts are made from the rewards known at this moment; later refreshes only
    // show, hide or resize them.
    m_progress.create_progress_elements(child("progress_group"), controller().get_score_rewards());
    child("get_reward_button").set_action([this] { on_get_reward_button_pressed(); });
}

void city_competition_rewards_dlg::choose_tab(city_top_kind kind)
{
    // The flag is set before the refresh, because update_content() asks the controller for the
    // place and the cells straight away.
    controller().data_source_bool = kind == city_top_kind::world;
    mark_chosen_tab(view(), kind);
    update_content();
}

void city_competition_rewards_dlg::on_get_reward_button_pressed()
{
    // The dialog closes without waiting for a result, unlike a tap on a single gift on the bar,
    // which leaves it open.
    controller().on_get_reward_button_pressed();
    close();
}

void city_competition_rewards_dlg::update_content() const
{
    const widget content = child("main_bevel");
    content.child("title").set_caption(title());
    list_widget(content.child("rewards_spinboard")).update_content();
    update_bottom_panel();
}

void city_competition_rewards_dlg::update_bottom_panel() const
{
    // The panel has three forms. With a reward waiting it shows the bar and the take button; with
    // none waiting it shows the bar and the player's points; beyond the last reward a hint about
    // the next top replaces the bar. If the highest reward needs 1000 points and all are taken,
    // 1000 still shows the bar and 1001 the hint. A waiting reward keeps the bar visible at any
    // number of points.
    const amount points = controller().player_points();
    const score_reward_list score_rewards = controller().get_score_rewards();
    const bool can_take = has_not_taken_score_reward(score_rewards, points);
    const bool is_past_bar = !can_take && points > get_max_points_score_rewards(score_rewards);

    const widget panel = child("panel_bottom");
    m_progress.update_content_progress(panel.child("progress_group").set_visible(!is_past_bar), points, score_rewards);
    panel.child("panel_player_points").set_visible(!can_take);
    panel.child("label_player_points").set_visible(!can_take).set_caption(to_text(points));
    panel.child("label_player_points_desc").set_visible(!can_take);
    panel.child("get_reward_button").set_visible(can_take);

    const widget more_points = panel.child("label_get_more_points").set_visible(is_past_bar);
    if (is_past_bar)
        more_points.set_caption(more_points_text());
    const widget bar_caption = panel.child("panel_text_with_progress").set_visible(!is_past_bar);
    // Without a prefix there is no text to look up, and the caption stays as it is.
    if (const std::string& prefix = controller().competition_prefix(); !prefix.empty())
        bar_caption.set_caption(
            competition_text("*CityCompetitionRewardsPanelText", prefix, "Collect points and get gifts:"));
}

std::string city_competition_rewards_dlg::title() const
{
    // A negative place means unknown. Place 7 gives "Your position: 7", followed by the general
    // title on the same line.
    const int place = controller().player_position();
    const std::string position = place < 0
        ? tr("*CityCompetitionRewardsCaptionUnknown", "Unknown position")
        : format_checked(tr("*CityCompetitionRewardsCaption_d", "Your position: %d"), {place});
    return position + ' ' + tr("*CityCompetitionRewardsTitle", "Rise to the top and get the rewards:");
}

std::string city_competition_rewards_dlg::more_points_text() const
{
    // The first place is tested before the nearest top, as there is nothing higher to climb to. A
    // nearest top of 0 or less has a text of its own. Otherwise 150 points and top 10 give "Get
    // 150 points more for getting up to TOP 10".
    if (controller().player_position() == 1)
        return best_position_text();
    if (controller().nearest_top() <= 0)
        return no_players_text();
    const std::string text =
        competition_text("*CityCompetitionRewardsPanelMorePoints_d_d", controller().competition_prefix(),
            "Get {points_value} points more for getting up to TOP {next_top} and receive gift.", "_default");
    return replace_fields(
        text, {{"points_value", controller().nearest_top_points()}, {"next_top", controller().nearest_top()}});
}

void city_competition_rewards_dlg::fill_cell(int index, const widget& cell) const
{
    // The index has to be below top_rewards_count(), since the element is used without a test. The
    // colour becomes part of the texture name, as in "gift_info_item_yellow".
    const competition_top_reward& reward = *element_at(controller().get_top_rewards(), index);
    const std::string background = "gift_info_item_" + cell_color(reward, controller().player_position());
    cell.child("cell_title").set_caption(cell_title(reward));
    cell.child("cell_bg").set_image_name(ui_utils::get_device_texture_name(background));
    cell.child("competition_cell_check").set_visible(reward.position_min == participation_position);
    // A reward type without object info leaves the picture as it is, while the rest of the cell is
    // still filled.
    if (const object_info* info = find_reward_info(reward.object_type_name))
        ui_utils::set_picture(cell.child("cell_reward_image"), info->shop_image_path);

    cell.child("cell_info_button_title").set_caption(tr("*CityCompetitionRewardsCellInfo", "Info"));
    // Both buttons do the same. The index is captured by value on each fill, so a cell filled
    // again for another reward reports the new one.
    for (const std::string_view tag : {"cell_info_button", "cell_button_on_top"})
        cell.child(tag).set_action([this, index] { controller().on_cell_info_button_pressed(index); });
}

} // namespace city::competitions
