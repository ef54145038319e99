/*
 * Turns the clan nodes of the game state and raw JSON clan records into typed records, and writes
 * those records back as JSON. A node is looked up under the country, its attributes are read as
 * flags, text or pair lists, and its text is parsed as JSON that stays raw at this stage.
 * process_neighborhood_info later normalises one raw record at a time, and to_json is its
 * counterpart for saving. The readers and writers share their key names, so a key changed on one
 * side has to change on the other. Nothing is stored here between calls, but the results also
 * depend on the player's friends and on whose field is open.
 */
#include "neighborhood/core/neighborhood_parser.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/state_node.h"
#include "engine/platform/friends.h"
#include "support/text.h"

namespace city::neighborhood::neighborhood_parser {
namespace {

points_by_number read_points(json_view source)
{
    points_by_number points;
    for (const auto& [number, value] : source.members())
        points.emplace(number, value.number());
    return points;
}

json_value write_points(const points_by_number& points)
{
    json_value written = json_value::object();
    for (const auto& [number, value] : points)
        written.set(number, value);
    return written;
}

unique_emblems read_unique_emblems(json_view source)
{
    unique_emblems emblems;
    for (const auto& [kind, elements] : source.members())
        emblems.emplace(kind, read_points(elements));
    return emblems;
}

// The id is the key under which the member stands in "users", not a field of the member's own
// object.
neighborhood_user read_member(std::string_view id, json_view raw)
{
    return {
        .id = std::string(id),
        .role = raw["role"].small(),
        .level = raw["level"].small(),
        .mr_this_week = raw["mr_this_week"].integer(),
        .exp_this_week = raw["exp_this_week"].integer(),
        .cn_info = read_points(raw["cn_info"]),
        .active = raw["active"].as_bool(),
    };
}

json_value to_json(const neighborhood_user& member)
{
    json_value written = json_value::object();
    written.set("id", member.id).set("role", member.role).set("level", member.level);
    written.set("mr_this_week", member.mr_this_week).set("exp_this_week", member.exp_this_week);
    written.set("cn_info", write_points(member.cn_info));
    // active is written only when it holds a value, so a member whose activity is unknown does not
    // come back as inactive.
    written.set_present("active", member.active);
    // The list holds pointers to the optional names, which avoids copying them. The first
    // dereference reaches the optional and the second its text.
    for (const auto& [name, value] : {std::pair{"first_name", &member.first_name}, {"last_name", &member.last_name},
             {"city_name", &member.city_name}, {"aliase", &member.aliase}})
        // An empty name is read as none.
        if (*value && !(*value)->empty())
            written.set(name, **value);
    return written;
}

// The pieces are views into the given text and are valid only as long as it is. "a,,b" gives "a"
// and "b": the second separator is found at position 0, so no piece is added for it.
std::vector<std::string_view> split_skipping_empty(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        // Without a further separator find returns npos, which is cut down here to the length of
        // the text, so the rest becomes the last piece.
        const std::size_t end = std::min(text.find(separator), text.size());
        if (end > 0)
            pieces.push_back(text.substr(0, end));
        // Skips the piece and its separator. The last piece has no separator after it, and
        // removing more than is left would be undefined behaviour, hence the limit.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return pieces;
}

const state_node* find_neighborhoods_node(const state_node& state)
{
    return state.find_in_country("neighborhoods");
}

// Accepts an array or an object. Nothing means that there was no list to read, while an empty list
// is a valid result, and callers can tell the two apart.
std::optional<json_value> read_record_list(const state_node* node)
{
    if (!node)
        return std::nullopt;
    auto list = json_value::parse(node->text());
    if (!list || (!list->view().is_array() && !list->view().is_object()))
        return std::nullopt;
    return list;
}

} // namespace

std::optional<neighborhoods_data> parse_neighborhoods_data(const state_node& state)
{
    const state_node* node = find_neighborhoods_node(state);
    vrblog("neighborhood", "[neighborhood_parser:parse_neighborhoods_data] 'neighborhoods' node {}",
        node ? "found" : "not found");
    if (!node)
        return std::nullopt;

    neighborhoods_data data;
    data.wise = node->get_flag("wise");
    data.access_token = node->get_attribute("access_token");
    data.next_material_request_time = node->get_attribute("next_material_request_time");
    data.joined = read_pair_list(node->get_attribute("joined"));
    // Text that is no JSON array leaves the empty array that the struct starts with. The
    // attributes read above are still returned, so the result is not a failure.
    if (auto list = json_value::parse(node->text()); list && list->view().is_array())
        data.neighborhoods = std::move(*list);
    return data;
}

pair_list parse_neighborhoods_exp_data(const state_node& state)
{
    const state_node* country = state.get_country_node();
    return country ? read_pair_list(country->get_attribute("neighborhood_exps")) : pair_list{};
}

std::optional<json_value> parse_friend_neighborhoods_data(const state_node& state, bool is_game_state)
{
    // On the player's own field the node is not even looked at. Whoever needs the list there calls
    // parse_owner_friend_neighborhoods_data.
    if (game().is_own_field())
        return std::nullopt;
    return parse_owner_friend_neighborhoods_data(state, is_game_state);
}

std::optional<json_value> parse_owner_friend_neighborhoods_data(const state_node& state, bool /*is_game_state*/)
{
    return read_record_list(state.find_in_country("friend_neighborhoods"));
}

pair_list read_pair_list(std::string_view text)
{
    pair_list pairs;
    // A repeated id keeps its last number: "12:1,12:7" gives 12 -> 7.
    for (const std::string_view item : split_skipping_empty(text, ',')) {
        // Empty parts are skipped here as well, so "12:" has one part and reads as 12 -> 0. An
        // item with three parts, such as "12:1:2", or with a second part that is no number, such
        // as "12:x", is left out and the others still count.
        const std::vector<std::string_view> parts = split_skipping_empty(item, ':');
        if (parts.size() == 1)
            pairs[std::string(parts[0])] = 0;
        else if (parts.size() == 2)
            if (const auto number = to_number(parts[1]))
                pairs[std::string(parts[0])] = *number;
    }
    return pairs;
}

std::string write_pair_list(const pair_list& pairs)
{
    std::vector<std::string> items;
    // A zero is written out in full, so 13 -> 0 becomes "13:0", which reads back the same as a
    // bare "13". A fraction does not survive the trip.
    for (const auto& [id, value] : pairs)
        items.push_back(fmt::format("{}:{}", id, to_whole(value)));
    return join(items, ",");
}

emblem_info read_emblem(json_view source)
{
    return {
        .bg_index = source["bg_index"].small(),
        .bg_color = source["bg_color"].small(),
        .border_index = source["border_index"].small(),
        .border_color = source["border_color"].small(),
        .symbol_index = source["symbol_index"].small(),
        .symbol_color = source["symbol_color"].small(),
    };
}

json_value to_json(const emblem_info& emblem)
{
    json_value written = json_value::object();
    written.set("bg_index", emblem.bg_index).set("bg_color", emblem.bg_color);
    written.set("border_index", emblem.border_index).set("border_color", emblem.border_color);
    written.set("symbol_index", emblem.symbol_index).set("symbol_color", emblem.symbol_color);
    return written;
}

bool process_neighborhood_info(neighborhood_info& neighborhood_obj, json_view neighborhood_info)
{
    // With nothing to read, the target is left as it was; it is cleared only after this test.
    if (!neighborhood_info)
        return false;
    // Within this function the parameter hides the type neighborhood_info, and the short name
    // keeps the two apart for the reader.
    const json_view raw = neighborhood_info;
    // Clears what an earlier record left in the target, so that an optional field missing from
    // this one does not keep its old value.
    neighborhood_obj = {};
    neighborhood_obj.id = raw["id"].text();
    neighborhood_obj.name = raw["name"].text();
    neighborhood_obj.description = raw["description"].text();
    neighborhood_obj.level = raw["level"].small();
    neighborhood_obj.access_type = raw["access_type"].small();
    neighborhood_obj.users_count = raw["users_count"].small();
    neighborhood_obj.mr_stat = raw["mr_stat"].integer();
    neighborhood_obj.exp = raw["exp"].integer();
    neighborhood_obj.exp_stat = raw["exp_stat"].integer();
    // The country and the rating score may be absent, and the record keeps that apart from an
    // empty text or a zero. to_json then leaves them out again.
    neighborhood_obj.country = raw["country"].as_text();
    neighborhood_obj.cn_rating_score = raw["cn_rating_score"].as_number();
    if (const json_view emblems = raw["unique_emblems"])
        neighborhood_obj.unique_emblems = read_unique_emblems(emblems);
    neighborhood_obj.cn_info = read_points(raw["cn_info"]);
    neighborhood_obj.cn_season_info = read_points(raw["cn_season_info"]);
    neighborhood_obj.emblem = read_emblem(raw["emblem"]);

    // The members have to be in place before has_friends is settled below, because
    // has_friends_among goes through them.
    for (const auto& [id, member] : raw["users"].members())
        neighborhood_obj.users.emplace(id, read_member(id, member));
    // A record that the game saved reads back as it was: a friend's clan that a search or an answer named as such,
    // and one that was due to be asked for again.
    if (raw["has_friends"].flag() || has_friends_among(neighborhood_obj))
        neighborhood_obj.has_friends = true;
    // A record without this key leaves need_update unset, which is a different state from a stored
    // false.
    if (const json_view update = raw["need_update"])
        neighborhood_obj.need_update = update.flag();
    return true;
}

bool has_friends_among(const neighborhood_info& record)
{
    const friends_service& friends = framework().friends();
    // Stops at the first friend found. A record without members gives false.
    return std::ranges::any_of(record.users, [&](const auto& each) { return friends.find_friend(each.first); });
}

json_value to_json(const neighborhood_info& record)
{
    json_value written = json_value::object();
    written.set("id", record.id).set("name", record.name).set("description", record.description);
    written.set("level", record.level).set("access_type", record.access_type).set("users_count", record.users_count);
    written.set("mr_stat", record.mr_stat).set("exp", record.exp).set("exp_stat", record.exp_stat);
    written.set_present("country", record.country);
    written.set_present("cn_rating_score", record.cn_rating_score);
    // The key is left out when the record holds no unique emblems, so reading it back leaves the
    // field unset and not an empty map.
    if (record.unique_emblems) {
        json_value emblems = json_value::object();
        for (const auto& [kind, elements] : *record.unique_emblems)
            emblems.set(kind, write_points(elements));
        written.set("unique_emblems", std::move(emblems));
    }
    written.set("cn_info", write_points(record.cn_info)).set("cn_season_info", write_points(record.cn_season_info));
    written.set("emblem", to_json(record.emblem));
    json_value users = json_value::object();
    // Members are keyed by id, the shape that process_neighborhood_info walks when it reads the
    // record back.
    for (const auto& [id, member] : record.users)
        users.set(id, to_json(member));
    // has_friends is saved and not left to be worked out again, since it may be true for a record
    // whose listed members include no friend.
    written.set("users", std::move(users)).set("has_friends", record.has_friends);
    written.set_present("need_update", record.need_update);
    return written;
}

} // namespace city::neighborhood::neighborhood_parser
