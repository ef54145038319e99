/*
 * Answers both competition top addresses with a ranking made up on the spot: five fixed rivals and
 * the player, whose rating comes from the engine's competition manager for the id in the address.
 * top_of sorts them, numbers the places and builds the JSON. Nothing is stored, so each request
 * shows the player's points of that moment.
 */
#include "engine/competitions/competition_registry.h"
#include "engine/model/game.h"
#include "headless/fake_server.h"
#include "headless/responders/responders.h"

namespace city::headless {
namespace {

struct player {
    std::string uid;
    std::string first_name;
    std::string last_name;
    std::string city_name;
    std::string country_name;
    amount rating;
};

/// Every top has the same rivals, and the player among them with the points that the engine has counted: read once
/// the refusals in flight are taken back, as the server counts none of them.
json_value top_of(const http_request& request)
{
    constexpr std::string_view key = "competition_id=";
    // The id runs from behind the key to the next "&" or to the end of the address:
    // "competition_id=12&x=1" gives 12. Text that is no number gives 0.
    const std::string rest = request.url.substr(request.url.find(key) + key.size());
    const auto id = to_integer(rest.substr(0, rest.find('&'))).value_or(0);

    std::vector<player> players = {
        {"7901", "Ilsa", "Brannock", "Copperfell", "Valdoria", 900},
        {"7902", "Teodor", "Wick", "Saltmarrow", "Norvesk", 600},
        {"7903", "Maren", "Oakhollow", "Pinefold", "Valdoria", 300},
        {"7904", "Joss", "Kettleby", "Dunwater", "", 150},
        {"7905", "Orla", "Fennimore", "Larkspit", "Norvesk", 50},
        {game().owner_id, "", "", game().city_name, "Valdoria", competition_manager().get_competition_points(id)},
    };
    // Highest rating first. The sort is stable and the player is listed last, so a tie goes to the
    // rival: with 600 points the player comes third, behind "7902" with the same 600.
    std::ranges::stable_sort(players, std::greater(), &player::rating);

    json_value list = json_value::array();
    // Places simply count up from 1 in sorted order, so equal ratings still get different places.
    for (int place = 0; const player& each : players)
        list.push(json_value::object()
                      .set("uid", each.uid)
                      .set("place", ++place)
                      .set("rating", each.rating)
                      .set("military_points", each.rating)
                      .set("f_name", each.first_name)
                      .set("l_name", each.last_name)
                      .set("c_name", each.city_name)
                      .set("country_name", each.country_name));
    return json_value::object().set("competition_id", id).set("list", std::move(list));
}

} // namespace

void add_competition_responders(fake_server& server)
{
    for (const std::string_view address : {"/get_competition_top_place?", "/get_city_competition_top?"})
        server.add_http_responder(
            address, [](const http_request& request) { return top_of(request).dump(); }, true);
}

} // namespace city::headless
