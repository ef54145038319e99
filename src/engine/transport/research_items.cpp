/*
 * Reads the research configuration from JSON into plain records, which the rest of transport looks
 * up by name. Each nested constructor takes its own part of the source, and the outer one keeps
 * the researches in their listed order.
 */
#include "engine/transport/research_items.h"

#include "support/containers.h"

namespace city {

transport_research_config::level::level(json_view source)
    : unlock(source["unlock"].text()), requires_unlocks(source["requires"].texts())
{
}

transport_research_config::research::research(json_view source)
    : contract_name(source["contract_name"].text()), transport_type(source["transport_type"].text()),
      length(source["length"].integer()), levels(source["levels"].records<level>()),
      unlocks_for_start(source["unlocks_for_start"].texts()), require_buildings(source["require_buildings"].texts())
{
}

transport_research_config::drawing::drawing(json_view source)
    : requires_unlocks(source["requires"].texts()), materials(source["materials"].amounts()),
      missed_description(source["missed_description"].text())
{
}

// Unlike a research's length, these figures are optional, so one that the source leaves out can be
// told from a zero.
transport_research_config::train::train(json_view source)
    : passengers(source["passengers"].as_integer()), coins(source["coins"].as_integer()),
      stops(source["stops"].as_integer()), factory(source["factory"].text())
{
}

transport_research_config::transport_research_config(json_view source)
    : researches(source["researches"].records<research>())
{
    // On a repeated name try_emplace keeps the first entry.
    for (const auto& [name, entry] : source["drawings"].members())
        drawings.try_emplace(std::string(name), entry);
    for (const auto& [name, entry] : source["trains"].members())
        trains.try_emplace(std::string(name), entry);
    for (const auto& [name, entry] : source["shared_researches"].members())
        shared_researches.try_emplace(std::string(name), entry.text());
}

const transport_research_config::research* transport_research_config::find_research(
    std::string_view contract_name) const
{
    // The pointer leads into the researches vector, so it lives no longer than this configuration.
    const auto found = std::ranges::find(researches, contract_name, &research::contract_name);
    return found == researches.end() ? nullptr : &*found;
}

std::string transport_research_config::research_type(std::string_view transport_type) const
{
    // A type that is not listed is its own research type: with "a" mapped to "t", "a" gives "t"
    // and "b" gives "b".
    const std::string* shared = find_in(shared_researches, transport_type);
    return shared ? *shared : std::string(transport_type);
}

} // namespace city
