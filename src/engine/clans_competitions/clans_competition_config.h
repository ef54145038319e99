#pragma once

#include "support/json.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// One reward item of a season step or a league: its quantity, and where the windows list it.
struct clan_reward_item {
    explicit clan_reward_item(json_view source)
        : quantity(source["quantity"].integer()), order(source["order"].as_integer())
    {
    }

    amount quantity = 0;
    std::optional<std::int64_t> order;
};

/// Item type name to its reward.
using clan_reward_items = name_map<clan_reward_item>;

/// A step of a season's reward ladder: what the clan and each member get at that season rating.
struct season_reward_step {
    explicit season_reward_step(json_view source);

    double min_rating_score = 0;
    const clan_reward_items& get_clan_rewards() const { return m_clan_rewards; }
    const clan_reward_items& get_user_rewards() const { return m_user_rewards; }

private:
    clan_reward_items m_clan_rewards;
    clan_reward_items m_user_rewards;
};

/// A season of clan competitions: a run of competition numbers with its pictures and its reward ladder.
struct clans_season_config {
    explicit clans_season_config(json_view source);

    std::int64_t start_cn_number = 0;
    std::int64_t end_cn_number = 0;
    std::string description_key; ///< Of the season's name among the server's texts.
    std::string icon;
    std::string gui_icon;
    std::string rewards_icon;
    std::string person; ///< The character of the reward windows.

    const std::vector<season_reward_step>& get_season_rewards() const { return m_rewards; }
    /// The places, counted from 1 within the season, of the competitions whose points count twice.
    const std::set<std::int64_t>& get_multiply_scores_actions() const { return m_multiply_scores_actions; }

private:
    std::vector<season_reward_step> m_rewards;
    std::set<std::int64_t> m_multiply_scores_actions;
};

/// A per-user client flag that the clan keeps on the server.
struct client_flag_config {
    explicit client_flag_config(json_view source);

    std::string type; ///< "int" for whole-number flags.
    /// The flag's data; `tags` name what it is about, such as a unique emblem item.
    struct flag_data {
        std::optional<std::vector<std::string>> tags;
    };
    const flag_data& get_flag_data() const { return m_data; }
    /// The clan roles that may receive the flag; empty for every role.
    const std::vector<int>& get_require_roles() const { return m_require_roles; }

private:
    flag_data m_data;
    std::vector<int> m_require_roles;
};

/// The engine's clan competition configuration: the member "clans_competition" of "config".
struct clans_competition_config {
    static constexpr std::string_view section = "clans_competition";
    explicit clans_competition_config(json_view source);

    /// Entry N - 1 is season N; null without seasons.
    const std::vector<clans_season_config>* get_seasons_config() const;
    struct seasons_extra {
        millis approximate_duration = 0; ///< The expected length of one competition.
    };
    const seasons_extra* get_seasons_extra_config() const;
    /// Flag name to its configuration; null without flags.
    const name_map<client_flag_config>* get_user_client_flags() const;

private:
    std::optional<std::vector<clans_season_config>> m_seasons;
    std::optional<seasons_extra> m_extra;
    std::optional<name_map<client_flag_config>> m_flags;
};

/// The configuration of the competitions of neighborhoods: the member "competitions_of_neighborhoods" of "config".
struct competitions_of_neighborhoods_config {
    static constexpr std::string_view section = "competitions_of_neighborhoods";
    explicit competitions_of_neighborhoods_config(json_view source) : person(source["person"].text()) {}

    std::string person;
};

/// The engine's switch of the clan competitions: the member "clans_competitions_versions" of "config". On when the
/// city says nothing.
struct clans_competitions_versions {
    static constexpr std::string_view section = "clans_competitions_versions";
    explicit clans_competitions_versions(json_view source)
        : is_competitions_available_by_version(source["is_competitions_available_by_version"].flag(true))
    {
    }

    bool is_competitions_available_by_version = true;
};

/// Each null while the city has none.
const clans_competition_config* get_clans_competition_config();
const competitions_of_neighborhoods_config* get_competitions_of_neighborhoods_config();
/// What the game's clan competitions component reports of this version.
bool is_clans_competitions_available_by_version();

} // namespace city
