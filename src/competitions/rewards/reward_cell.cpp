/*
 * Fills one cell of a reward strip and notes the widget in the reward, so that the window can
 * later start the reward's flight from it.
 */
#include "competitions/rewards/reward_cell.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/ui/dialogs.h"
#include "ui_common/reward_info.h"

namespace city::competitions {

void fill_reward_cell(const widget& cell, shown_reward& reward)
{
    const object_info& info = *reward.info;
    cell.child("widget_image").set_texture_name(reward.image_name);
    cell.child("widget_label").set_caption(info.description);
    // The action keeps a reference to the object info, not to the reward, so the info must outlive
    // the cell.
    cell.child("info_button").set_visible(!is_plain_reward(info)).set_action([&info] {
        framework().dialogs().show_object_info_msgbox(info.type_name);
    });
    // A built house shows no count, whatever its quantity.
    if (reward.min_quantity > 0 && !is_built_house(info))
        cell.child("label_count").set_caption(count_caption(reward.min_quantity));
    reward.cell = cell;
}

std::string count_caption(amount quantity)
{
    return fmt::format("x{}", quantity);
}

} // namespace city::competitions
