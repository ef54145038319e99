/*
 * Finds the rank that belongs to a number of military points, and its level and image. The levels
 * configuration turns the points into a quest id, and the achievement then supplies the quest with
 * that id. The level and the image are both derived through get_rank_quest_by_points(), so they
 * agree on the rank.
 */
#include "engine/military/military_ranks.h"

#include "engine/military/military_config.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialog.h"

namespace city {

military_rank::military_rank(json_view source)
    : military_level(source["military_level"].small()), military_points(source["military_points"].integer())
{
}

std::vector<const vorn_quest*> get_rank_quests()
{
    const vorn_achievement* ranks = quests_processor().get_achivement(military_level_achievement);
    return ranks ? ranks->quests_list : std::vector<const vorn_quest*>();
}

const vorn_quest* get_rank_quest_by_points(amount points)
{
    const vorn_quest_id related = get_military_levels_config().get_related_quest(points);
    return quests_processor().get_achivement_quest(military_level_achievement, related);
}

int get_level_by_points(amount points)
{
    const vorn_quest* rank = get_rank_quest_by_points(points);
    // Ranks count from 1, so 0 cannot be mistaken for one.
    return rank ? rank->facet<military_rank>().military_level : 0;
}

std::string get_image_by_points(amount points)
{
    const vorn_quest* rank = get_rank_quest_by_points(points);
    return rank ? rank->image : "";
}

void show_military_rank_info_dlg(int military_level)
{
    show_dialog(military_rank_info_dlg_name, military_rank_info_params{military_level, std::nullopt});
}

void goto_military_rank(const vorn_quest& rank)
{
    // The list is addressed by the rank's level, not by its position among the achievement's
    // quests.
    show_military_rank_info_dlg(rank.facet<military_rank>().military_level);
}

} // namespace city
