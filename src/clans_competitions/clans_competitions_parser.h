#pragma once

#include "clans_competitions/clans_competitions_records.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {
class state_node;
}

/// The readers of the clan competitions: the state's node, the top replies and the top files.
namespace city::clans_competitions::clans_competitions_parser {

/// Nothing without the country node or its "competitions_of_neighborhoods"; an empty document for a text that is
/// empty or not JSON. Each state entry with `end_date_left` gains the absolute `end_date`.
std::optional<competitions_data> parse_competitions_data(const state_node* state);

/// The own clan's row of a group top takes these points, when they are known.
struct own_clan_points {
    std::string neighborhood_id;
    std::optional<double> rating_exp;
};

/// A page of the group top; `expire_date` is counted from now.
group_top parse_top(json_view reply, const own_clan_points& own);
/// Nothing without `top_place_data`.
std::optional<top_place> parse_common_top_place(json_view reply);
inline std::optional<top_place> parse_season_top_place(json_view reply)
{
    return parse_common_top_place(reply);
}
/// Nothing for a text that is not such a document.
std::optional<world_top> parse_common_top(std::string_view text);
inline std::optional<world_top> parse_season_top(std::string_view text)
{
    return parse_common_top(text);
}

} // namespace city::clans_competitions::clans_competitions_parser
