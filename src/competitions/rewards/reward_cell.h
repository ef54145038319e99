#pragma once

#include "engine/model/object_info.h"
#include "engine/ui/list.h"
#include "ui_common/reward_info.h"

#include <string>

namespace city::competitions {

/// A reward as a window shows it.
struct shown_reward {
    const object_info* info;
    amount min_quantity;
    std::string image_name;
    widget cell; ///< Once it is built.
};

/// The picture, name, count and info button of a cell in a strip of rewards; the reward remembers its cell.
void fill_reward_cell(const widget& cell, shown_reward& reward);

std::string count_caption(amount quantity);

} // namespace city::competitions
