/*
 * Lists a mission's unlocks in a window whose width follows their number. Initialisation sorts the
 * rewards in place, binds a list delegate that builds cells from them by index, then lays out the
 * list, arrows, title and button from one set of device sizes. The rewards must keep their order
 * afterwards, since the cells look them up by position.
 */
#include "spaceport/mission_reward_info_dlg.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/list.h"
#include "support/text.h"

namespace city::spaceport {
namespace {

// The border counts once on each side. fewest_cells bounds only the window's width, most_cells
// also the number of cells seen at once.
struct device_sizes {
    double cell_width;
    int fewest_cells;
    int most_cells;
    double border;
};

constexpr device_sizes phone_sizes{73, 4, 6, 20};
constexpr device_sizes tablet_sizes{130, 3, 6, 30};

// The sort key, lower first. A name without object info weighs as much as an ordinary building, so
// it stays in the first group.
int reward_weight(std::string_view type_name)
{
    const object_info* info = find_info(type_name);
    if (!info)
        return 1;
    if (info->superclass_name == "spaceport_assembly_factory_base")
        return 2;
    if (info->superclass_name == "spaceport_factory_base")
        return 3;
    return 1; // "building_place" and every other superclass.
}

} // namespace

void sort_rewards(std::vector<std::string>& rewards)
{
    std::ranges::stable_sort(rewards, {}, [](const std::string& type_name) { return reward_weight(type_name); });
}

void mission_reward_info_dlg::on_init_dialog()
{
    if (rewards.empty()) {
        // Nothing to show, and no button to leave by.
        errlog("{}", m_chain.reward_info_missing_log);
        return close();
    }
    sort_rewards(rewards);
    if (m_chain.reward_info_logs_sorted)
        conlog("[{}] {}", m_chain.reward_info_dlg, join(rewards, ", "));

    bind_delegate("spinboard_delegate",
        {[this] { return static_cast<int>(rewards.size()); },
            [this](const widget& list, int index, const rectangle& rect) { return create_cell(list, index, rect); }});
    bind_action("on_button_ok_action", [this] { close(); });
    host().set_theme_flags(theme_flag_none);
    load_content("space_mission_reward_info_dlg");

    const device_sizes& sizes = framework().device().is_tablet ? tablet_sizes : phone_sizes;
    // On a phone 2 rewards give a list 2 * 73 = 146 wide in a window of 4 * 73 + 2 * 20 = 332, so
    // the list starts at x = 93. With 9 rewards 6 cells show, the window is 478 wide and the rest
    // is reached by scrolling.
    const int visible = std::min(static_cast<int>(rewards.size()), sizes.most_cells);
    const double width = std::max(visible, sizes.fewest_cells) * sizes.cell_width + 2 * sizes.border;
    host().set_width(width);
    const double spinboard_width = visible * sizes.cell_width;
    if (const widget spinboard = find_child("spinboard")) {
        rectangle rect = spinboard.rect();
        rect.x = (width - spinboard_width) / 2;
        rect.width = spinboard_width;
        spinboard.set_rect(rect);
        list_widget(spinboard).set_cell_width(sizes.cell_width).set_visible_count(visible).update_content();
    }
    if (const widget left = find_child("arrow_button_left")) {
        rectangle rect = left.rect();
        rect.x = std::floor(sizes.border / 3);
        // Hidden at first, as the list opens at its beginning.
        left.set_rect(rect).hide();
    }
    if (const widget right = find_child("arrow_button_right")) {
        rectangle rect = right.rect();
        // Centres the arrow a third of a border beyond the list's right edge. The sum takes the
        // list to start at the border, which holds whenever the arrow shows: then most_cells are
        // visible and fill the window between its borders.
        rect.x = std::floor(sizes.border + spinboard_width + sizes.border / 3 - rect.width / 2);
        right.set_rect(rect).set_visible(static_cast<int>(rewards.size()) > visible);
    }
    if (const widget title = find_child("title")) {
        rectangle rect = title.rect();
        rect.x = sizes.border;
        rect.width = width - 2 * sizes.border;
        title.set_rect(rect).set_caption(locked
                ? tr("*CitySpaceportMissionRewardLockedTitle", "Reward for mission")
                : tr("*CitySpaceportMissionRewardUnlockedTitle", "Reward for completed mission"));
    }
    if (const widget ok = find_child("button_ok")) {
        rectangle rect = ok.rect();
        rect.x = (width - rect.width) / 2;
        ok.set_rect(rect);
    }
    // Comes after set_width, so that the final width is centred.
    host().center_dialog();
}

widget mission_reward_info_dlg::create_cell(const widget& list, int index, const rectangle& rect) const
{
    // An index outside the rewards yields an empty widget; a reward without object info yields the
    // cell as laid out, so the others keep their places.
    if (index < 0 || static_cast<std::size_t>(index) >= rewards.size())
        return {};
    const widget cell = list.create_child("space_mission_reward_info_dlg_cell", rect).set_rect(rect);
    const object_info* info = find_info(rewards[static_cast<std::size_t>(index)]);
    if (!info)
        return cell;
    cell.find_child("label_reward_name").set_caption(info->stage_name());
    cell.find_child("reward_image").set_texture_name(info->shop_image_path);
    // While the mission is locked the cell keeps the lock picture of its layout.
    if (!locked)
        cell.find_child("lock_icon").set_image_name(ui_utils::get_device_texture_name("icon_unlock_green"));
    return cell;
}

} // namespace city::spaceport
