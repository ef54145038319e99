/*
 * Builds the clicker reward ladder from an achievement's quests and answers questions about it.
 * The room id leads to a clicker configuration, its badge name to an achievement, and each quest
 * of that achievement becomes one step. The queries read the ladder and the points as the last
 * `init` left them, so `init` has to run before they say anything of a room.
 */
#include "events/new_year_2019/clickers/ny_2019_rewards_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quests_processor.h"
#include "events/new_year_2019/clickers/ny_2019_clickers_config.h"

namespace city::new_year {
namespace {

constexpr prefixed_error log_error{"[ny_2019_rewards_manager] "};

/// Whether a goal names its target, as `count` or as the `limit` that the count follows.
struct goal_target {
    explicit goal_target(json_view source) : is_set(source["count"].as_integer() || source["limit"].as_integer()) {}

    bool is_set;
};

} // namespace

void ny_2019_rewards_manager::init(int room_id)
{
    // Cleared before the first lookup that can fail. A failed run therefore leaves zero points and
    // the steps added before the failure, not the previous room's data.
    m_user_points = 0;
    m_reward_vector = std::make_shared<competitions::rank_ladder>();

    const auto room = clickers_config_module().get_clicker_config_for_room(room_id);
    if (!room)
        return log_error("error: can't get clickers_config by room {}", room_id);
    const vorn_achievement* achievement = framework().quests_processor().get_achivement(room->badge_name);
    if (!achievement)
        return log_error("error: can't get achievement by name {}", room->badge_name);

    const auto& quests = achievement->quests_list;
    for (std::size_t index = 0; index < quests.size(); ++index) {
        const vorn_quest& quest = *quests[index];
        const drop_rolls& rolls = quest.rewards.get_drop_action_rolls("complete");
        if (rolls.empty())
            return log_error("rolls is empty");
        if (rolls.front().items.empty())
            return log_error("items is empty");
        const vorn_reward_item& item = rolls.front().items.front();
        if (item.type_name.empty())
            return log_error("obj_type_name is empty");
        const object_info* info = framework().object_factory().get_object_info_by_type_name(item.type_name);
        if (!info)
            return log_error("object_info is empty for type_name {}", item.type_name);

        double threshold = 0;
        // When several goals name a target, the last of them sets the threshold. A quest with none
        // stays at 0.
        for (const vorn_quest_goal& goal : quest.goals) {
            if (!goal.facet<goal_target>().is_set)
                continue;
            threshold = static_cast<double>(goal.count);
            // Points come from the last quest alone. With a count of 500 and progress of 320 they
            // are 320; once that quest is completed they are 500, whatever its progress says.
            if (index + 1 == quests.size())
                m_user_points = static_cast<double>(quest.completed ? goal.count : goal.progress);
        }
        m_reward_vector->push_back(competitions::reward_rank(threshold, quest.completed, item, *info, &quest));
    }
}

int ny_2019_rewards_manager::get_user_reward_pos() const
{
    return competitions::rank_position(*m_reward_vector, m_user_points);
}

int ny_2019_rewards_manager::get_not_taken_rewards() const
{
    // The flags are read through the quest pointer at each call, so a quest completed since `init`
    // drops out of the count without a rebuild.
    return static_cast<int>(std::ranges::count_if(*m_reward_vector,
        [](const competitions::ladder_rank& rank) { return rank.quest->quest_ready && !rank.quest->completed; }));
}

ny_2019_rewards_manager& rewards_manager()
{
    return framework().component<ny_2019_rewards_manager>();
}

} // namespace city::new_year
