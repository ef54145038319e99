/*
 * Holds the shared rules of the military windows: which rewards a rank brings, what kind of
 * building a type is, and how its buttons and lock icons behave. Classification rests on the
 * branches of the equipment configuration, whose factory and base tags are compared with the quest
 * tags of a type. The reward helpers build on it to choose an information window or to hide the
 * button. The last functions find objects on the field and move the view to them.
 */
#include "military/military_utils.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/military/military_base.h"
#include "engine/military/military_config.h"
#include "engine/military/military_rank_windows.h"
#include "engine/military/military_ranks.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/navigation.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/object_info_msgbox_params.h"
#include "military/bases/military_base_upgrade_info_params.h"
#include "ui_common/reward_info.h"

namespace city::military::military_utils {
namespace {

// The member pointer selects which tag of a branch is compared, so one scan serves both factories
// and bases.
bool has_branch_tag(const object_info& info, std::string military_branch::*tag)
{
    return std::ranges::any_of(get_military_equipment_config().military_info,
        [&](const auto& entry) { return info.has_quest_tag(entry.second.*tag); });
}

/// Empty for a reward without an information button.
callback info_button_action(const object_info& info)
{
    // The order of the tests decides the outcome: plain rewards are dropped first, factories and
    // bases get the upgrade window, prototypes get nothing, and whatever remains gets the message
    // box.
    if (is_plain_reward(info))
        return {};
    // Both actions refer to the object info without copying it, so it must outlive the button that
    // holds the action.
    if (is_factory_or_base(info))
        return [&info] { info_button_action_for_house(&info); };
    if (is_object_military_prototype(info))
        return {};
    return [&info] { framework().dialogs().show_object_info_msgbox(info.type_name); };
}

} // namespace

std::optional<int> get_current_military_level()
{
    const vorn_quest* rank = get_rank_quest_by_points(game().get_resource(military_points_resource));
    return rank ? std::optional(rank->facet<military_rank>().military_level) : std::nullopt;
}

void add_reward_to_table(std::string_view type_name, reward_list& rewards)
{
    // The entry keeps a pointer to the info, while its cell starts as an empty widget for the
    // window to fill in.
    if (const object_info* info = find_info(type_name))
        rewards.push_back({info->description, info->shop_image_path, info, widget()});
}

void add_military_rewards_list_to_table(const std::vector<std::string>& type_names, reward_list& rewards)
{
    for (const std::string& type_name : type_names)
        add_reward_to_table(type_name, rewards);
}

reward_list get_rank_rewards(int military_level)
{
    const military_orders_config& config = get_military_orders_config();
    reward_list rewards;
    // Ranks count from 1 but the configuration is asked from 0, so rank 3 reads level 2. A rank of
    // 0 would ask for level -1.
    add_military_rewards_list_to_table(config.get_buildsites_by_level(military_level - 1), rewards);
    add_military_rewards_list_to_table(config.get_prototypes_by_level(military_level - 1), rewards);
    return rewards;
}

const military_branch* find_branch_of(const object_info& factory_or_line)
{
    // A line is recognised by its type name being equal to the line's quest tag, whereas a factory
    // is recognised by carrying the branch's factory tag.
    const auto is_line = [&](const military_branch& branch) {
        const auto& lines = branch.lines_list;
        return std::ranges::find(lines, factory_or_line.type_name, &military_equipment_line::quest_tag) != lines.end();
    };
    // The first matching branch wins. The result points into the configuration, so the caller must
    // not delete it.
    for (const auto& [arms_type, branch] : get_military_equipment_config().military_info)
        if (factory_or_line.has_quest_tag(branch.factory) || is_line(branch))
            return &branch;
    return nullptr;
}

game_object* find_full_base(const object_info& factory_or_line)
{
    const military_branch* branch = find_branch_of(factory_or_line);
    game_object* base = branch ? field().find_object_by_quest_tag(branch->base) : nullptr;
    // Null covers three cases: no branch, no base on the field, or a base that still has room.
    return base && military_base(*base).is_full() ? base : nullptr;
}

bool is_factory(const object_info& info)
{
    return has_branch_tag(info, &military_branch::factory);
}

bool is_base(const object_info& info)
{
    return has_branch_tag(info, &military_branch::base);
}

bool is_factory_or_base(const object_info& info)
{
    return is_factory(info) || is_base(info);
}

bool is_object_military_prototype(const object_info& info)
{
    return info.superclass_name == "prototype_buildsite_base";
}

bool is_military_house(const object_info* info)
{
    // Defined by exclusion, so a new kind of reward counts as a house until one of these tests
    // recognises it. Null is not a house.
    return info && !is_factory_or_base(*info) && !is_object_military_prototype(*info);
}

void show_reward_info_dialog(const object_info* info)
{
    if (!info)
        return;
    object_info_msgbox_params params;
    params.m_object_info = info;
    show_dialog(object_info_msgbox_name, params);
}

void info_button_action_for_house(const object_info* info)
{
    if (info)
        show_dialog(military_base_upgrade_info_name, military_base_upgrade_info_params{info});
}

void fill_info_button_rewards(const widget& button, const object_info* info)
{
    // Without an info the button keeps its former visibility and action.
    if (!info)
        return;
    const callback action = info_button_action(*info);
    // An empty action hides the button, so visibility and behaviour cannot disagree.
    button.set_visible(action != nullptr);
    button.set_action(action);
}

std::string get_lock_image_name(const object_info* info, bool is_rank_ahead, std::string_view dialog_name)
{
    // Houses have no lock. For the rest, a rank already reached shows the green icon whatever the
    // dialog, and the dialog's name matters just for a rank still ahead.
    if (!info || is_military_house(info))
        return "";
    if (!is_rank_ahead)
        return ui_utils::get_device_texture_name("icon_unlock_green");
    return ui_utils::get_device_texture_name(
        dialog_name == military_rank_alert_name ? "unlock_military_equipment_icon" : "icon_lock_gray");
}

bool show_on_field_by_object_info(const object_info& info)
{
    const game_object* object = misc_functions::find_object_on_field(info.type_name);
    if (object)
        go_to_object(*object);
    return object != nullptr;
}

} // namespace city::military::military_utils

namespace city::military {

game_object* military_objects::get_pentagon()
{
    // The finished building is preferred; the empty place is looked up when the building is not
    // found.
    game_object* built = quests_processor().find_object_on_field_by_quest_tag("military_pentagon_buildsite");
    return built ? built : quests_processor().find_object_on_field_by_quest_tag("military_pentagon_place");
}

void military_objects::go_to_pentagon()
{
    if (const game_object* headquarters = get_pentagon())
        go_to_object(*headquarters);
}

} // namespace city::military
