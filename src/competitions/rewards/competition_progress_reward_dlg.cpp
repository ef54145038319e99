/*
 * Fills the window from the quest it was opened for. The quest leads to the competition slot,
 * whose owner's rating goes into the text, and to the reward items, of which the first is shown.
 * That item is also put into m_rewards, where the base class looks when the window closes and the
 * rewards fly to the storage.
 */
#include "competitions/rewards/competition_progress_reward_dlg.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/competition_utils.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/log.h"
#include "engine/platform/strings.h"

namespace city::competitions {

dialog_init_arg competition_progress_reward_dlg::get_dialog_init_arg()
{
    return {.right_button = lumo_dialog_button_type_close};
}

void competition_progress_reward_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_none);
    load_content("competition_progress_reward_dlg");
    if (!m_quest)
        return;

    const competition_slot slot = competition_scripting().get_competition_data_by_quest(*m_quest);
    const auto items = competition_utils::get_quest_rewards(*m_quest);
    // The slot is tested before its owner is read, and the list before its front. On failure the
    // window stays open as the layout has it, and m_rewards stays empty, so nothing flies.
    if (!slot || slot->owner.rating <= 0 || items.empty() || items.front().min_quantity <= 0) {
        conlog("[competition_progress_reward_dlg] quest {} has no points or no reward to show", m_quest->id);
        return;
    }
    child("description_label")
        .set_caption(replace_field(description(slot->competition_type), "value", slot->owner.rating));
    show_reward(items.front());
    show_share_caption();
}

std::string competition_progress_reward_dlg::description(std::string_view competition_type) const
{
    if (competition_type == railway_competition_type)
        return tr(
            "*CityRailwayCompetitionRewardAlertDescription", "You transferred {value} passengers and get reward!");
    // The key is built from the quest, so a quest named "abc" takes its text from "abc_post". The
    // caller puts the rating in place of {value} in whichever text comes back.
    if (competition_type == factories_competition_type)
        return get_client_string(m_quest->internal_name + "_post");
    return tr("*CityMilitaryCompetitionRewardAlertDescription", "You got {value} military points and get reward!");
}

void competition_progress_reward_dlg::show_reward(const vorn_reward_item& item)
{
    // An unknown type leaves the reward widgets as loaded and adds nothing to m_rewards.
    const object_info* info = find_reward_info(item.type_name);
    if (!info)
        return;
    child("reward_label").set_caption(info->description_text);
    ui_utils::set_picture(child("reward_image"), info->shop_image_path);
    find_child("label_count").set_caption(count_caption(item.min_quantity));
    // No strip builds a cell here, so the whole reward widget is given as the cell, and the flight
    // takes off from it.
    m_rewards.push_back({info, item.min_quantity, info->shop_image_path, child("reward_widget")});
}

} // namespace city::competitions
