/*
 * Builds the cells of the rank row and draws a progress line that runs through them. Each rank
 * cell holds a left and a right piece of the line, and the stretch between two ranks is split at
 * its midpoint: the first half belongs to the right piece of the earlier cell, the second to the
 * left piece of the next. The points and the player's position are fixed at construction, and a
 * cell's status against them decides its colours, icons, rewards and filled pieces. One extra cell
 * after the last rank shows the points total.
 */
#include "military/ranks/rank_cells.h"

#include "core/ui_utils.h"
#include "engine/military/military_rank_windows.h"
#include "engine/platform/strings.h"
#include "military/ranks/rank_rewards.h"
#include "support/containers.h"
#include "support/text.h"
#include "ui_common/conveyor/small_image.h"

namespace city::military {
namespace {

using ui_utils::get_device_texture_name;

constexpr std::string_view left_fill = "progress_bg_fill_left";
constexpr std::string_view right_fill = "progress_bg_fill_right";

// The number of numbered reward widgets that are filled in a cell.
constexpr int max_rewards_cnt = 4;
constexpr double ahead_alpha = 0.5;
constexpr int closing_icon = 0;
constexpr double points_group_nudge = 2;

// The number is part of the texture name, so the values of rank_status have to agree with the icon
// textures.
void show_status_icon(const widget& cell, int icon)
{
    cell.child("rank_progress").set_texture_name(get_device_texture_name(fmt::format("rank_progress_icon_{}", icon)));
}

// Nothing comes before the first rank, so its track starts at the edge of the cell's top and its
// fill takes a left-end texture.
void round_left_end(const widget& cell)
{
    const widget track = cell.child("progress_bg_left");
    track.set_source_type(image_source_type::fully);
    track.set_position({cell.child("cell_top").rect().x, track.rect().y});

    const widget fill = cell.child(left_fill);
    fill.set_texture_name(get_device_texture_name("info_progress_fortune_wheel_2_left"));
    fill.set_source_type(image_source_type::fully);
}

void fill_reward(const widget& cell, int number, const object_info& reward, bool is_rank_ahead)
{
    const auto part = [&](std::string_view prefix) { return cell.child(fmt::format("{}{}", prefix, number)); };

    const object_info& pictured = get_pictured_object(reward);
    if (pictured.shop_image_path.empty())
        part("reward_image_").set_texture_name("");
    else
        conveyor::set_small_image(part("reward_image_"), pictured);

    part("lock_image_").set_image_name(military_utils::get_lock_image_name(&reward, is_rank_ahead));
    // Only a reached rank lets its rewards be clicked. The action keeps a reference to the
    // object's info, which must outlive the cell; the local reward list does not.
    if (!is_rank_ahead)
        part("button_reward_").set_action([&reward] { military_utils::show_on_field_by_object_info(reward); });
}

void fill_rewards(const widget& cell, int position, bool is_rank_ahead)
{
    const military_utils::reward_list rewards = military_utils::get_rank_rewards(position);
    // Widget numbers start at 1, so the first reward goes to reward_image_1. With six rewards the
    // last two are left out.
    for (int index = 0; index < std::min(count_of(rewards), max_rewards_cnt); ++index)
        fill_reward(cell, index + 1, *element_at(rewards, index)->object_info, is_rank_ahead);
}

/// Keeps the star and the number together in the middle of the cell.
void shrink_to_text(const widget& label, const widget& group)
{
    // A label 100 wide with a caption of 60 has 40 to spare: the label becomes 60 wide, the group
    // loses 40 and moves right by 40 / 2 - 2 = 18. A caption that fills the label or is wider
    // changes nothing.
    const double spare = label.rect().width - label.width_of_caption();
    if (spare <= 0)
        return;
    label.set_width(label.width_of_caption());
    group.set_width(group.rect().width - spare).move_by({std::ceil(spare / 2) - points_group_nudge, 0});
}

} // namespace

// The position is looked up in the member, since the parameter has been moved from; m_ranks must
// therefore be declared before m_user_rank_pos.
rank_cells::rank_cells(rank_list ranks, amount points)
    : m_ranks(std::move(ranks)), m_points(points), m_user_rank_pos(m_ranks.get_rank_pos_by_points_val(points))
{
}

// Positions start at 1; anything above the number of ranks becomes the closing cell.
widget rank_cells::create_cell(const widget& list, int position, const rectangle& rect) const
{
    const bool is_closing = position > get_count_ranks();
    const widget cell =
        list.create_child(is_closing ? "military_rank_last_info_cell" : "military_rank_info_cell", rect);
    if (is_closing)
        fill_last_cell(cell);
    else
        fill_rank_cell(cell, position);
    return cell;
}

// With the player at position 3, positions 1 and 2 are past, 3 is current and 4 onwards are ahead.
// Without a position, all are ahead.
rank_cells::rank_status rank_cells::status_of(int position) const
{
    if (!m_user_rank_pos || position > *m_user_rank_pos)
        return rank_status::ahead;
    return position == *m_user_rank_pos ? rank_status::current : rank_status::past;
}

bool rank_cells::is_beyond_last_rank() const
{
    // Strictly more: points equal to the last rank's threshold do not carry the line into the
    // closing cell.
    return m_points > m_ranks.get_achieve_points_value(get_count_ranks());
}

// Compares the distance from this rank with the distance to the next, so position + 1 must be a
// rank. Between 100 and 300, 250 points are past the midpoint (150 > 50), while exactly 200 are
// not (100 > 100 fails).
bool rank_cells::is_past_midpoint(int position) const
{
    return m_points - m_ranks.get_achieve_points_value(position) >
        m_ranks.get_achieve_points_value(position + 1) - m_points;
}

void rank_cells::fill_rank_cell(const widget& cell, int position) const
{
    cell.child("star_image").set_image_name(get_device_texture_name("icon_military_star"));
    fill_line_ends(cell, position);

    const rank_status status = status_of(position);
    const bool is_ahead = status == rank_status::ahead;
    show_status_icon(cell, static_cast<int>(status));
    cell.child("cell_chevron")
        .set_image_name(get_device_texture_name(is_ahead ? "rank_progress_shewron_1" : "rank_progress_shewron_0"));
    if (is_ahead) {
        show_ahead(cell, position);
    } else if (status == rank_status::current) {
        show_current(cell, position);
    } else {
        cell.child(left_fill).show();
        cell.child(right_fill).show();
    }

    cell.child("rank_name").set_caption(m_ranks.get_rank_name(position));
    cell.child("chevron_image").set_texture_name(m_ranks.get_strap_image_name(position));
    cell.child("rank_points_label").set_caption(to_text(m_ranks.get_achieve_points_value(position)));
    cell.child("info_button").set_action([position] { show_military_rank_alert(position); });
    fill_rewards(cell, position, is_ahead);
}

// Handles the ends, where there is no neighbouring rank to measure against. The first cell's left
// piece is filled from zero points on, even before any rank is reached.
void rank_cells::fill_line_ends(const widget& cell, int position) const
{
    if (position == 1)
        round_left_end(cell);

    if (position == 1 && m_points >= 0)
        cell.child(left_fill).show();
    else if (position == get_count_ranks() && is_beyond_last_rank())
        cell.child(right_fill).show();
}

void rank_cells::show_current(const widget& cell, int position) const
{
    cell.child("cell_top").set_color(cell.child("green_color_current_rank").color());
    cell.child("rank_points_label").set_color(cell.child("rank_points_label_selected").color());
    cell.child(left_fill).show();
    // The last rank has no next threshold to read; fill_line_ends decides on its right piece.
    if (position == get_count_ranks())
        return;

    const widget fill = cell.child(right_fill).show();
    // Past the midpoint this piece stays at full width, and the next cell shows the rest.
    if (is_past_midpoint(position))
        return;
    fill_part_progress(fill, position, stretch_half::first);
    fill.set_source_type(image_source_type::fully);
}

void rank_cells::show_ahead(const widget& cell, int position) const
{
    cell.child("cell_top").set_alpha(ahead_alpha);
    // Only the cell right after the player's position carries the points label; a player without a
    // rank gets it on the first cell.
    if (position != m_user_rank_pos.value_or(0) + 1)
        return;
    cell.child("progress_label").show().set_caption(to_text(m_points));
    // Up to the midpoint the line ends inside the previous cell, so nothing is drawn here.
    if (m_user_rank_pos && is_past_midpoint(*m_user_rank_pos))
        fill_part_progress(cell.child(left_fill), *m_user_rank_pos, stretch_half::second);
}

// Scales the piece to the part of its half that is covered. Between 100 and 300 each half is 100
// long: 150 points fill (150 - 100) / 100 = 0.5 of the first, 250 fill (250 - 200) / 100 = 0.5 of
// the second. The piece must still have its full layout width, because the new width is computed
// from the current one.
void rank_cells::fill_part_progress(const widget& fill, int from_position, stretch_half half) const
{
    const auto begin = static_cast<double>(m_ranks.get_achieve_points_value(from_position));
    const auto end = static_cast<double>(m_ranks.get_achieve_points_value(from_position + 1));
    const double length = (end - begin) / 2;
    const double start = half == stretch_half::first ? begin : begin + length;

    fill.show().set_width(fill.rect().width * (static_cast<double>(m_points) - start) / length);
    fill.set_texture_name(get_device_texture_name("info_progress_fortune_wheel_2_right"));
}

void rank_cells::fill_last_cell(const widget& cell) const
{
    cell.child("title_1").set_caption(tr("*CityMilitaryRankDlgLastCellYouHave", "You have"));
    cell.child("title_2").set_caption(tr("*CityMilitaryRankDlgLastCellPointsText", "military points"));
    // The caption is set before the label is measured, since the spare width depends on the text.
    shrink_to_text(
        cell.child("points_label").set_caption(to_text(m_points)), cell.child("star_and_points_last_cell_group"));
    show_status_icon(cell, closing_icon);
    cell.child(left_fill).set_visible(is_beyond_last_rank());
}

} // namespace city::military
