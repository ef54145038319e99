#include "military/competition/military_competition_util.h"

#include "competitions/competition_utils.h"
#include "competitions/rewards/reward_cell.h"
#include "core/ui_utils.h"
#include "engine/competitions/competition_config.h"
#include "engine/military/military_ranks.h"
#include "engine/quests/quests_processor.h"
#include "support/containers.h"

namespace city::military::military_competition_util {
namespace {

namespace competition_utils = competitions::competition_utils;

std::string get_reward_icon(const object_info& info)
{
    const std::string_view icon = competition_utils::get_reward_image_by_type_name(info.type_name);
    return icon.empty() ? info.shop_image_path + "_small" : ui_utils::get_texture_name(icon);
}

} // namespace

void rank_chevrons::fill_rank_vector()
{
    m_ranks = rank_list(get_rank_quests());
}

std::string rank_chevrons::get_chevron_image(std::optional<amount> military_points)
{
    if (m_ranks.get_count_ranks() == 0)
        fill_rank_vector();
    if (!military_points)
        return "";

    // The ranks are not sorted here. Of several that fit the later wins, but the open-ended last only by default.
    const int last = m_ranks.get_count_ranks();
    for (int position = last - 1; position >= 1; --position)
        if (m_ranks.holds(position, *military_points))
            return m_ranks.get_strap_image_name(position);
    if (m_ranks.holds(last, *military_points))
        return m_ranks.get_strap_image_name(last);
    return *military_points == 0 ? m_ranks.get_strap_image_name(1) : "";
}

const competition_league_item* find_league(int league)
{
    const competition_config* config = get_military_competition_config();
    return config ? config->find_league(league) : nullptr;
}

std::vector<vorn_reward_item> get_progress_reward(int league)
{
    std::vector<vorn_reward_item> rewards;
    if (const competition_league_item* item = find_league(league))
        for (const vorn_quest* quest : item->find_progress_quests())
            std::ranges::move(competition_utils::get_quest_rewards(*quest), std::back_inserter(rewards));
    return rewards;
}

amount get_points_progress_reward(int league)
{
    const competition_league_item* item = find_league(league);
    return item ? item->get_points_progress_reward() : 0;
}

amount get_min_points_for_reward(int league)
{
    const competition_league_item* item = find_league(league);
    return item ? item->min_points_for_reward.value_or(0) : 0;
}

place_reward get_win_reward_vector(int league, int place)
{
    const competition_league_item* item = find_league(league);
    const vorn_quest_id* id = item && place >= 1 ? element_at(item->top, place - 1) : nullptr;
    const vorn_quest* quest = id ? quests_processor().get_quest_by(*id) : nullptr;
    return quest ? place_reward{competition_utils::get_quest_rewards(*quest), quest} : place_reward();
}

void show_reward_icons(const widget& parent, const std::vector<vorn_reward_item>& rewards)
{
    for (int number = 0; const vorn_reward_item& reward : rewards) {
        const widget icon = parent.find_child(fmt::format("{}_reward", ++number));
        if (const object_info* info = find_reward_info(reward.type_name))
            ui_utils::set_picture(icon, get_reward_icon(*info)).show();
    }
}

} // namespace city::military::military_competition_util
