/*
 * Turns the tree's stage quests into an ascending list of point thresholds and places the player's
 * rating in the event competition on it. init has to succeed first: it stores the ids of the tree
 * and the competition and builds the list that the getters work from. Ratings, the current stage
 * and quest readiness are read afresh at each call. Before init the getters return 0.
 */
#include "events/workshops/christmas_tree_manager.h"

#include "competitions/event_pages/event_quest_fields.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/quests/quests_processor.h"
#include "engine/workshops/stage_tree.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"

namespace city::new_year {
namespace {

constexpr std::string_view competition_goal = "competition";

const city_stage_tree_base* tree_class(const game_object* object)
{
    return object ? dynamic_cast<const city_stage_tree_base*>(&object->scripting_object()) : nullptr;
}

} // namespace

amount stage_threshold(const vorn_quest& quest)
{
    amount threshold = 0;
    // A later competition goal overwrites an earlier one, even with 0 when it has no limit: limits
    // of 50 and then 80 give 80.
    for (const vorn_quest_goal& goal : quest.goals)
        if (goal.object_klass == competition_goal)
            threshold = goal.limit.value_or(0);
    return threshold;
}

std::vector<const vorn_quest*> sorted_stages(const city_stage_tree_base& tree)
{
    std::vector<const vorn_quest*> stages = tree.get_stages_achievements();
    // The stable sort keeps quests with equal thresholds in the order in which the tree gave them.
    std::ranges::stable_sort(stages, {}, [](const vorn_quest* quest) { return stage_threshold(*quest); });
    return stages;
}

const competition_info* find_event_competition(std::string_view log_prefix)
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    const vorn_quest* event =
        manager ? framework().quests_processor().get_quest_by(manager->get_new_year_event_id()) : nullptr;
    if (!event) {
        warnlog("{} can't get quest by event id", log_prefix);
        return nullptr;
    }
    const vorn_quest_id competition_id = competitions::facts_of(*event).competition_id;
    const auto* registry = framework().find_component<competition_registry>();
    const competition_info* competition = registry ? registry->get_competition(competition_id) : nullptr;
    if (!competition)
        warnlog("{} can't get competition info by competition event id {}", log_prefix, competition_id);
    return competition;
}

bool christmas_tree_manager::init(const game_object* christmas_tree_object)
{
    const city_stage_tree_base* tree = tree_class(christmas_tree_object);
    if (!tree) {
        conlog("[ init ] christmas_tree_object is nil");
        return false;
    }
    m_tree = christmas_tree_object->id();
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!manager) {
        conlog("[ init ] new year manager is nil");
        return false;
    }
    const vorn_quest* event = framework().quests_processor().get_quest_by(manager->get_new_year_event_id());
    if (!event) {
        conlog("[ init ] can't get quest by event id {}", manager->get_new_year_event_id());
        return false;
    }
    const auto* competitions = framework().find_component<competition_registry>();
    if (!competitions) {
        conlog("[ init ] competition manager is nil");
        return false;
    }
    m_competition_id = competitions::facts_of(*event).competition_id;
    // A missing record doesn't fail init: get_current_point asks the registry again at each call
    // and gives 0 as long as there is none.
    if (!competitions->get_competition(*m_competition_id))
        warnlog("[ init ] can't get competition info by competition event id {}", *m_competition_id);

    // The start entry has 0 points and no quest. Only thresholds above 0 follow it, so the list
    // stays ascending and a rating from 0 up to the first stage still falls into an interval.
    m_rank_vector = {stage{}};
    for (const vorn_quest* quest : sorted_stages(*tree)) {
        if (const amount threshold = stage_threshold(*quest); threshold > 0)
            m_rank_vector.push_back({threshold, quest});
        else
            warnlog("[ init ] skip quest without competition goal: id = {}", quest->id);
    }
    return true;
}

amount christmas_tree_manager::get_current_point() const
{
    const auto* competitions = framework().find_component<competition_registry>();
    const competition_info* competition =
        m_competition_id && competitions ? competitions->get_competition(*m_competition_id) : nullptr;
    return competition ? competition->rating : 0;
}

// Finds the two neighbouring entries that enclose the rating and gives the upper one. With entries
// 0, 100 and 250, a rating of 100 gives 250, and 300 also gives 250, since the last threshold is
// kept past the end. Equal neighbours enclose nothing and are passed over. An empty list gives 0.
amount christmas_tree_manager::get_next_stage_point() const
{
    const amount points = get_current_point();
    for (std::size_t index = 0; index + 1 < m_rank_vector.size(); ++index)
        if (m_rank_vector[index].points_value <= points && points < m_rank_vector[index + 1].points_value)
            return m_rank_vector[index + 1].points_value;
    if (!m_rank_vector.empty() && points >= m_rank_vector.back().points_value)
        return m_rank_vector.back().points_value;
    return 0;
}

// Looks the tree up by its id at each call, so a tree that is no longer on the field gives 0.
int christmas_tree_manager::get_current_stage() const
{
    const game_object* object = m_tree ? game().get_field().get_object_by_id(*m_tree) : nullptr;
    const city_stage_tree_base* tree = tree_class(object);
    return tree ? tree->current_stage() : 0;
}

int christmas_tree_manager::get_not_taken_reward_count() const
{
    // The start entry has no quest, hence the null test. The quests are read through the pointers
    // that init stored, so they have to outlive the list.
    return static_cast<int>(std::ranges::count_if(
        m_rank_vector, [](const stage& entry) { return entry.quest && entry.quest->quest_ready; }));
}

} // namespace city::new_year
