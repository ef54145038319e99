#include "military/competition/military_top_table.h"

#include "competitions/competition_utils.h"
#include "competitions/rewards/reward_cell.h"
#include "core/ui_utils.h"
#include "engine/model/game.h"
#include "engine/platform/strings.h"
#include "engine/scene/navigation.h"
#include "military/competition/top_avatars.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::military {
namespace {

using competitions::top_list_row;
using ui_utils::get_texture_name;
using namespace military_competition_util;

constexpr int marker_count = 2;
constexpr std::string_view plain_cup = "military_competition_top_icon_cup";

bool is_own(const top_list_row& row)
{
    return row.uid == game().owner_id;
}

std::string avatar_tag(const top_list_row& row)
{
    return "friend_image_" + row.uid;
}

void show_marker(const widget& cell, amount points)
{
    cell.child("user_cell").hide();
    cell.child("progres_reward_cell").show();
    cell.child("progress_reward_top_icon_cup").set_image_name(get_texture_name(plain_cup));
    cell.child("progress_reward_label").set_caption(to_text(points));
}

} // namespace

bool military_top_table::get_data(const competitions::competition_slot& slot)
{
    if (!slot || !slot->top || !find_league(slot->owner.league))
        return false;
    m_slot = slot;
    set_progress_reward_position();
    return true;
}

void military_top_table::set_progress_reward_position()
{
    amount& progress_points = m_slot->points_progress_reward;
    amount& main_prize_points = m_slot->min_points_for_reward;
    if (progress_points == 0)
        progress_points = get_points_progress_reward(m_slot->owner.league);
    if (main_prize_points == 0)
        main_prize_points = get_min_points_for_reward(m_slot->owner.league);

    const bool is_progress_first = progress_points >= main_prize_points;
    m_points_progress_reward_position = count_rows_reaching(progress_points) + (is_progress_first ? 1 : 2);
    m_min_points_for_reward_position = count_rows_reaching(main_prize_points) + (is_progress_first ? 2 : 1);
}

int military_top_table::count_rows_reaching(amount rating) const
{
    return static_cast<int>(std::ranges::count_if(rows(), [&](const auto& row) { return row.rating >= rating; }));
}

int military_top_table::row_of_cell(int position) const
{
    return position - (m_points_progress_reward_position < position) - (m_min_points_for_reward_position < position);
}

int military_top_table::cell_of_row(int row_index) const
{
    const auto [upper, lower] = std::minmax(m_points_progress_reward_position, m_min_points_for_reward_position);
    int position = row_index;
    for (const int marker : {upper, lower})
        if (marker <= position)
            ++position;
    return position;
}

list_delegate military_top_table::cells()
{
    return cells_from(
        "military_competition_top_cell", [this] { return m_slot ? count_of(rows()) + marker_count : 0; },
        [this](int index, const widget& cell) { fill_cell(cell, index + 1); });
}

void military_top_table::center_on_own_row(const list_widget& table) const
{
    const auto own = std::find_if(rows().rbegin(), rows().rend(), is_own);
    if (own == rows().rend())
        table.scroll_to_top();
    else
        table.center_on_cell(cell_of_row(static_cast<int>(rows().rend() - own)) - 1);
}

void military_top_table::refresh_avatars(const widget& table) const
{
    if (!m_slot)
        return;
    for (const top_list_row& row : rows())
        top_avatars::refresh(table.find_child(avatar_tag(row)), row.uid);
}

void military_top_table::fill_cell(const widget& cell, int position)
{
    if (position == m_points_progress_reward_position)
        return fill_progress_marker(cell);
    if (position == m_min_points_for_reward_position)
        return fill_main_prize_marker(cell);

    const int row_index = row_of_cell(position);
    if (!m_slot->row_at(row_index))
        return;
    if (m_is_final())
        fill_finished_row(cell, row_index);
    else
        fill_running_row(cell, row_index);
}

void military_top_table::fill_progress_marker(const widget& cell) const
{
    show_marker(cell, m_slot->points_progress_reward);
    cell.child("try_get_progress_reward").hide();
    cell.child("get_progress_reward")
        .show()
        .set_caption(tr("*MilitaryCompetitionGetProgressReward", "get progress reward"));

    const std::vector<vorn_reward_item> rewards = get_progress_reward(m_slot->owner.league);
    const object_info* info = rewards.empty() ? nullptr : find_reward_info(rewards.front().type_name);
    if (!info)
        return;
    cell.child("progress_reward_image").show().set_texture_name(info->shop_image_path + "_small");
    cell.child("progress_reward_quantity").show().set_caption(fmt::format("x{}", rewards.front().min_quantity));
}

void military_top_table::fill_main_prize_marker(const widget& cell) const
{
    show_marker(cell, m_slot->min_points_for_reward);
    cell.child("try_get_progress_reward")
        .set_caption(tr("*MilitaryCompetitionTryGetProgressReward", "try get the main prizes"));
}

void military_top_table::fill_finished_row(const widget& cell, int row_index)
{
    cell.child("user_cell").hide();
    const widget part = cell.child("user_cell_complete").show();
    create_user_cell(part, row_index);

    const int place = m_slot->row_at(row_index)->place;
    if (!is_prize_place(place))
        return;
    part.child("owner").hide();
    part.child("top_icon_cup")
        .set_image_name(get_texture_name(fmt::format("military_competition_top_icon_cup_place_{}", place)));
    part.child("military_competition_item_arrow").show();
    show_reward_icons(cell, get_win_reward_vector(m_slot->owner.league, place).place_top_reward_vector);
}

void military_top_table::fill_running_row(const widget& cell, int row_index)
{
    cell.child("user_cell_complete").hide();
    const widget part = cell.child("user_cell").show();
    create_user_cell(part, row_index);

    if (const int lost_places = m_slot->row_at(row_index)->rank_diffs.g_place; lost_places != 0)
        part.child("arrow_order_image")
            .set_image_name(get_texture_name(lost_places > 0 ? "top_light_arrow_ill" : "top_light_arrow_good"));
}

void military_top_table::create_user_cell(const widget& part, int row_index)
{
    const top_list_row& row = *m_slot->row_at(row_index);
    const widget avatar = part.child("friend_image").set_tag(avatar_tag(row));
    if (is_own(row)) {
        part.set_color_type(lumo_substrate_color_type::green);
        part.child("move_button").hide();
        part.child("owner").show().set_caption(tr("*MilitaryCompetitionThisIsYou", "this is You"));
        top_avatars::show_own(avatar, row);
    } else {
        if (row.rating >= m_slot->min_points_for_reward)
            part.set_color_type(lumo_substrate_color_type::blue);
        // By id, since the rows may change places while the cell stays.
        part.child("move_button").set_action([uid = row.uid] { visit_player(uid); });
        top_avatars::show_rival(avatar, row);
    }

    part.child("rating").set_caption(to_text(row.rating));
    part.child("friend_name")
        .set_caption(competitions::competition_utils::get_username_for_top(row.f_name, row.l_name, row.c_name));
    part.child("friend_place_label").set_caption(to_text(row_index));
    part.child("top_icon_cup").set_image_name(get_texture_name(plain_cup));
    if (const std::string chevron = m_chevrons.get_chevron_image(row.military_points); !chevron.empty())
        ui_utils::set_picture(part.child("chevron_image"), chevron);
}

} // namespace city::military
