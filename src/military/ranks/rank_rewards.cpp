/*
 * Fills a row of reward cells and sizes the list that shows them. The delegate from cells asks for
 * its count and its filling later, while center_in measures the strip and places it. Both rely on
 * cell_count, so the width matches the cells; rewards past the fourth stay in the list without
 * one.
 */
#include "military/ranks/rank_rewards.h"

#include "engine/engine.h"
#include "engine/model/object_info.h"
#include "engine/platform/device.h"
#include "engine/scene/upgrade_rules.h"
#include "support/containers.h"
#include "ui_common/reward_strip.h"

namespace city::military {
namespace {

constexpr int max_cnt_cells = 4;
constexpr double phone_cell_width = 91;
constexpr double tablet_cell_width = 119;

} // namespace

const object_info& get_pictured_object(const object_info& reward)
{
    const object_info* produced = get_produced_obj_info(reward);
    return produced ? *produced : reward;
}

int rank_reward_row::cell_count() const
{
    return std::min(count_of(rewards), max_cnt_cells);
}

list_delegate rank_reward_row::cells(bool is_rank_ahead, std::string dialog_name)
{
    // Holds the row by pointer and the other values by copy: the row must outlive the delegate,
    // and the index must stay below the number of rewards.
    const auto fill_cell = [=, this](int index, const widget& cell) {
        military_utils::reward_entry& reward = *element_at(rewards, index);
        reward.cell = cell;
        cell.child("widget_image").set_texture_name(get_pictured_object(*reward.object_info).shop_image_path);
        cell.child("widget_label").set_caption(reward.text);
        military_utils::fill_info_button_rewards(cell.child("info_button"), reward.object_info);
        cell.child(m_style.lock_tag)
            .set_image_name(military_utils::get_lock_image_name(reward.object_info, is_rank_ahead, dialog_name));
    };
    return cells_from(
        m_style.cell_layout, [this] { return cell_count(); }, fill_cell);
}

void rank_reward_row::center_in(const widget& container) const
{
    const double cell_width = framework().device().is_tablet ? tablet_cell_width : phone_cell_width;
    // Each cell brings its gap and the margin is added once: on a phone, 3 cells with a gap of 5
    // and a margin of 10 take 3 * (91 + 5) + 10 = 298.
    const double width = std::ceil(cell_count() * (cell_width + m_style.cell_gap) + m_style.margin);
    center_strip(list_widget(container.child("spinboard")), container, cell_count(), cell_width, width);
}

} // namespace city::military
