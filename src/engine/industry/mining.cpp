/*
 * Reads what a mining type names from its JSON source and hands it out as a facet of the object
 * type.
 */
#include "engine/industry/mining.h"

#include "support/json.h"

namespace city {

mining_info::mining_info(json_view source)
    : resource_names(source["resource_names"].texts()), is_buildsite(source["kind"].text() == "vorn_buildsite_base")
{
    if (const json_view given = source["limits"])
        limits = given.amounts();
    if (const json_view given = source["productivity_limits"]) {
        // Emplaced before the loop, so an empty object in the source gives an empty map and not an
        // absent one.
        productivity_limits.emplace();
        for (const auto& [name, value] : given.members())
            productivity_limits->emplace(std::string(name), value.number());
    }
    if (const json_view given = source["requires"]) {
        required.emplace();
        for (const json_view entry : given.elements())
            required->push_back(entry.is_array() ? entry.at(0).text() : entry.text());
    }
}

const mining_info& get_mining_info(const object_info& info)
{
    return info.facet<mining_info>();
}

} // namespace city
