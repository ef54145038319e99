#pragma once

#include "engine/log.h"
#include "engine/quests/quest.h"
#include "engine/ui/widget.h"

#include <fmt/core.h>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// What the pieces of the chain quest window share. They all count goals from 0, as the engine does; only the cells'
/// tags and the log count them from 1.
namespace city::chain_quest {

template <class... Args>
void log_error(std::string_view operation, fmt::format_string<Args...> format, Args&&... args)
{
    errlog("[ multi_quest_goals_dlg::{} ] {}", operation, fmt::format(format, std::forward<Args>(args)...));
}

/// Null for a goal that has no such drop action.
const drop_rolls* find_goal_rolls(const vorn_quest& quest, int index);
/// The items of all its rolls; a later one of the same type replaces the earlier.
std::optional<item_amounts> goal_rewards(const vorn_quest& quest, int index);
/// These two stand in the goal's cell; the rest are behind its info button.
bool is_shown_in_cell(std::string_view type_name);

/// The layouts and pictures for the device.
class device_style {
public:
    device_style();

    std::string layout(std::string_view name) const;
    std::string texture(std::string_view name) const;

private:
    bool m_is_high_density;
};

} // namespace city::chain_quest
