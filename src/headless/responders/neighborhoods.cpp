#include "engine/city_data.h"
#include "engine/engine.h"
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

std::string percent_decode(std::string_view text)
{
    std::string decoded;
    for (std::size_t at = 0; at < text.size(); ++at) {
        unsigned code = 0;
        const char* digits = text.data() + at + 1;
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
    name_map<std::string> fields;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('&', start), text.size());
        const std::string_view pair = text.substr(start, end - start);
        if (const std::size_t equals = pair.find('='); equals != std::string_view::npos)
            fields.try_emplace(percent_decode(pair.substr(0, equals)), percent_decode(pair.substr(equals + 1)));
        start = end + 1;
    }
    return fields;
}

name_map<std::string> query_of(const http_request& request)
{
    const std::size_t mark = request.url.find('?');
    return mark == std::string::npos ? name_map<std::string>{} : fields_of(std::string_view(request.url).substr(mark + 1));
}

std::string field(const name_map<std::string>& fields, std::string_view name)
{
    const auto found = fields.find(name);
    return found == fields.end() ? "" : found->second;
}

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
    found.set("users_count", static_cast<int>(record["users"].elements().size()));
    return found;
}

bool fits(json_view record, const name_map<std::string>& form)
{
    const std::string name = field(form, "name");
    if (!contains_text(lowered(record["name"].text()), lowered(name)))
        return false;
    if (const std::string country = field(form, "country"); !country.empty() && record["country"].text() != country)
        return false;
    if (const std::string type = field(form, "access_type"); !type.empty() && record["access_type"].text("0") != type)
        return false;
    const auto members = static_cast<std::int64_t>(record["users"].elements().size());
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
    if (const std::string ids = field(query, "neighborhood_ids"); !ids.empty()) {
        for (const std::string& id : split_ids(ids))
            for (const json_view record : data.neighborhoods)
                if (record["id"].text() == id)
                    list.push(json_value(record));
        if (list.view().elements().empty())
            return not_found();
        return json_value::object().set("data", std::move(list)).dump();
    }
    const name_map<std::string> form = fields_of(request.body);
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
    const json_view chat = known().chat;
    return chat ? chat.dump() : json_value::object().dump();
}

} // namespace

void add_neighborhood_responders(fake_server& server)
{
    server.add_http_responder("/neighborhoods?", answer_neighborhoods);
    server.add_http_responder("/users?", get_users_info);
    server.add_http_responder("/get_connections_info?", get_connections_info);
}

} // namespace city::headless
