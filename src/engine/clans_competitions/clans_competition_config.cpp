/*
 * Turns the JSON of the clan competitions into typed records and hands them out. The root
 * constructor builds the seasons, each season builds its reward steps, and each step builds one
 * item map for the clan and one for the member. The root keeps its three sections optional, so a
 * getter answers null for an absent section and a pointer to a container for an empty one. The
 * free functions at the end fetch the configurations through the object factory.
 */
#include "engine/clans_competitions/clans_competition_config.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "support/text.h"

namespace city {
namespace {

clan_reward_items read_items(json_view source)
{
    clan_reward_items items;
    for (const auto& [name, entry] : source.members())
        items.emplace(std::string(name), clan_reward_item(entry));
    return items;
}

} // namespace

season_reward_step::season_reward_step(json_view source)
    : min_rating_score(source["min_rating_score"].number()), m_clan_rewards(read_items(source["clan_rewards"])),
      m_user_rewards(read_items(source["user_rewards"]))
{
}

clans_season_config::clans_season_config(json_view source)
    : start_cn_number(source["start_cn_number"].integer()), end_cn_number(source["end_cn_number"].integer()),
      description_key(source["description_key"].text()), icon(source["icon"].text()),
      gui_icon(source["gui_icon"].text()), rewards_icon(source["rewards_icon"].text()),
      person(source["person"].text()), m_rewards(source["season_rewards"].records<season_reward_step>())
{
    // Only the keys are read: members "2" and "5" give the set {2, 5}, and a key that is no whole
    // number is skipped.
    for (const auto& [key, action] : source["multiply_scores_actions"].members())
        if (const auto number = to_integer(key))
            m_multiply_scores_actions.insert(*number);
}

client_flag_config::client_flag_config(json_view source)
    : type(source["type"].text()), m_require_roles()
{
    // Without tags the optional stays empty, which keeps "no tags given" apart from an empty list.
    if (const json_view tags = source["flag_data"]["tags"])
        m_data.tags = tags.texts();
    // An entry that yields no integer is dropped, and the others keep their order.
    for (const json_view role : source["require_roles"].elements())
        if (const auto value = role.as_integer())
            m_require_roles.push_back(static_cast<int>(*value));
}

clans_competition_config::clans_competition_config(json_view source)
{
    if (const json_view seasons = source["seasons"])
        m_seasons = seasons.records<clans_season_config>();
    if (const json_view extra = source["seasons_extra"])
        m_extra = seasons_extra{.approximate_duration = extra["approximate_duration"].integer()};
    if (const json_view flags = source["user_client_flags"]) {
        // The map is created before the loop so that a section without members still gives an
        // empty map and not null.
        m_flags.emplace();
        for (const auto& [name, entry] : flags.members())
            m_flags->emplace(std::string(name), client_flag_config(entry));
    }
}

const std::vector<clans_season_config>* clans_competition_config::get_seasons_config() const
{
    // The pointer leads into this object, so it must not outlive the configuration.
    return m_seasons ? &*m_seasons : nullptr;
}

const clans_competition_config::seasons_extra* clans_competition_config::get_seasons_extra_config() const
{
    return m_extra ? &*m_extra : nullptr;
}

const name_map<client_flag_config>* clans_competition_config::get_user_client_flags() const
{
    return m_flags ? &*m_flags : nullptr;
}

const clans_competition_config* get_clans_competition_config()
{
    return framework().object_factory().config<clans_competition_config>();
}

const competitions_of_neighborhoods_config* get_competitions_of_neighborhoods_config()
{
    return framework().object_factory().config<competitions_of_neighborhoods_config>();
}

bool is_clans_competitions_available_by_version()
{
    // Both a missing section and a section without the flag count as switched on.
    const auto* versions = framework().object_factory().config<clans_competitions_versions>();
    return !versions || versions->is_competitions_available_by_version;
}

} // namespace city
