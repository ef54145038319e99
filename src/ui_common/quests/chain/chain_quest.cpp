/*
 * Looks up what a goal of the chain gives, and picks the layout and texture names that suit the
 * device.
 */
#include "ui_common/quests/chain/chain_quest.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/platform/device.h"
#include "support/containers.h"

namespace city::chain_quest {

const drop_rolls* find_goal_rolls(const vorn_quest& quest, int index)
{
    // Goals are keyed from 0, so the first one's rolls are under "complete_0".
    return find_in(quest.goal_rewards.all(), fmt::format("complete_{}", index));
}

std::optional<item_amounts> goal_rewards(const vorn_quest& quest, int index)
{
    const drop_rolls* rolls = find_goal_rolls(quest, index);
    // No value means that the goal has no drop action; an empty map means that the action has no
    // items.
    if (!rolls)
        return std::nullopt;
    item_amounts rewards;
    // Amounts are not summed: coins of 50 followed by coins of 20 leave 20.
    for (const vorn_reward_item& item : items_of(*rolls))
        rewards[item.type_name] = item.min_quantity;
    return rewards;
}

bool is_shown_in_cell(std::string_view type_name)
{
    return type_name == "exp" || type_name == "coins";
}

device_style::device_style()
{
    const lumo_device_model model = framework().device().device_model;
    m_is_high_density = model == device_model_phone_6 || model == device_model_phone_6_plus;
    if (m_is_high_density)
        vrblog("quests", "use hdpi mod");
}

std::string device_style::layout(std::string_view name) const
{
    return std::string(name) + (m_is_high_density ? "_hd" : "");
}

std::string device_style::texture(std::string_view name) const
{
    // On the high density models a texture gets the same "_hd" ending as a layout; elsewhere
    // `ui_utils` chooses the name.
    return m_is_high_density ? layout(name) : ui_utils::get_device_texture_name(name);
}

} // namespace city::chain_quest
