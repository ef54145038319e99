/*
 * Puts the players of a top and one or two marker cells into a single table. set_slot stores the
 * slot and works out the markers' cells; the list then asks for cell_count and has fill_cell draw
 * either a marker or the row that row_of_cell finds. Rows are read from m_slot each time, while
 * the marker positions are kept in two fields that set_slot alone renews. The arithmetic relies on
 * rows sorted by falling rating. The delegate refers to this object, which must outlive the list's
 * use of it.
 */
#include "competitions/top/competition_top_table.h"

#include "competitions/competition_utils.h"
#include "competitions/top/league_rewards.h"
#include "competitions/top/top_avatars.h"
#include "core/ui_utils.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/strings.h"
#include "support/containers.h"
#include "support/text.h"
#include "ui_common/reward_info.h"

namespace city::competitions {
namespace {

bool is_own(const top_list_row& row)
{
    return row.uid == game().owner_id;
}

// The player's id makes the tag unique to a row. create_user_cell sets it and refresh_avatars
// searches by it, so both must build it here.
std::string avatar_tag(const top_list_row& row)
{
    return "friend_image_" + row.uid;
}

} // namespace

const std::vector<top_list_row>& competition_top_table::rows() const
{
    // A static empty list gives the returned reference something lasting to refer to when there is
    // no slot or no top.
    static const std::vector<top_list_row> none;
    return m_slot && m_slot->top ? m_slot->top->list : none;
}

void competition_top_table::set_slot(competition_slot slot)
{
    m_slot = std::move(slot);
    set_progress_reward_position();
}

void competition_top_table::set_progress_reward_position()
{
    const amount progress_points = m_slot ? m_slot->points_progress_reward : 0;
    const amount main_prize_points = m_slot ? m_slot->min_points_for_reward : 0;
    if (!m_look.has_progress_marker) {
        // Cells count from 1, so position 0 matches no cell and the progress marker is not drawn.
        m_points_progress_reward_position = 0;
        m_min_points_for_reward_position = count_rows_reaching(main_prize_points) + 1;
        return;
    }
    // The marker with more points stands higher, and on a tie the progress marker does. The lower
    // one moves down by one more for the marker above it. With ratings 90, 70, 40 and 10, progress
    // at 80 and the main prize at 30, the markers get cells 1 + 1 = 2 and 3 + 2 = 5: 90, progress,
    // 70, 40, main prize, 10.
    const bool is_progress_first = progress_points >= main_prize_points;
    m_points_progress_reward_position = count_rows_reaching(progress_points) + (is_progress_first ? 1 : 2);
    m_min_points_for_reward_position = count_rows_reaching(main_prize_points) + (is_progress_first ? 2 : 1);
}

int competition_top_table::count_rows_reaching(amount rating) const
{
    // A player with exactly the points has reached them and stands above the marker. The count
    // serves as a position because the rows are sorted.
    return static_cast<int>(std::ranges::count_if(rows(), [&](const auto& row) { return row.rating >= rating; }));
}

int competition_top_table::row_of_cell(int position) const
{
    const bool is_after_progress =
        m_points_progress_reward_position != 0 && m_points_progress_reward_position < position;
    // Takes off one for each marker above the cell. With markers at 2 and 5, cell 3 is row 2 and
    // cell 6 is row 4. A marker's own cell has no row, so fill_cell deals with those first.
    return position - is_after_progress - (m_min_points_for_reward_position < position);
}

int competition_top_table::cell_of_row(int row_index) const
{
    // The marker nearer the top must be counted first, since its shift can push the row past the
    // other one. With markers at 2 and 5, row 4 moves to 5, meets the second marker and ends at 6,
    // while row 3 stops at 4.
    const auto [upper, lower] = std::minmax(m_points_progress_reward_position, m_min_points_for_reward_position);
    int position = row_index;
    for (const int marker : {upper, lower})
        if (marker != 0 && marker <= position)
            ++position;
    return position;
}

int competition_top_table::cell_count() const
{
    // A slot without rows still shows its markers.
    const int marker_count = m_look.has_progress_marker ? 2 : 1;
    return m_slot ? count_of(rows()) + marker_count : 0;
}

list_delegate competition_top_table::cells()
{
    // The list counts cells from 0, the table from 1.
    return cells_from(
        m_look.cell_layout, [this] { return cell_count(); },
        [this](int index, const widget& cell) { fill_cell(cell, index + 1); });
}

int competition_top_table::find_own_row() const
{
    const auto own = std::find_if(rows().rbegin(), rows().rend(), is_own);
    // The distance to the reverse end is already a row number from 1: the third of five rows gives
    // 3.
    return own == rows().rend() ? 0 : static_cast<int>(rows().rend() - own);
}

void competition_top_table::center_on_row(const list_widget& table, int row_index) const
{
    // find_own_row gives 0 for a player who is not in the top, so its result can be passed
    // straight in.
    if (row_index < 1)
        table.scroll_to_top();
    else if (m_look.centres_past_min_points_row_only)
        table.center_on_cell(row_index + (m_min_points_for_reward_position < row_index ? 1 : 0) - 1);
    else
        table.center_on_cell(cell_of_row(row_index) - 1);
}

void competition_top_table::refresh_avatars(const widget& table) const
{
    // One walk of the table finds every row's picture: a top of many thousand rows must not walk it once a row.
    std::vector<std::string> tags;
    tags.reserve(rows().size());
    for (const top_list_row& row : rows())
        tags.push_back(avatar_tag(row));
    const std::vector<widget> avatars = table.find_children(tags);
    // Pictures and rows are paired by index, so the pictures must come back in the order of the
    // tags, one for each.
    for (std::size_t index = 0; index < avatars.size(); ++index)
        top_avatars::refresh(avatars[index], rows()[index].uid);
}

void competition_top_table::fill_cell(const widget& cell, int position)
{
    if (position == m_points_progress_reward_position)
        return fill_progress_marker(cell);
    if (position == m_min_points_for_reward_position)
        return fill_main_prize_marker(cell);

    const int row_index = row_of_cell(position);
    // The methods that fill a row read it without a test of their own, so a row that the slot
    // lacks must stop here. It is logged and the cell keeps what it had.
    if (!m_slot->row_at(row_index)) {
        errlog("{}not valid user_idx = {} for the cell {} of {} rows", m_look.log_prefix, row_index, position,
            count_of(rows()));
        return;
    }
    // Asked anew for each cell, so cells filled after the results are in take the finished look.
    if (m_is_final())
        fill_finished_row(cell, row_index);
    else
        fill_running_row(cell, row_index);
}

void competition_top_table::show_cup(const widget& cup, const std::string& texture) const
{
    if (m_look.cups_show_loading)
        cup.set_ready_progress_as_indicator();
    cup.set_image_name(texture);
}

void competition_top_table::show_marker(const widget& cell, amount points) const
{
    // One layout serves both rows and markers, so the player's part has to be hidden.
    cell.child("user_cell").hide();
    cell.child("progres_reward_cell").show();
    show_cup(cell.child("progress_reward_top_icon_cup"), m_look.points_cup());
    cell.child("progress_reward_label").set_caption(to_text(points));
}

void competition_top_table::fill_progress_marker(const widget& cell) const
{
    show_marker(cell, m_slot->points_progress_reward);
    cell.child("try_get_progress_reward").hide();
    cell.child("get_progress_reward")
        .show()
        .set_caption(tr("*MilitaryCompetitionGetProgressReward", "get progress reward"));

    // The reward depends on the league of the slot's owner. Its first item alone is pictured;
    // without one, or with an unknown type, the marker keeps its points and caption.
    const std::vector<vorn_reward_item> rewards =
        league_rewards::get_progress_reward(m_look.config(), m_slot->owner.league);
    const object_info* info = rewards.empty() ? nullptr : find_reward_info(rewards.front().type_name);
    if (!info)
        return;
    cell.child("progress_reward_image").show().set_texture_name(info->shop_image_path + "_small");
    cell.child("progress_reward_quantity").show().set_caption(fmt::format("x{}", rewards.front().min_quantity));
}

void competition_top_table::fill_main_prize_marker(const widget& cell) const
{
    show_marker(cell, m_slot->min_points_for_reward);
    cell.child("try_get_progress_reward")
        .set_caption(tr("*MilitaryCompetitionTryGetProgressReward", m_look.try_get_progress_reward));
}

void competition_top_table::fill_finished_row(const widget& cell, int row_index)
{
    cell.child("user_cell").hide();
    const widget part = cell.child("user_cell_complete").show();
    // This must come before the prize details: it may show the "owner" label and sets the points
    // cup, which a prize place then hides and replaces.
    create_user_cell(part, row_index);

    // The place from the results decides on the prize, not the row's position in the table.
    const int place = m_slot->row_at(row_index)->place;
    if (!is_prize_place(place))
        return;
    part.child("owner").hide();
    show_cup(part.child("top_icon_cup"), m_look.place_cup(place));
    part.child("military_competition_item_arrow").show();
    league_rewards::show_reward_icons(cell,
        league_rewards::get_win_reward_vector(m_look.config(), m_slot->owner.league, place).place_top_reward_vector);
}

void competition_top_table::fill_running_row(const widget& cell, int row_index)
{
    cell.child("user_cell_complete").hide();
    const widget part = cell.child("user_cell").show();
    create_user_cell(part, row_index);

    // A positive difference means places lost: 2 shows the "ill" arrow, -1 the "good" one, and 0
    // leaves the image as it is.
    if (const int lost_places = m_slot->row_at(row_index)->rank_diffs.g_place; lost_places != 0)
        part.child("arrow_order_image")
            .set_image_name(
                ui_utils::get_texture_name(lost_places > 0 ? "top_light_arrow_ill" : "top_light_arrow_good"));
}

void competition_top_table::create_user_cell(const widget& part, int row_index)
{
    const top_list_row& row = *m_slot->row_at(row_index);
    const widget avatar = part.child("friend_image").set_tag(avatar_tag(row));
    if (is_own(row)) {
        part.set_color_type(lumo_substrate_color_type::green);
        part.child("move_button").hide();
        part.child("owner").show().set_caption(tr("*MilitaryCompetitionThisIsYou", "this is You"));
        top_avatars::show_own(avatar, row);
    } else {
        // Exactly the minimum is enough: with 100 needed, a rival with 100 turns blue and one with
        // 99 keeps the layout's colour. The player's own line is green whatever the rating.
        if (row.rating >= m_slot->min_points_for_reward)
            part.set_color_type(lumo_substrate_color_type::blue);
        // By value, since the rows may change places while the cell stays.
        part.child("move_button").set_action([visit = m_look.visit, row] { visit(row); });
        top_avatars::show_rival(avatar, row);
    }

    part.child("rating").set_caption(to_text(row.rating));
    part.child("friend_name").set_caption(competition_utils::get_username_for_top(row.f_name, row.l_name, row.c_name));
    // The number shown is the row's position in the table, not the place stored in the row.
    part.child("friend_place_label").set_caption(to_text(row_index));
    show_cup(part.child("top_icon_cup"), m_look.points_cup());
    // Optional, and last, so that a competition can change what was set above.
    if (m_look.decorate_row)
        m_look.decorate_row(part, row);
}

} // namespace city::competitions
