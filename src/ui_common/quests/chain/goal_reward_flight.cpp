/*
 * Sends the rewards of a claimed goal into the air group by group, in the order of a fixed table.
 * For each group show_barn_update_animation sets the animation and target on the shared m_flight,
 * then passes it the rewards that belong to the group. Each reward starts from a square centred on
 * a tagged widget of the goal's cell.
 */
#include "ui_common/quests/chain/goal_reward_flight.h"

#include "engine/ui/hud.h"
#include "ui_common/quests/chain/chain_quest.h"
#include "ui_common/reward_info.h"

namespace city::chain_quest {
namespace {

constexpr double time_coef = 1.5;
constexpr double start_side_in_cell_heights = 1.5;

struct reward_group {
    std::string_view name;
    animation_e animation_type;
    std::string_view target_tag;
    std::string_view start_tag;
};

/// In the order in which they take off.
constexpr reward_group groups[] = {
    {"storage", animation_e::roll_out, "", "info_btn"},
    {"craft", animation_e::roll_out, hud_tags::craft_warehouse, "info_btn"},
    {"gold", animation_e::drop_down, hud_tags::gold, "info_btn"},
    {"population", animation_e::drop_down, hud_tags::population, "info_btn"},
    {"coins", animation_e::drop_down, hud_tags::coins, "coins_image"},
    {"exp", animation_e::drop_down, hud_tags::experience, "exp_image"},
};

/// A pseudo item flies only if a group has its name.
std::string_view group_name_of(const object_info& info)
{
    // Tested first, so a craft material goes with "craft" even if its info is a pseudo item.
    if (info.is_craft_material)
        return "craft";
    return info.is_pseudo ? std::string_view(info.type_name) : "storage";
}

// The side comes from the cell's height, not the widget's: a cell 100 high gives a square of 150,
// which starts 75 left of and above the widget's centre.
std::optional<rectangle> calc_anim_rect(const widget& cell, std::string_view tag)
{
    const widget start = cell.find_child(tag);
    if (!start) {
        log_error("calc_anim_rect", "can't get target widget by tag {}", tag);
        return std::nullopt;
    }
    const double side = cell.rect().height * start_side_in_cell_heights;
    const vector2 corner = center_of(start.screen_rect()) - side / 2;
    return rectangle{corner.x, corner.y, side, side};
}

// Amounts of zero or less are skipped before any lookup. A missing start widget empties the whole
// group, but it is looked for, and logged, only once a reward of the group has turned up.
flying_rewards members_of(const reward_group& group, const widget& cell, const item_amounts& rewards)
{
    flying_rewards members;
    for (const auto& [type_name, quantity] : rewards) {
        const object_info* info = quantity > 0 ? find_reward_info(type_name) : nullptr;
        if (!info || group_name_of(*info) != group.name)
            continue;
        const auto start = calc_anim_rect(cell, group.start_tag);
        if (!start)
            return {};
        members.emplace_back(type_name, *start);
    }
    return members;
}

} // namespace

goal_reward_flight::goal_reward_flight(const view_module& owner)
    : m_flight(owner, {.close_window = false, .time_coef = time_coef})
{
}

void goal_reward_flight::show_barn_update_animation(const widget& cell, const item_amounts& rewards)
{
    // Asked once, ahead of the loop. Inside it, the flight begun for one group could hold back the
    // groups after it.
    if (m_flight.is_running())
        return;
    for (const reward_group& group : groups) {
        m_flight.params.animation_type = group.animation_type;
        m_flight.params.target_tag = group.target_tag;
        m_flight.fly_alongside(members_of(group, cell, rewards));
    }
}

} // namespace city::chain_quest
