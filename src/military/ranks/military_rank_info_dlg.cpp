/*
 * Shows all ranks as a row of cells, followed by one closing cell. The ranks are sorted and joined
 * with the player's points into one cell builder, which the list then asks for its count and its
 * cells. Once the window is ready, the row is filled and scrolled to the rank that was asked for
 * or to the player's own.
 */
#include "military/ranks/military_rank_info_dlg.h"

#include "engine/military/military_rank_windows.h"
#include "engine/model/game.h"
#include "engine/ui/list.h"

namespace city::military {
namespace {

constexpr double cells_before_target = 1.5;

rank_list read_ranks()
{
    std::vector<const vorn_quest*> quests = get_rank_quests();
    // The place in this order becomes the rank's position; quests with equal order keep their
    // sequence.
    std::ranges::stable_sort(quests, {}, &vorn_quest::complete_order);
    return rank_list(quests);
}

} // namespace

void military_rank_info_dlg::on_init_dialog()
{
    // Points passed in by the caller win over the player's own resource.
    m_cells = rank_cells(read_ranks(), user_points_value.value_or(game().get_resource(military_points_resource)));

    bind_action("on_close_button_action", [this] { close(); });
    bind_action("on_button_top_action", show_top_players_dialog_by_military);
    bind_delegate("spinboard_delegate",
        {[this] { return m_cells.get_count_ranks() + 1; },
            [this](const widget& list, int index, const rectangle& rect) {
                return m_cells.create_cell(list, index + 1, rect);
            }});
    load_content("military_rank_info_dlg");
    host().set_theme_flags(theme_flag_close);
}

void military_rank_info_dlg::on_post_init_dialog()
{
    const list_widget row(child("spinboard"));
    // The content is updated first, so that the row has its cells before it scrolls. For target 5
    // the offset is 5 - 1 - 1.5 = 2.5 cell widths, which leaves one and a half cells visible
    // before it.
    row.update_content().set_scroll_pos({(scroll_target() - 1 - cells_before_target) * row.cell_width(), 0});
}

// A requested position outside 1 to the number of ranks is ignored; a player without a rank gets
// the first cell.
int military_rank_info_dlg::scroll_target() const
{
    if (rank_index_pos >= 1 && rank_index_pos <= m_cells.get_count_ranks())
        return rank_index_pos;
    return m_cells.user_rank_pos().value_or(1);
}

} // namespace city::military
