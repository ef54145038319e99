/*
 * Gathers the features' registrations into one call, and cuts single values out of an address's
 * query. add_responders announces the sections to the city data, then hands the same server to
 * each feature's function; a new feature has to be called there too.
 */
#include "headless/responders/responders.h"

#include "engine/city_data.h"
#include "engine/engine.h"

namespace city::headless {

void add_responders(fake_server& server)
{
    // The server's sections of the sample city, which it reads as commands and travels ask for them.
    for (const std::string_view section : {"places", "clans_server", "clans_competitions_server", "help_server",
             "chest_bank_server", "marketplace_offers"})
        framework().data().will_read(section);
    add_airplane_responders(server);
    add_competition_responders(server);
    add_order_board_responders(server);
    add_room_board_order_responders(server);
    add_military_order_responders(server);
    add_neighborhood_responders(server);
    add_marketplace_responders(server);
    add_help_responders(server);
    add_chest_bank_responders(server);
    add_industry_responders(server);
    add_clans_competitions_responders(server);
}

std::string query_value(std::string_view url, std::string_view name)
{
    // The leading "&" makes the whole name match: in "&kid=9&id=7", "id" is found at "&id=" and
    // not inside "kid=". Of two values of one name the first counts.
    const std::string key = "&" + std::string(name) + "=";
    const std::string query = "&" + std::string(url.substr(std::min(url.find('?'), url.size()) + 1));
    const std::size_t at = query.find(key);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + key.size();
    // For the last value find gives npos, and substr cuts the overlong length down to the end of
    // the query.
    return query.substr(start, query.find('&', start) - start);
}

} // namespace city::headless
