/*
 * Turns the JSON of quests and city events into typed records and answers lookups on them. The
 * lookups go from a competition, an id or a name to its quest or event, then read the facet built
 * from its data. A missing quest or event gives an empty result, not a failure, and results are
 * returned by value, so callers hold copies.
 */
#include "engine/new_year_2017/community_competition.h"

#include "engine/competitions/competition_registry.h"
#include "engine/quests/quests_processor.h"

namespace city {
namespace {

struct city_event_icon {
    explicit city_event_icon(json_view event) : icon_prefix(event["icon_prefix"].text()) {}

    std::string icon_prefix;
};

// Null in, null out, so callers need just one check. The pointer does not own the config.
const community_competition_config* config_of(const vorn_quest* quest)
{
    return quest ? &quest->facet<community_competition_config>() : nullptr;
}

} // namespace

community_competition_config::community_competition_config(json_view quest)
{
    const json_view community = quest["community"];
    // Both lists keep the order of the data; repeated ids stay repeated.
    for (const json_view id : community["events_ids"].elements())
        events_ids.push_back(id.integer());
    for (const json_view reward : community["time_rewards"].elements())
        time_rewards.push_back({.points = reward["points"].integer(), .quest_id = reward["quest_id"].integer()});
    // Without an object here the optional stays empty, which callers can tell from a curve whose
    // numbers are 0.
    if (const json_view curve = community["global_rating"]; curve.is_object())
        global_rating = global_rating_record{.start_value = curve["start_value"].integer(),
            .target_value = curve["target_value"].integer(),
            .coeff = curve["coeff"].number(),
            .competition_time = curve["competition_time"].integer()};
}

std::vector<vorn_quest_id> get_events_ids(const competition_info& competition)
{
    const community_competition_config* config = config_of(competition.quest_event_base);
    return config ? config->events_ids : std::vector<vorn_quest_id>();
}

std::vector<competition_time_reward> get_time_rewards(const competition_info& competition)
{
    const community_competition_config* config = config_of(competition.quest_event_base);
    return config ? config->time_rewards : std::vector<competition_time_reward>();
}

std::optional<global_rating_record> global_rating_info(vorn_quest_id competition_id)
{
    const community_competition_config* config = config_of(quests_processor().get_quest_by(competition_id));
    // An unknown quest and a known quest without a curve give the same answer.
    return config ? config->global_rating : std::nullopt;
}

std::string get_city_event_icon_prefix(std::string_view event_name)
{
    const vorn_quest_event* event = quests_processor().get_event_by_name(event_name);
    return event ? event->facet<city_event_icon>().icon_prefix : "";
}

} // namespace city
