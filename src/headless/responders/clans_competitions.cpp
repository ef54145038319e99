/*
 * Answers web requests about clan competitions from the sample city's records. Commands sent to
 * the one competitions address are told apart in answer_competitions and get JSON: a page of a
 * group's top, or a single clan's place. The two top files have addresses of their own and come
 * back whole, as XML. Both kinds read their rows through records_of afresh for each request, so no
 * state is kept between answers.
 */
#include "engine/city_data.h"
#include "engine/engine.h"
#include "engine/platform/http.h"
#include "headless/fake_server.h"
#include "headless/responders/responders.h"
#include "support/text.h"

namespace city::headless {
namespace {

/// The clans of a group that one answer of the group top carries; more follow while it says "has_many".
constexpr std::size_t group_top_page = 50;

/// The sample city's "clans_competitions_server" sections: "groups" ({"cn_number", "cn_group", "top_list",
/// "state_settings", "expire"}), "top_places" (a clan's world-top place, or its season place with "cn_season_number")
/// and the rows of the top files, "world_top" and "season_top".
std::vector<json_view> records_of(std::string_view list)
{
    std::vector<json_view> records;
    for (const auto& section : framework().data().sections("clans_competitions_server"))
        for (const json_view record : section.content[list].elements())
            records.push_back(record);
    return records;
}

std::string error(std::string_view text)
{
    return json_value::object().set("error", text).dump();
}

// Takes the first group record whose number and group both match, and cuts one page out of its
// "top_list". With 120 clans, offset 50 gives the clans at 50 to 99 and "has_many" true, as 100 <
// 120; offset 100 gives the last 20 and false.
std::string get_top(const http_request& request)
{
    const std::string number = query_value(request.url, "cn_number");
    const std::string group = query_value(request.url, "cn_group");
    // An offset that cannot be read as a number counts as 0, which is the first page.
    const std::size_t offset = static_cast<std::size_t>(to_integer(query_value(request.url, "offset")).value_or(0));
    for (const json_view record : records_of("groups")) {
        if (record["cn_number"].text() != number || record["cn_group"].text() != group)
            continue;
        const std::vector<json_view> clans = record["top_list"].elements();
        json_value page = json_value::array();
        // Both bounds are needed: the last page may be short, and an offset past the end gives an
        // empty page, not an error.
        for (std::size_t at = offset; at < clans.size() && at < offset + group_top_page; ++at)
            page.push(json_value(clans[at]));
        // A group without an "expire" of its own is sent with 600.
        return json_value::object()
            .set("top_list", std::move(page))
            .set("has_many", offset + group_top_page < clans.size())
            .set("expire", record["expire"].number(600))
            .set("state_settings", json_value(record["state_settings"]))
            .dump();
    }
    return error("No top");
}

// The request must carry a season number exactly when season is true. A common request with a
// number, or a season request without one, matches no record and ends in "No top place".
std::string get_top_place(const http_request& request, bool season)
{
    const std::string clan = query_value(request.url, "neighborhood_id");
    const std::string season_number = query_value(request.url, "cn_season_number");
    for (const json_view record : records_of("top_places"))
        if (record["neighborhood_id"].text() == clan && record["cn_season_number"].text() == season_number &&
            season == !season_number.empty())
            return json_value::object().set("top_place_data", json_value(record)).dump();
    return error("No top place");
}

std::string answer_competitions(const http_request& request)
{
    const std::string command = query_value(request.url, "command");
    if (command == "get_top")
        return get_top(request);
    if (command == "get_common_top_place")
        return get_top_place(request, false);
    if (command == "get_season_top_place")
        return get_top_place(request, true);
    return error("unknown command");
}

// Escapes what would end a double-quoted attribute or start markup; the apostrophe may stay, as
// top_file quotes with double quotes. The input is read in one pass, so an ampersand written here
// is not escaped again.
std::string xml_text(std::string_view text)
{
    std::string escaped;
    for (const char each : text) {
        switch (each) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += each;
        }
    }
    return escaped;
}

/// A top file as the tops server keeps it: one element a clan.
std::string top_file(std::string_view list)
{
    std::string rows;
    // The emblem is JSON put into an attribute, so its own quotes must go through xml_text. A row
    // without "place_diff" is written with 0.
    for (const json_view row : records_of(list))
        rows +=
            fmt::format(R"(<clan id="{}" name="{}" rating_score="{}" rating_place="{}" place_diff="{}" emblem="{}"/>)",
                xml_text(row["id"].text()), xml_text(row["name"].text()), row["rating_score"].text(),
                row["rating_place"].text(), row["place_diff"].text("0"),
                xml_text(row["emblem"] ? row["emblem"].dump() : ""));
    return R"(<?xml version="1.0"?><top><neighborhoods>)" + rows + "</neighborhoods></top>";
}

} // namespace

void add_clans_competitions_responders(fake_server& server)
{
    server.add_http_responder("/competitions_of_neighborhoods?", answer_competitions);
    // The request is not read: whatever follows in the address, the answer is the same whole list.
    server.add_http_responder("/cn_common_top_", [](const http_request&) { return top_file("world_top"); });
    server.add_http_responder("/cn_season_top_", [](const http_request&) { return top_file("season_top"); });
}

} // namespace city::headless
