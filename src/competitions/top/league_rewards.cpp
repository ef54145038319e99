/*
 * Finds what a league pays its players and pictures it. Both reward queries start from
 * find_league, so a missing configuration or league ends as an empty list or an empty
 * place_reward. The rewards hang on quests: the league hands out its progress quests itself, while
 * a winner's quest is named by an id that the quests processor resolves. show_reward_icons takes
 * such a list and fills numbered children of a widget.
 */
#include "competitions/top/league_rewards.h"

#include "competitions/competition_utils.h"
#include "core/ui_utils.h"
#include "engine/competitions/competition_config.h"
#include "engine/quests/quests_processor.h"
#include "support/containers.h"
#include "ui_common/reward_info.h"

namespace city::competitions::league_rewards {
namespace {

// Without a picture for the type name, the shop image stands in: a shop_image_path of "a/b" gives
// "a/b_small".
std::string get_reward_icon(const object_info& info)
{
    const std::string_view icon = competition_utils::get_reward_image_by_type_name(info.type_name);
    return icon.empty() ? info.shop_image_path + "_small" : ui_utils::get_texture_name(icon);
}

} // namespace

const competition_league_item* find_league(const competition_config* config, int league)
{
    return config ? config->find_league(league) : nullptr;
}

std::vector<vorn_reward_item> get_progress_reward(const competition_config* config, int league)
{
    std::vector<vorn_reward_item> rewards;
    if (const competition_league_item* item = find_league(config, league))
        for (const vorn_quest* quest : item->find_progress_quests())
            std::ranges::move(competition_utils::get_quest_rewards(*quest), std::back_inserter(rewards));
    return rewards;
}

place_reward get_win_reward_vector(const competition_config* config, int league, int place)
{
    const competition_league_item* item = find_league(config, league);
    // Place 1 reads index 0; a place below 1 stops here, before the subtraction could give a
    // negative index.
    const vorn_quest_id* id = item && place >= 1 ? element_at(item->top, place - 1) : nullptr;
    const vorn_quest* quest = id ? quests_processor().get_quest_by(*id) : nullptr;
    return quest ? place_reward{competition_utils::get_quest_rewards(*quest), quest} : place_reward();
}

void show_reward_icons(const widget& parent, const std::vector<vorn_reward_item>& rewards)
{
    // The number advances before the type is looked up, so an unknown second reward still uses up
    // its slot and the third goes to "3_reward".
    for (int number = 0; const vorn_reward_item& reward : rewards) {
        const widget icon = parent.find_child(fmt::format("{}_reward", ++number));
        if (const object_info* info = find_reward_info(reward.type_name))
            ui_utils::set_picture(icon, get_reward_icon(*info)).show();
    }
}

} // namespace city::competitions::league_rewards
