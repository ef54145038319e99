#pragma once

#include "support/json.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace city {

/// The attributes of the country node that list the player's competitions, each a JSON array of standings.
constexpr std::string_view competitions_attribute = "competitions";
constexpr std::string_view group_competitions_attribute = "group_competitions";
constexpr std::string_view neighborhood_competitions_attribute = "neighborhood_competitions";

/// A rank reward of a competition: reached at its points, paid by its quest.
struct competition_in_reward {
    explicit competition_in_reward(json_view source);

    amount points = 0;
    std::int64_t quest_id = 0;
    bool is_taken = false;

    bool operator==(const competition_in_reward&) const = default;
};

/// Where the player stands in one competition.
struct competition_standing {
    competition_standing() = default;
    explicit competition_standing(json_view source);

    std::int64_t id = 0; ///< Also the id of the competition's quest; 0 for none.
    amount rating = 0;
    amount group_rating = 0;
    bool calculated = false; ///< The results are final.
    int group = 0;
    int league = -1; ///< From 0; -1 for none.
    int global = 0;  ///< Places, from 1; 0 for none.
    int regional = 0;
    std::vector<competition_in_reward> in_rewards; ///< In the order of the state.

    const std::vector<competition_in_reward>& get_in_rewards() const { return in_rewards; }

    bool operator==(const competition_standing&) const = default;
};

/// The form in which a clan competition is written back: without the places.
json_value to_group_json(const competition_standing& standing);

} // namespace city
