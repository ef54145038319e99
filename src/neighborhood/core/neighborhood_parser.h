#pragma once

#include "neighborhood/records/neighborhood_records.h"
#include "support/json.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {
class state_node;
}

/// The clan nodes of the game state, read into records, and the records written back.
namespace city::neighborhood::neighborhood_parser {

/// Clan id to a number: "12:150,13" reads as 12 -> 150 and 13 -> 0.
using pair_list = name_map<double>;

/// The node "neighborhoods" as the manager keeps it.
struct neighborhoods_data {
    bool wise = false;
    std::string access_token;
    std::string next_material_request_time;         ///< As read.
    pair_list joined;                               ///< Clan id to the player's joining time stamp.
    json_value neighborhoods = json_value::array(); ///< The raw records, as received.
};

/// Nothing when the country node has no "neighborhoods" child: which is no change, unlike an empty list.
std::optional<neighborhoods_data> parse_neighborhoods_data(const state_node& state);
/// The country attribute "neighborhood_exps": clan id to the experience up to which its level-ups were shown.
pair_list parse_neighborhoods_exp_data(const state_node& state);
/// The raw records of "friend_neighborhoods"; nothing on the player's own field, without the node, or when its text
/// is no JSON list.
std::optional<json_value> parse_friend_neighborhoods_data(const state_node& state, bool is_game_state);
/// The same without the own-field test.
std::optional<json_value> parse_owner_friend_neighborhoods_data(const state_node& state, bool is_game_state);

pair_list read_pair_list(std::string_view text);
/// Items "id:number" joined by ","; numbers as whole decimals.
std::string write_pair_list(const pair_list& pairs);

/// The normalised form of a raw record from any source. False when there is nothing to read.
bool process_neighborhood_info(neighborhood_info& neighborhood_obj, json_view neighborhood_info);
/// The record as the "neighborhoods" node carries it back; it normalises to the same record.
json_value to_json(const neighborhood_info& record);
/// Whether a member is the player's friend, as a clan's record is read with its members: kept up as members come and go.
bool has_friends_among(const neighborhood_info& record);
emblem_info read_emblem(json_view source);
json_value to_json(const emblem_info& emblem);

} // namespace city::neighborhood::neighborhood_parser
