/*
 * Reads standings and their rank rewards from JSON and writes back the fields that personal and
 * clan competitions have in common.
 */
#include "engine/competitions/competition_standing.h"

namespace city {

// A missing league becomes -1 because 0 is a real league, while places start from 1 and can use 0
// for none.
competition_standing::competition_standing(json_view source)
    : id(source["id"].integer()), rating(source["rating"].integer()), group_rating(source["group_rating"].integer()),
      calculated(source["calculated"].flag()), group(source["group"].small()), league(source["league"].small(-1)),
      global(source["global"].small()), regional(source["regional"].small()),
      in_rewards(source["in_rewards"].records<competition_in_reward>())
{
}

competition_in_reward::competition_in_reward(json_view source)
    : points(source["points"].integer()), quest_id(source["quest_id"].integer()), is_taken(source["is_taken"].flag())
{
}

// Places and rank rewards are left out; the saving of personal standings adds them to this object.
json_value to_group_json(const competition_standing& standing)
{
    return json_value::object()
        .set("id", standing.id)
        .set("rating", standing.rating)
        .set("calculated", standing.calculated)
        .set("group", standing.group)
        .set("league", standing.league)
        .set("group_rating", standing.group_rating);
}

} // namespace city
