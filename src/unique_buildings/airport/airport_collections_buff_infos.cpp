/*
 * Looks up an airport contract kind in a fixed table by exact name.
 */
#include "unique_buildings/airport/airport_collections_buff_infos.h"

namespace city {
namespace {

constexpr std::array<std::pair<std::string_view, airport_buff_info>, 3> airport_buff_infos = {{
    {"commercial_contracts_percent", {"coins", "*CityAirportCollectionCommercialContractsDescr", 0}},
    {"passenger_contracts_percent", {"icon_pass_with_coins", "*CityAirportCollectionPassengerContractsDescr", -4}},
    {"resources_contracts_percent", {"icon_train_with_coins", "*CityAirportCollectionResoursesContractsDescr", -6}},
}};

} // namespace

const airport_buff_info* find_airport_buff_info(std::string_view kind)
{
    // The bindings refer to the table itself, so the returned pointer leads to a constant row and
    // stays valid for the whole run. Callers must not free it.
    for (const auto& [name, info] : airport_buff_infos)
        if (name == kind)
            return &info;
    return nullptr;
}

} // namespace city
