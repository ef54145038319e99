/*
 * Lists the rewards of one goal in a horizontal strip, centred and sized to their number. The list
 * is filled before the layout is loaded, and the strip's delegate then reads it by index for the
 * count and for each cell. If the quest or the goal's rolls can't be found, the window still
 * opens, with an empty strip.
 */
#include "ui_common/quests/chain/multi_quest_rewards_dlg.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "support/containers.h"
#include "ui_common/quests/chain/chain_quest.h"
#include "ui_common/reward_info.h"
#include "ui_common/reward_strip.h"

namespace city {
namespace {

// Caps what the delegate reports; rewards past this number stay in m_rewards but get no cell.
constexpr int max_cnt_cells = 40;
constexpr int max_visible_cnt_cells = 4;
constexpr double cell_gap = 2;
constexpr double strip_margins = 12;

// The width sizes the strip, and the image rectangle is relative to the cell. Both depend on
// whether the device is a tablet.
struct cell_geometry {
    double width;
    rectangle image;
};

cell_geometry device_geometry()
{
    return framework().device().is_tablet ? cell_geometry{120, {20, 35, 80, 80}} : cell_geometry{92, {15, 27, 61, 61}};
}

/// A build site is pictured by its building.
const std::string& picture_of(const object_info& info)
{
    const object_info* produced = find_info(info.produce);
    return (produced ? *produced : info).shop_image_path;
}

} // namespace

void multi_quest_rewards_dlg::on_init_dialog()
{
    fill_reward_list();
    bind_action("on_button_ok_action", [this] { close(); });
    bind_delegate("spinboard_delegate",
        cells_from(
            "multi_quest_rewards_dlg_cell", [this] { return std::min(count_of(m_rewards), max_cnt_cells); },
            [this](int index, const widget& cell) { fill_cell(cell, m_rewards.at(index)); }));
    host().set_theme_flags(theme_flag_none);
    load_content(module_name());
    host().center_dialog();

    child("you_will_get_label").set_caption(tr("*CityMultiQuestRewardsDescription", "Additional reward:"));
    // Needs the loaded layout for the "spinboard" child, and the filled list for the count.
    arrange_strip();
}

void multi_quest_rewards_dlg::fill_reward_list()
{
    const vorn_quest* quest = quests_processor().get_quest_by(quest_id);
    const drop_rolls* rolls = quest ? chain_quest::find_goal_rolls(*quest, goal_index) : nullptr;
    if (!rolls || rolls->empty())
        return;

    // Only the first roll is listed. Items are not merged, so a type that occurs twice takes two
    // cells.
    for (const vorn_reward_item& item : rolls->front().items) {
        // Tarvbucks are the one surrogate that is listed.
        const object_info* info = item.type_name == "gold" ? find_reward_info("gold") : find_info(item.type_name);
        if (!info || chain_quest::is_shown_in_cell(item.type_name))
            continue;
        // The text stays empty for a reward that is not counted or whose minimum is zero or less.
        const bool has_quantity = item.min_quantity > 0 && is_counted_reward(*info);
        m_rewards.push_back(
            {info, has_quantity ? "x" + framework().formats().format_digit_grouping(item.min_quantity) : ""});
    }
}

void multi_quest_rewards_dlg::arrange_strip() const
{
    const int visible_count = std::min(count_of(m_rewards), max_visible_cnt_cells);
    const double cell_width = device_geometry().width;

    const list_widget strip(child("spinboard"));
    strip.set_enable_horizontal_scroll(count_of(m_rewards) > max_visible_cnt_cells);
    // Each visible cell takes its width plus the gap, and the margins are added once. Six rewards
    // on a tablet show four cells, 4 * (120 + 2) + 12 = 500 wide, and scroll; two on another
    // device take 2 * (92 + 2) + 12 = 200 and don't.
    center_strip(strip, view(), visible_count, cell_width, visible_count * (cell_width + cell_gap) + strip_margins);
}

void multi_quest_rewards_dlg::fill_cell(const widget& cell, const reward& shown)
{
    const object_info& info = *shown.info;
    // An empty picture is only logged, and the rest of the cell is filled as usual.
    if (picture_of(info).empty())
        conlog("[multi_quest_rewards_dlg] error: good_image_name is nil !");
    cell.child("widget_image").set_rect(device_geometry().image).set_texture_name(picture_of(info));
    cell.child("widget_label").set_caption(info.description);
    cell.child("bottom_label").set_caption(shown.quantity);
    // The capture refers to the object_info itself and not to `shown`, so the action depends on
    // how long the info lives, not on the list entry.
    cell.child("info_button").set_visible(info.type_name != "gold" && !info.is_material).set_action([&info] {
        framework().dialogs().show_object_info_msgbox(info.type_name);
    });
}

} // namespace city
