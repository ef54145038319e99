/*
 * Builds the widgets for a board position in three forms: an order, a position still waiting for
 * one, and a position that a higher rank opens. The state of a position is kept nowhere but in its
 * widgets: it is set while the cell is built and read back later from which images are visible.
 */
#include "military/orders/board/order_cells.h"

#include "core/ui_utils.h"
#include "engine/military/military_config.h"
#include "engine/military/military_ranks.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::military {
namespace {

constexpr int stimulating_mark = 1;

widget add_button(const widget& plate, int index)
{
    return order_cells_grid.add_cell(plate, "lumo_image_button", "city_order_bevel", index).set_tag(to_text(index));
}

// An ordinary order that is not full gets an empty image name; a stimulating one has an icon
// either way.
std::string type_icon(const military_order& order)
{
    if (is_stimulating(order))
        return ui_utils::get_device_texture_name(order.is_full() ? "order_icon_1" : "order_icon_0");
    return order.is_full() ? ui_utils::get_device_texture_name("order_icon_2") : "";
}

/// The lowest rank with exactly that many orders, provided that each smaller number has a rank too.
std::string rank_name_for(int order_count)
{
    std::map<int, int> level_by_count;
    // The first level met for a count keeps it. With counts 1, 1, 2 and 4 for levels 1 to 4, one
    // order gives level 1, two give level 3, and four give no name, because three is missing.
    for (const auto& [level, count] : get_military_orders_config().orders_by_level)
        level_by_count.emplace(count, level);
    for (int count = 1; count <= order_count; ++count)
        if (!level_by_count.contains(count))
            return "";
    const auto ranks = get_rank_quests();
    // Level 1 stands at place 0 of the list.
    const auto* rank = element_at(ranks, level_by_count[order_count] - 1);
    return rank ? (*rank)->name : "";
}

} // namespace

widget add_order_cell(const widget& plate, int index, const military_order& order)
{
    const widget cell = add_button(plate, index);
    cell.child("order_caption_label").set_caption(get_order_name(order));
    cell.child("points_label").set_caption("+" + to_text(order.military_points));
    cell.child("exp_label").set_caption("+" + to_text(order.exp));
    cell.child("type_image").show().set_image_name(type_icon(order));
    // Time above zero is a running cooldown, below zero a wait for an answer; exactly zero leaves
    // the cell open.
    if (order.time() != 0)
        set_cell_state(cell, order.time() > 0 ? cell_state::watch : cell_state::progress);
    return cell;
}

widget add_empty_cell(const widget& plate, int index)
{
    const widget cell = add_button(plate, index);
    set_cell_state(cell, cell_state::progress);
    return cell;
}

void add_inaccessible_cell(const widget& plate, int index)
{
    const widget cell = order_cells_grid.add_cell(plate, "lumo_image", "city_order_stub_bevel", index);
    cell.child("rank_label").set_caption(rank_name_for(index + 1));
}

cell_state get_cell_state(const widget& cell)
{
    // Progress is tested first, so it wins if both images are visible.
    if (cell.child("circular_progress").visible())
        return cell_state::progress;
    return cell.child("lock_image").visible() ? cell_state::watch : cell_state::open;
}

bool is_stimulating(const military_order& order)
{
    return order.mark == stimulating_mark;
}

} // namespace city::military
