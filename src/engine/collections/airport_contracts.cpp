/*
 * Reads the flight data of airport contracts and answers questions about contracts from it. The
 * facet keeps the flight as an optional, get_contract_info turns that into a pointer or null, and
 * the profit calculation uses the null to leave out contracts that are no flights.
 */
#include "engine/collections/airport_contracts.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_info.h"

namespace city {
namespace {

std::optional<flight_contract_record> parse_flight(json_view source)
{
    // Keeps a contract without a flight apart from a flight whose numbers are all 0.
    if (!source.is_object())
        return std::nullopt;
    return flight_contract_record{source["coins"].number(), source["stops"].number(), source["passengers"].number(),
        source["resource"].number(), source["resource_type"].text()};
}

} // namespace

airport_contract_info::airport_contract_info(json_view source)
    : buff_section_name(source["buff_section_name"].text()), flight(parse_flight(source["flight"]))
{
}

const flight_contract_record* get_contract_info(const object_info& contract)
{
    // This must stay a reference: the address of a local copy would dangle after the return.
    const auto& flight = contract.facet<airport_contract_info>().flight;
    return flight ? &*flight : nullptr;
}

std::vector<shop_contract> enum_shop_contracts(std::string_view type_name)
{
    std::vector<shop_contract> listed;
    // An unknown building gives an empty list.
    if (const object_info* building = framework().object_factory().get_object_info_by_type_name(type_name))
        for (const std::string& contract : building->contracts)
            listed.push_back({contract, contract});
    return listed;
}

double misc_functions::calc_contract_max_resources_profit(const object_info& contract)
{
    const flight_contract_record* flight = get_contract_info(contract);
    if (!flight)
        return 0;
    // The cargo is itself an object type with a sale price: 20 units at 50 coins give 1000, and an
    // unknown type gives 0.
    const object_info* cargo = framework().object_factory().get_object_info_by_type_name(flight->resource_type);
    return cargo ? flight->resource * static_cast<double>(cargo->cost_sell_game) : 0;
}

} // namespace city
