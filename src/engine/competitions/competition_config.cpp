/*
 * Turns the JSON of the competitions' settings into typed records and hands them out by
 * competition type. The getters near the end each ask the object factory for a section type of
 * their own, and a caller checks the pointer for null before it reads leagues, icons or train
 * images. A league item keeps quest ids rather than quests and looks them up at each call, so its
 * answers follow what the quests processor knows at that moment. The last two constructors read
 * facets, which are reached through the quest or object type that carries them.
 */
#include "engine/competitions/competition_config.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quests_processor.h"
#include "support/containers.h"

namespace city {
namespace {

/// The object factory keeps one configuration of each type, so each section gets a type of its own.
template <const std::string_view& Section>
struct config_section : competition_config {
    static constexpr std::string_view section = Section;
    using competition_config::competition_config;
};

template <const std::string_view& Section>
const competition_config* find_config()
{
    return framework().object_factory().config<config_section<Section>>();
}

// Passed as reference template arguments, these need static storage; a string literal or an
// automatic variable could not stand in for them.
constexpr std::string_view military_section = "military_competition";
constexpr std::string_view railway_section = "railway_competition";
constexpr std::string_view factories_section = "factories_competition";
constexpr std::string_view group_section = "group_competition";

} // namespace

competition_league_item::competition_league_item(json_view source)
    : min_points_for_reward(source["min_points_for_reward"].as_integer()),
      max_points_in_view(source["max_points_in_view"].integer()), progress(source["progress"].integers()),
      top(source["top"].integers())
{
}

std::vector<const vorn_quest*> competition_league_item::find_progress_quests() const
{
    // Ids without a quest are skipped, so positions here need not match those in `progress`: with
    // ids 5, 6 and 7, of which 6 is unknown, the quest of 7 comes second.
    std::vector<const vorn_quest*> quests;
    for (const vorn_quest_id id : progress)
        if (const vorn_quest* quest = quests_processor().get_quest_by(id))
            quests.push_back(quest);
    return quests;
}

amount competition_league_item::get_points_progress_reward() const
{
    // Each limit replaces the one before, and a goal without a limit leaves the value alone.
    // Limits of 100, none and 300 give 300; 300 followed by 100 gives 100, since no maximum is
    // taken.
    amount points = 0;
    for (const vorn_quest* quest : find_progress_quests())
        for (const vorn_quest_goal& goal : quest->goals)
            points = goal.limit.value_or(points);
    return points;
}

competition_config::competition_config(json_view source)
    : with_facets(source), competition_league_item_list(source["leagues"].records<competition_league_item>()),
      train_images(source["train_images"].texts())
{
    for (const auto& [key, texture] : source["icons"].members())
        icons.emplace(key, texture.text());
}

const competition_league_item* competition_config::find_league(int league) const
{
    return element_at(competition_league_item_list, league);
}

// clang-format off
const competition_config* get_military_competition_config() { return find_config<military_section>(); }
const competition_config* get_railway_competition_config() { return find_config<railway_section>(); }
const competition_config* get_factories_competition_config() { return find_config<factories_section>(); }
const competition_config* get_group_competition_config() { return find_config<group_section>(); }
// clang-format on

competition_quest_info::competition_quest_info(json_view source)
    : military_competition(source["military_competition"].flag()),
      railway_competition(source["railway_competition"].flag()), group_competition(source["group_competition"].flag())
{
}

// Without its key `counts_when_applied` is false, and the points then count when they are dropped.
competition_points_info::competition_points_info(json_view source)
    : event_name(source["event_name"].text()), buy_item(source["buy_item"].text()),
      exchange_rate(source["exchange_rate"].integer()),
      counts_when_applied(source["counts_when_applied"].as_bool().value_or(false))
{
}

} // namespace city
