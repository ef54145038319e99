/*
 * Plays the clan server in two ways. Web requests for clans, users and chat are answered in JSON
 * from the sample records that known gathers. The game's clan commands are answered with state
 * nodes, and they also look at the state that the fake server holds: own_clan finds there whether
 * the player has a clan. Joining, leaving and founding check this first, then answer with a
 * refusal or with a new "neighborhoods" list. No membership is kept here; it is seen again only
 * when the held state lists it.
 */
#include "engine/city_data.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/neighborhood/clans_config.h"
#include "headless/fake_server.h"
#include "headless/responders/responders.h"
#include "support/text.h"

#include <charconv>

namespace city::headless {
namespace {

/// The clans, players and chat servers that the server knows: the sample city's "clans_server" sections.
struct clans_server_data {
    std::vector<json_view> neighborhoods;
    std::vector<json_view> users;
    json_view chat;
};

// Clans and users of all sections are added up, while "chat" is one value: the last section that
// has it wins.
clans_server_data known()
{
    clans_server_data data;
    for (const auto& section : framework().data().sections("clans_server")) {
        for (const json_view record : section.content["neighborhoods"].elements())
            data.neighborhoods.push_back(record);
        for (const json_view user : section.content["users"].elements())
            data.users.push_back(user);
        if (section.content["chat"])
            data.chat = section.content["chat"];
    }
    return data;
}

// "%41+b" becomes "A b". A "%" without two hex digits behind it stays as it is, so "%zz" and a
// final "%4" come out unchanged.
std::string percent_decode(std::string_view text)
{
    std::string decoded;
    for (std::size_t at = 0; at < text.size(); ++at) {
        unsigned code = 0;
        const char* digits = text.data() + at + 1;
        // The length is checked before the digits are read, so the parse stays inside the text.
        // Comparing the end pointer as well as the error demands both digits: for "%4g" the parse
        // succeeds but stops after one.
        if (text[at] == '%' && at + 2 < text.size() &&
            std::from_chars(digits, digits + 2, code, 16) == std::from_chars_result{digits + 2, std::errc()}) {
            decoded += static_cast<char>(code);
            at += 2;
        } else {
            decoded += text[at] == '+' ? ' ' : text[at];
        }
    }
    return decoded;
}

/// "a=1&b=2", the text after an address's "?" or a form body, by name; values decoded.
name_map<std::string> fields_of(std::string_view text)
{
    // The text is split before it is decoded, so an encoded "&" or "=" stays part of its value:
    // "name=a%26b" gives "a&b". Of a repeated name the first value is kept, and a piece without
    // "=" is dropped.
    name_map<std::string> fields;
    std::size_t start = 0;
    // The last piece ends at the text's size, which sets the start one past it and ends the loop.
    // An empty text gives one empty piece, which is dropped.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('&', start), text.size());
        const std::string_view pair = text.substr(start, end - start);
        if (const std::size_t equals = pair.find('='); equals != std::string_view::npos)
            fields.try_emplace(percent_decode(pair.substr(0, equals)), percent_decode(pair.substr(equals + 1)));
        start = end + 1;
    }
    return fields;
}

// Without a "?" there are no fields; the address itself is not taken for one.
name_map<std::string> query_of(const http_request& request)
{
    const std::size_t mark = request.url.find('?');
    return mark == std::string::npos ? name_map<std::string>{}
                                     : fields_of(std::string_view(request.url).substr(mark + 1));
}

// A missing field and an empty one look the same to callers, which take both as not given.
std::string field(const name_map<std::string>& fields, std::string_view name)
{
    const auto found = fields.find(name);
    return found == fields.end() ? "" : found->second;
}

// Empty pieces are left out: "5,,7," gives "5" and "7", and an empty text gives no ids.
std::vector<std::string> split_ids(std::string_view text)
{
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        if (end > start)
            ids.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

std::string lowered(std::string_view text)
{
    std::string result(text);
    // The letter is taken as unsigned because std::tolower is undefined for negative values other
    // than EOF, which a plain char above 127 may be. It works byte by byte.
    std::ranges::transform(result, result.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return result;
}

std::string not_found()
{
    return json_value::object()
        .set("error", "neighborhood not found")
        .set("error_code", "neighborhood_not_found")
        .dump();
}

/// A search lists the records without their members; the number of members comes with each.
json_value found_record(json_view record)
{
    json_value found(record);
    found.erase("users");
    // Counted from the given record, as the one being built has just lost its "users".
    found.set("users_count", static_cast<int>(record["users"].elements().size()));
    return found;
}

// Country, access type and member limits each count only when the form gives them. Both limits are
// inclusive: from 2 to 5 takes in clans of 2 and of 5 members.
bool fits(json_view record, const name_map<std::string>& form)
{
    const std::string name = field(form, "name");
    if (!contains_text(lowered(record["name"].text()), lowered(name)))
        return false;
    if (const std::string country = field(form, "country"); !country.empty() && record["country"].text() != country)
        return false;
    // A clan without an access type is matched as "0".
    if (const std::string type = field(form, "access_type"); !type.empty() && record["access_type"].text("0") != type)
        return false;
    const auto members = static_cast<std::int64_t>(record["users"].elements().size());
    // A limit that is not a number is ignored, like a missing one.
    if (const auto least = to_integer(field(form, "min_users_count")); least && members < *least)
        return false;
    if (const auto most = to_integer(field(form, "max_users_count")); most && members > *most)
        return false;
    return true;
}

/// By the form's name (a piece of the clan's name, in any case), country, access type and member counts; or the clans
/// of a list of ids, with their members.
std::string find(const http_request& request)
{
    const name_map<std::string> query = query_of(request);
    const clans_server_data data = known();
    json_value list = json_value::array();
    // Ids in the address take precedence, and the body is then not read. The clans come in the
    // order asked, and an id given twice is listed twice.
    if (const std::string ids = field(query, "neighborhood_ids"); !ids.empty()) {
        for (const std::string& id : split_ids(ids))
            for (const json_view record : data.neighborhoods)
                if (record["id"].text() == id)
                    list.push(json_value(record));
        // Asking by id and finding none is an error, whereas a search that finds none answers with
        // an empty "data" list.
        if (list.view().elements().empty())
            return not_found();
        return json_value::object().set("data", std::move(list)).dump();
    }
    const name_map<std::string> form = fields_of(request.body);
    // Ids in the body work differently from those in the address: they narrow the search, and the
    // clan must still fit the rest of the form.
    const std::vector<std::string> friends_clans = split_ids(field(form, "neighborhood_ids"));
    for (const json_view record : data.neighborhoods) {
        if (!friends_clans.empty() && std::ranges::find(friends_clans, record["id"].text()) == friends_clans.end())
            continue;
        if (fits(record, form))
            list.push(found_record(record));
    }
    return json_value::object().set("data", std::move(list)).dump();
}

std::string get_neighborhood_info(const http_request& request)
{
    const std::string id = field(query_of(request), "neighborhood_id");
    for (const json_view record : known().neighborhoods)
        if (record["id"].text() == id)
            return json_value::object().set("data", json_value(record)).dump();
    return not_found();
}

std::string answer_neighborhoods(const http_request& request)
{
    const std::string command = field(query_of(request), "command");
    if (command == "get_neighborhood_info")
        return get_neighborhood_info(request);
    if (command == "find")
        return find(request);
    return json_value::object().set("error", "unknown command").set("error_code", "unknown_command").dump();
}

// The loop runs over the known users, so the answer keeps their order and a repeated id adds
// nothing. Unknown ids are left out without an error.
std::string get_users_info(const http_request& request)
{
    const std::vector<std::string> ids = split_ids(field(query_of(request), "user_ids"));
    json_value list = json_value::array();
    for (const json_view user : known().users)
        if (std::ranges::find(ids, user["user_id"].text()) != ids.end())
            list.push(json_value(user));
    return json_value::object().set("data", std::move(list)).dump();
}

std::string get_connections_info(const http_request&)
{
    // Without chat data the answer is an empty object, so it is still valid JSON.
    const json_view chat = known().chat;
    return chat ? chat.dump() : json_value::object().dump();
}

// The clan commands that the server may refuse: it says why in a result message under the command's code.

/// The player's clan as the server's state lists it; an empty value without one.
json_value own_clan(fake_server& server)
{
    // The held list keys its "users" by user id, where the sample records have an array, so
    // membership is a plain lookup. A text that does not parse counts as having no clan.
    const std::optional<json_value> list = json_value::parse(server.held_country_node("neighborhoods").text());
    if (list)
        for (const json_view record : list->view().elements())
            if (record["users"][game().user_id])
                return json_value(record);
    return {};
}

// An empty view means that the id is unknown; join_refusal tests for this.
json_view known_clan(const clans_server_data& data, std::string_view id)
{
    for (const json_view record : data.neighborhoods)
        if (record["id"].text() == id)
            return record;
    return {};
}

// Without a config the limit is 0, and join_refusal then finds every clan full, as even an empty
// one has 0 >= 0 members.
int max_users()
{
    const clans_config* config = get_clans_config();
    return config ? config->max_users : 0;
}

// Refusals and successes share this shape: one message under the country, with its code and
// "$params". What sets a refusal apart is the "error" among the params, which refusal puts there.
state_node message(std::string_view code, json_value params)
{
    return response_from(
        json_value::object()
            .set("country",
                json_value::object().set("messages",
                    json_value::object().set("message",
                        json_value::array().push(
                            json_value::object().set("code", code).set("$params", std::move(params))))))
            .view());
}

// The clan's id is added only when given; "user_already_joined" goes without one, as it is about
// the player.
json_value refusal(std::string_view error, std::string_view neighborhood_id = {})
{
    json_value params = json_value::object().set("error", error);
    if (!neighborhood_id.empty())
        params.set("neighborhood_id", neighborhood_id);
    return params;
}

/// The clan's record with the player in it, as the next state lists it: keyed members.
state_node membership(json_view record)
{
    // The sample record's member array is turned into an object keyed by each member's "id", the
    // form in which own_clan looks for the player.
    json_value users = json_value::object();
    for (const json_view member : record["users"].elements())
        users.set(member["id"].text(), json_value(member));
    // Set after the loop, so the player's entry replaces one that the record already had under the
    // same id. Role 0 is an ordinary member; create raises it to 2.
    users.set(game().user_id, json_value::object().set("role", 0).set("level", game().level));
    json_value joined(record);
    joined.set("users", std::move(users));
    const std::string id = record["id"].text();
    // The list that is sent holds this one clan. "$joined" joins its id and the server's time:
    // clan 101 at second 5000 gives "101:5000".
    return response_from(json_value::object()
                             .set("country",
                                 json_value::object().set("neighborhoods",
                                     json_value::object()
                                         .set("$text", json_value::array().push(std::move(joined)))
                                         .set("$joined", id + ":" + std::to_string(game().get_server_time_sec()))))
                             .view());
}

/// Why the clan cannot take the player, if it cannot: not found, full, closed to this way in, or the player has one.
std::optional<json_value> join_refusal(fake_server& server, std::string_view id, int wanted_access)
{
    // The order of the checks decides which reason is told, as the first that applies is returned.
    // A player with a clan hears of that even when the id asked for is unknown.
    if (own_clan(server).view())
        return refusal("user_already_joined");
    const clans_server_data data = known();
    const json_view record = known_clan(data, id);
    if (!record)
        return refusal("neighborhood_not_found", id);
    // A negative wanted access skips this check, which is how an accepted invite gets into a clan
    // of any access type.
    if (wanted_access >= 0 && record["access_type"].small() != wanted_access)
        return refusal("access_denied", id).set("access_type", record["access_type"].small());
    // The limit is the number of members allowed: with 30, a clan of 29 still takes the player and
    // one of 30 does not.
    if (std::ssize(record["users"].elements()) >= max_users())
        return refusal("neighborhood_full", id);
    return std::nullopt;
}

// Three commands share this path and differ in the message code and the access type they need. All
// are refused for the same reasons, but a mere request to join ends with a message that repeats
// the id, while the other two answer with the membership itself.
state_node join(fake_server& server, const wire_command& command, std::string_view code, int wanted_access)
{
    const std::string id = command.params.text("neighborhood_id");
    if (std::optional<json_value> refused = join_refusal(server, id, wanted_access))
        return message(code, std::move(*refused));
    if (code == "neighborhood_send_join_request")
        return message(code, json_value::object().set("neighborhood_id", id));
    // The clan is looked up again without a test, as join_refusal has already turned away unknown
    // ids.
    return membership(known_clan(known(), id));
}

state_node leave(fake_server& server, const wire_command& command)
{
    const json_value clan = own_clan(server);
    const std::string id = command.params.text("neighborhood_id");
    // The id must be that of the player's own clan. Another clan's id is refused as not found,
    // just as when the player has none.
    if (!clan.view() || clan["id"].text() != id)
        return message("neighborhood_leave", refusal("neighborhood_not_found", id));
    // Role 2 is the leader, the value that create writes for the founder.
    const bool is_leader = clan["users"][game().user_id]["role"].small() == 2;
    // A leader may leave only as the last member; with one other member left the count is 2 and
    // the command is refused.
    if (is_leader && clan["users"].members().size() > 1)
        return message("neighborhood_leave", refusal("owner_cannot_leave_with_other_members", id));
    state_node answer = message("neighborhood_leave", json_value::object().set("neighborhood_id", id));
    // The message alone would not change the clan list, so an empty one goes with it; own_clan
    // finds no clan in such a list.
    answer.child("country").child("neighborhoods").set_text("[]");
    return answer;
}

/// The id that the server gives a clan founded here.
constexpr std::string_view founded_clan_id = "101";

/// The new clan, with the player as its leader and only member.
state_node create(fake_server& server, const wire_command& command)
{
    // A player can found a clan only when the held state shows none.
    if (own_clan(server).view())
        return message("neighborhood_create", refusal("user_already_joined"));
    const command_params& params = command.params;
    json_value founded = json_value::object()
                             .set("id", founded_clan_id)
                             .set("name", params.text("name"))
                             .set("description", params.text("description"))
                             .set("level", params.find_integer("min_level").value_or(0))
                             .set("access_type", params.find_integer("access_type").value_or(0))
                             .set("country", params.text("country"))
                             .set("users", json_value::array());
    // An emblem that does not parse is left out, and the clan is founded without it.
    if (std::optional<json_value> emblem = json_value::parse(params.text("emblem")))
        founded.set("emblem", std::move(*emblem));
    // The founded record has no members yet, so membership adds the player as the only one, with
    // role 0, and builds the answer's shape. The steps below then rewrite the record inside that
    // answer.
    state_node answer = membership(founded.view());
    // Read without a check because membership has just written this text from a JSON array, with
    // the new clan as its single element.
    json_value clans = *json_value::parse(answer.child("country").child("neighborhoods").text());
    // The founder leads.
    json_value record(clans.view().at(0));
    json_value users(record["users"]);
    // Replaces the entry that membership made under the same id, so the count of 1 set next holds.
    users.set(game().user_id, json_value::object().set("role", 2).set("level", game().level));
    record.set("users", std::move(users)).set("users_count", 1);
    // Just the text is replaced; the rest of the answer stays as membership built it.
    answer.child("country").child("neighborhoods").set_text(json_value::array().push(std::move(record)).dump());
    return answer;
}

} // namespace

void add_neighborhood_responders(fake_server& server)
{
    // Whether the player has a clan is read from the game's state as the server counts it.
    server.add_responder(
        "neighborhood_join",
        [&server](const wire_command& command) { return join(server, command, "neighborhood_join", 0); }, true);
    // The access types part the two ways in: a direct join needs a clan of type 0, a request one
    // of type 1. Asking in the wrong way gives "access_denied" with the clan's real type.
    server.add_responder(
        "neighborhood_send_join_request",
        [&server](const wire_command& command) {
            return join(server, command, "neighborhood_send_join_request", 1);
        },
        true);
    // The message code differs from the command's name here: a refusal goes out under
    // "neighborhood_accept_invite_request".
    server.add_responder(
        "neighborhood_accept_invite",
        [&server](const wire_command& command) {
            return join(server, command, "neighborhood_accept_invite_request", -1);
        },
        true);
    server.add_responder(
        "neighborhood_leave", [&server](const wire_command& command) { return leave(server, command); }, true);
    server.add_responder(
        "neighborhood_create", [&server](const wire_command& command) { return create(server, command); }, true);
    server.add_http_responder("/neighborhoods?", answer_neighborhoods);
    server.add_http_responder("/users?", get_users_info);
    server.add_http_responder("/get_connections_info?", get_connections_info);
}

} // namespace city::headless
